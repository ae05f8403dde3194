/*
 * Registers the empty marker component by which HotelRoomDoor finds old number plates.
 */
#include "game/hotel/HotelRoomDoorPlate.h"

#include "engine/content/Registry.h"

namespace ink {

INK_REGISTER(HotelRoomDoorPlate);

}  // namespace ink

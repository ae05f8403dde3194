// Stand-ins for calls into parts of the hotel that are written elsewhere; each real definition replaces its line.
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsManager.h"

namespace ink {

__attribute__((weak)) HotelRoom* HotelRoomsManager::TryFindClosestDirtyAndAvailableToCleaningRoom(Vec3) const {
    return nullptr;
}

}  // namespace ink

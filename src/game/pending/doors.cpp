/*
 * Supplies weak fallbacks for two hotel operations; strong definitions override them.
 */
#include "game/hotel/HotelRoomsManager.h"

namespace ink {

__attribute__((weak)) bool HotelRoomsManager::FloorExist(int) const {
    return false;
}
__attribute__((weak)) void HotelRoomsManager::MoveByElevator(bool) {}

}  // namespace ink

#include "game/core/GameManager.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsManager.h"

namespace ink {

__attribute__((weak)) void HotelRoom::CleanAllDirty() {}
__attribute__((weak)) float HotelRoom::GetBaseWithFurnitureBonusRentPricePerHour() const {
    return 0;
}
__attribute__((weak)) float HotelRoom::GetRentPriceMultiplierFromDirtyStatus() const {
    return 1;
}
__attribute__((weak)) bool HotelRoomsManager::FloorExist(int) const {
    return false;
}
__attribute__((weak)) void HotelRoomsManager::MoveByElevator(bool) {}
__attribute__((weak)) void GameManager::ShowPriceRoomChangeLabel(HotelRoom&) {}

}  // namespace ink

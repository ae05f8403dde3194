// Stand-ins for hotel operations whose own definitions are still on their way; each real definition replaces its
// stand-in when it is linked.
#include "game/hotel/HotelRoomsManager.h"
#include "game/hotel/HotelUpgradeData.h"

namespace ink {

__attribute__((weak)) HotelRoom* HotelRoomsManager::HotelRoomPlayerInside() {
    return nullptr;
}
__attribute__((weak)) int HotelRoomsManager::GetRoomFurnitureLimit(int) const {
    return 0;
}
__attribute__((weak)) int HotelRoomsManager::GetUpgradeRoomPremiumPrice(int) {
    return 0;
}
__attribute__((weak)) bool HotelRoomsManager::TryBuyHotelReceptionUpgrade(const HotelReceptionUpgradeData*) {
    return false;
}

__attribute__((weak)) bool HotelReceptionUpgradeData::IsUnlocked() const {
    return false;
}
__attribute__((weak)) bool HotelReceptionUpgradeData::HasEnoughLevel() const {
    return false;
}

}  // namespace ink

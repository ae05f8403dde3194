#include "game/hotel/HotelRoomsManager.h"

#include "game/hotel/HotelFloor.h"
#include "game/hotel/HotelRoom.h"

namespace ink {

HotelRoom* HotelRoomsManager::HotelRoomPlayerInside() {
    return Instance ? Instance->hotelRoomPlayerInside.get() : nullptr;
}

void HotelRoomsManager::SetHotelRoomPlayerInside(HotelRoom* room) {
    if (!Instance) return;
    Instance->hotelRoomPlayerInside = room;
}

bool HotelRoomsManager::IsHotelUpgradeLevelBought(int /*level*/) const {
    return false;
}

bool HotelRoomsManager::IsHotelReceptionUpgradeLevelBought(int /*level*/) const {
    return false;
}

bool HotelRoomsManager::IsRoomUnlockedForPlayer(int id) const {
    return id < RoomsPerHotelUpgrade * hotelUpgradeLevel + RoomsPerHotelUpgrade;
}

HotelFloor* HotelRoomsManager::GetHotelFloor(int index) const {
    if (index < 0 || index >= FloorsCount()) return nullptr;
    return hotelFloors[index].get();
}

HotelRoom* HotelRoomsManager::FindRoom(int roomId) const {
    for (const Ref<HotelRoom>& room : hotelRooms) {
        if (room && room->Id() == roomId) return room.get();
    }
    return nullptr;
}

int HotelRoomsManager::GetRoomFurnitureLimit(int level) const {
    return maxFurnitureCountInRoom + FurnitureCountPerRoomLevel * level;
}

bool HotelRoomsManager::CanAddFurnitureToRoom(const HotelRoom& room) const {
    return room.FurnitureCount() < GetRoomFurnitureLimit(room.Level());
}

int HotelRoomsManager::GetUpgradeRoomPremiumPrice(int newRoomLevel) {
    return UpgradeRoomPremiumPricePerLevel * newRoomLevel;
}

bool HotelRoomsManager::CanMoveUpByElevator() const {
    return FloorExist(currentFloor + 1);
}

bool HotelRoomsManager::CanMoveDownByElevator() const {
    return FloorExist(currentFloor - 1);
}

bool HotelRoomsManager::FloorExist(int floor) const {
    return floor >= 0 && floor < FloorsCount();
}

}  // namespace ink

#include "game/hotel/HotelRoomsRentManager.h"

#include "engine/content/Fields.h"
#include "engine/scene/Time.h"

namespace ink {

INK_REGISTER(HotelRoomsRentManager);

void HotelRoomsRentManager::Describe(Fields& fields) {
    fields("minRentHours", minRentHours)("maxRentHours", maxRentHours);
    fields("BaseRentRoomPricePerHour", BaseRentRoomPricePerHour);
    fields("ExtraRentRoomPriceFromFurnitureValueMultiplier", ExtraRentRoomPriceFromFurnitureValueMultiplier);
    fields("MinRoomRentPriceMultiplier", MinRoomRentPriceMultiplier);
    fields("RoomRentPriceMultiplierStartPremium", RoomRentPriceMultiplierStartPremium);
    fields("MaxRoomRentPriceMultiplier", MaxRoomRentPriceMultiplier);
    fields("ChangeRoomPriceMultiplierMaxPremiumCost", ChangeRoomPriceMultiplierMaxPremiumCost);
    fields("testing_preferLastRoom", testing_preferLastRoom);
}

void HotelRoomsRentManager::Update() {
    timer += Time::Delta();
}

}  // namespace ink

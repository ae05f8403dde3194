#include "game/save/SaveRecords.h"

#include <fmt/format.h>

#include "engine/storage/StoredValue.h"

namespace ink {

namespace {

/// A moment of the game's clock as the save holds it: {"Day": 3, "DayTime": 28800}.
struct StoredSpan {
    GameTimeSpan& span;

    void Store(StoredValue& stored) { stored("Day", span.Day)("DayTime", span.DayTime); }
};

void StoreSpan(StoredValue& stored, const char* name, GameTimeSpan& span) {
    StoredSpan field{span};
    stored(name, field);
}

}  // namespace

void CardboxRecord::Store(StoredValue& stored) {
    stored("ProductType", ProductType)("ProductTypeId", ProductTypeId)("ProductsNumber", ProductsNumber)(
        "Position", Position)("Rotation", Rotation);
}

void FurnitureRecord::Store(StoredValue& stored) {
    stored("FurnitureIndex", FurnitureIndex)("FurnitureTypeId", FurnitureTypeId)(
        "FurniturePosition", FurniturePosition)("FurnitureRotation", FurnitureRotation);
}

void ShelfProduct::Store(StoredValue& stored) {
    stored("productDataId", productDataId)("productCount", productCount)("shelfIndex", shelfIndex);
}

void ShelfRecord::Store(StoredValue& stored) {
    FurnitureRecord::Store(stored);
    stored("Products", Products);
}

void OrderRecord::Store(StoredValue& stored) {
    stored("productType", productType)("productId", productId)("remainingOrderTime", remainingOrderTime)("amount",
                                                                                                         amount);
}

void WarehouseProductRecord::Store(StoredValue& stored) {
    stored("ProductId", ProductId)("ProductCount", ProductCount);
}

void ActiveStoreServiceRecord::Store(StoredValue& stored) {
    stored("ServiceID", ServiceID);
    StoreSpan(stored, "Start", Start);
    StoreSpan(stored, "End", End);
}

void QuestRecord::Store(StoredValue& stored) {
    stored("ActiveQuestId", ActiveQuestId)("QuestProgress", QuestProgress)("LastCompletedQuestId",
                                                                           LastCompletedQuestId);
}

void IncomeBonusRecord::Store(StoredValue& stored) {
    stored("BonusEndDate", BonusEndDate)("BonusPercentage", BonusPercentage);
}

void SettingsRecord::Store(StoredValue& stored) {
    stored("MusicOff", MusicOff)("SfxOff", SfxOff)("DoubleJoystick", DoubleJoystick)(
        "LowerResolution", LowerResolution)("RotationSensitivity", RotationSensitivity);
}

void SaveInfoRecord::Store(StoredValue& stored) {
    stored("SaveTime", SaveTime)("UserId", UserId);
}

void HotelRoomRecord::Store(StoredValue& stored) {
    stored("RoomId", RoomId)("Floor", Floor)("GuestTypeIndex", GuestTypeIndex);
    StoreSpan(stored, "EndRentTimeSpan", EndRentTimeSpan);
    stored("GarbageSpots", GarbageSpots)("DirtyFurnitureIds", DirtyFurnitureIds)("RentPriceMultiplier",
                                                                                 RentPriceMultiplier)("Level", Level);
}

void MonsterCardRecord::Store(StoredValue& stored) {
    stored("MonsterId", MonsterId)("Count", Count);
}

std::string MonsterCardRecord::ToString() const {
    return fmt::format("MonsterId: {}, Count: {}", MonsterId, Count);
}

}  // namespace ink

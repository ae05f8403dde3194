/*
 * Gives each save record one Store method that passes its fields to a StoredValue under quoted
 * keys, chaining the calls because each returns something that takes the next pair. Records that
 * contain others hand over the whole list, and ShelfProduct has a Store of its own for its
 * entries. The keys are written out by hand, so renaming a member leaves the format alone only
 * while its string stays as it is.
 */
#include "game/save/SaveRecords.h"

#include <fmt/format.h>

#include "engine/storage/StoredValue.h"

namespace ink {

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
    // The furniture entries go in beside Products, at the same level. Without this call a shelf
    // would keep its goods but lose its index, type, position and rotation.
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

// ServiceID is the only link to the service's design data: StoreServicesManager looks it up on
// loading and drops a record whose id matches nothing.
void ActiveStoreServiceRecord::Store(StoredValue& stored) {
    stored("ServiceID", ServiceID)("Start", Start)("End", End);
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
    stored("RoomId", RoomId)("Floor", Floor)("GuestTypeIndex", GuestTypeIndex)("EndRentTimeSpan", EndRentTimeSpan);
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

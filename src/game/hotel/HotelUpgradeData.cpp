/*
 * Reads the entries of the hotel and reception upgrade ladders from content and answers whether
 * each may be bought. The figures come from the asset, while progress is looked up on every call
 * in the save data and the hotel manager, so nothing is cached here. Both types work alike, but
 * the hotel ladder also compares the store's enlargements with the entry's place. The level checks
 * need a live DataSaver, whereas a missing hotel manager is logged and answered with false.
 */
#include "game/hotel/HotelUpgradeData.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "game/core/LocalizationManager.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/save/DataSaver.h"

namespace ink {

INK_REGISTER(HotelUpgradeData);
INK_REGISTER(HotelReceptionUpgradeData);

namespace {

/// The bought state is read from the hotel, which keeps no bought levels: without a hotel that is an error.
bool HasHotel() {
    if (HotelRoomsManager::Instance) return true;
    Log::Error("There is no hotel to read a bought upgrade from");
    return false;
}

}  // namespace

void HotelUpgradeData::Describe(Fields& fields) {
    fields("Id", id)("RequiredStoreLevel", requiredStoreLevel)("DollarsPrice", dollarsPrice);
    // Zero passes both checks: id 0 is the starting entry, and a price of 0 is allowed.
    if (id < 0) fields.Fail("Id must not be negative");
    if (dollarsPrice < 0) fields.Fail("DollarsPrice must not be negative");
}

// Ids count from 0 and the shown number from 1, so id 0 reads as 1.
std::string HotelUpgradeData::GetName() const {
    return LocalizationManager::GetLocalizedString("UI_HOTEL_UPGRADE_NAME") + " " + std::to_string(id + 1);
}

bool HotelUpgradeData::IsUnlocked() const {
    return HasHotel() && HotelRoomsManager::Instance->IsHotelUpgradeLevelBought(id);
}

bool HotelUpgradeData::HasEnoughLevel() const {
    return DataSaver::Instance->GetStoreLevel() >= requiredStoreLevel;
}

// The entry before this one sets the demand: id 3 needs 2 enlargements, while ids 0 and 1 pass
// with none.
bool HotelUpgradeData::HasEnoughHotelUpgrade() const {
    return DataSaver::Instance->GetStoreEnlargements() >= id - 1;
}

// Only the id and the price are checked; the layout values are taken as they come.
void HotelReceptionUpgradeData::Describe(Fields& fields) {
    fields("Id", id)("RequiredStoreLevel", requiredStoreLevel)("DollarsPrice", dollarsPrice);
    fields("WallLocalPosition", wallLocalPosition)("WorkersWaitForHireLocalPosition", workersWaitForHireLocalPosition);
    fields("ClientSpawnPointsLocalPositionZ", clientSpawnPointsLocalPositionZ);
    fields("ReceptionSpaceLocalPosition", receptionSpaceLocalPosition);
    fields("ReceptionSpaceLocalScale", receptionSpaceLocalScale);
    fields("CardboxProhibitLocalPosition", cardboxProhibitLocalPosition);
    if (id < 0) fields.Fail("Id must not be negative");
    if (dollarsPrice < 0) fields.Fail("DollarsPrice must not be negative");
}

std::string HotelReceptionUpgradeData::GetName() const {
    return LocalizationManager::GetLocalizedString("UI_HOTEL_RECEPTION_UPGRADE_NAME") + " " + std::to_string(id + 1);
}

bool HotelReceptionUpgradeData::IsUnlocked() const {
    return HasHotel() && HotelRoomsManager::Instance->IsHotelReceptionUpgradeLevelBought(id);
}

bool HotelReceptionUpgradeData::HasEnoughLevel() const {
    return DataSaver::Instance->GetStoreLevel() >= requiredStoreLevel;
}

}  // namespace ink

/*
 * Describes a placeable product's content fields on top of those of GeneralProduct, and decides by
 * store level whether it is unlocked.
 */
#include "game/shop/FurnitureData.h"

#include "engine/content/Fields.h"
#include "game/save/DataSaver.h"

namespace ink {

INK_REGISTER(FurnitureData);

void FurnitureData::Describe(Fields& fields) {
    GeneralProduct::Describe(fields);
    fields("furnitureName", furnitureName)("storageType", storageType)("productJumpHeight", productJumpHeight);
    fields("Order", order)("RequiredStoreLevel", requiredStoreLevel)("IncomeBonus", incomeBonus);
}

// Reaching the level is enough: a requirement of 3 is met at 3.
bool FurnitureData::IsUnlocked() const {
    return DataSaver::Instance->GetStoreLevel() >= requiredStoreLevel;
}

}  // namespace ink

/*
 * Tells whether a store section is bought or may be bought, by comparing its id and required level
 * with the progress in the save. DataSaver must exist before these questions are asked.
 */
#include "game/shop/SectionData.h"

#include "engine/content/Fields.h"
#include "game/core/LocalizationManager.h"
#include "game/save/DataSaver.h"

namespace ink {

INK_REGISTER(SectionData);

void SectionData::Describe(Fields& fields) {
    fields("sectionId", sectionId)("price", price)("requiredStoreLevel", requiredStoreLevel);
    if (sectionId < 0) fields.Fail("sectionId must not be negative");
    if (!(price >= 0)) fields.Fail("price must not be negative");
}

std::string SectionData::GetName() const {
    return LocalizationManager::GetLocalizedString("UI_SECTION") + " " + std::to_string(sectionId + 1);
}

bool SectionData::IsUnlocked() const {
    // The save holds a count while ids start at 0: with 2 enlargements, sections 0 and 1 are owned
    // and section 2 is next.
    return sectionId < DataSaver::Instance->GetStoreEnlargements();
}

bool SectionData::HasEnoughLevel() const {
    return DataSaver::Instance->GetStoreLevel() >= requiredStoreLevel;
}

bool SectionData::HasEnoughSection() const {
    // Equality is enough, as a count of 2 means that sections 0 and 1 are bought. Sections already
    // owned pass as well.
    return DataSaver::Instance->GetStoreEnlargements() >= sectionId;
}

}  // namespace ink

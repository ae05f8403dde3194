/*
 * Shows one building section as a list row and sells it. `WriteData` writes the texts and runs
 * again after a change of language, while `UpdateState` sets the colours and visibility that
 * depend on progress. `Init` supplies the section and subscribes the row to purchases and store
 * level changes, so a purchase made in one row can unlock another. Until a section is set, these
 * methods do nothing.
 */
#include "game/ui/shop/SectionBuyEntry.h"

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/save/DataSaver.h"
#include "game/shop/Environment.h"
#include "game/shop/SectionData.h"
#include "game/shop/Store.h"
#include "game/ui/LockedLook.h"
#include "game/ui/shop/StoreEntries.h"

namespace ink {

INK_REGISTER(SectionBuyEntry);

namespace {

void PlayUI(UIClipType clip) {
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(clip);
}

Store* TheStore() {
    return Environment::Instance ? Environment::Instance->GetStore() : nullptr;
}

}  // namespace

void SectionBuyEntry::Describe(Fields& fields) {
    fields("SectionName", SectionName)("RequiredLevel", RequiredLevel)("RequiredSection", RequiredSection);
    fields("Price", Price)("Description", Description)("owned", owned)("notOwned", notOwned);
    fields("ownedColor", ownedColor)("notOwnedColor", notOwnedColor);
    fields.Operation("BuySection", this, &SectionBuyEntry::BuySection);
}

void SectionBuyEntry::Init(const IBuyable& buyable) {
    // An item that is not a section leaves this null, and the row then ignores updates and
    // presses.
    sectionData = dynamic_cast<const SectionData*>(&buyable);
    WriteData();
    UpdateState();
    if (Store* store = TheStore()) store->OnNewSectionBought.Subscribe(this, &SectionBuyEntry::UpdateState);
    GameManager::StoreLevelChanged.Subscribe(this, &SectionBuyEntry::UpdateState);
}

void SectionBuyEntry::OnEnable() {
    // The subscription lasts as long as the row is enabled; `OnDisable` ends it.
    Service<Localization>().LocaleChanged.Subscribe(this, &SectionBuyEntry::WriteData);
}

void SectionBuyEntry::OnDisable() {
    Service<Localization>().LocaleChanged.Unsubscribe(this);
}

void SectionBuyEntry::WriteData() {
    if (!sectionData) return;
    const int id = sectionData->SectionId();
    if (SectionName) SectionName->SetText(sectionData->GetName());
    if (RequiredLevel) {
        // Levels are stored from zero and shown from one: a required level of 2 reads as 3.
        RequiredLevel->SetText(LocalizationManager::GetLocalizedString("UI_REQUIRED_STORE_LEVEL") + " " +
                               std::to_string(sectionData->RequiredStoreLevel() + 1));
    }
    if (RequiredSection) {
        // The first section, with id 0, needs no other, so its line is blank; a section with id 3
        // prints 3 as the section required before it.
        RequiredSection->SetText(
            id > 0 ? LocalizationManager::GetLocalizedString("UI_REQUIRED_SECTION") + " " + std::to_string(id) : "");
    }
    if (Price) Price->SetText(BaseProductEntry::DollarText(sectionData->Price()));
    if (Description) Description->SetText(LocalizationManager::GetLocalizedString("UI_EXPANDS"));
}

void SectionBuyEntry::UpdateState() {
    if (!sectionData) return;
    if (RequiredLevel) RequiredLevel->SetColor(sectionData->HasEnoughLevel() ? ownedColor : notOwnedColor);
    if (RequiredSection) RequiredSection->SetColor(sectionData->HasEnoughSection() ? ownedColor : notOwnedColor);
    // The lock look follows availability, which is separate from ownership: an unavailable section
    // shows its buy part locked, and a bought one hides that part altogether below.
    ShowBuyLocked(notOwned.get(), !sectionData->IsAvailable());
    const bool bought = sectionData->IsUnlocked();
    if (Price) Price->object().SetActive(!bought);
    if (notOwned) notOwned->SetActive(!bought);
    if (owned) owned->SetActive(bought);
}

void SectionBuyEntry::BuySection() {
    // A bought section is not sold again; one that is not yet available ignores the press.
    if (!sectionData || sectionData->IsUnlocked() || !sectionData->IsAvailable()) return;
    GameManager* game = GameManager::Instance;
    if (!game) return;
    if (DataSaver::Instance->HasEnoughMoney(sectionData->Price())) {
        // The dollars are taken before the store is told of the purchase. The row is refreshed
        // last, so that it reads the state the purchase left behind.
        game->DecreaseDollars(sectionData->Price());
        if (Store* store = TheStore()) store->OnHotelUpgradeBought();
        UpdateState();
        PlayUI(UIClipType::NOTIFICATION);
    } else {
        PlayUI(UIClipType::WRONG);
        // Too few dollars leaves the section and the balance as they were and leads to the bank.
        game->ShowBankTab();
    }
}

}  // namespace ink

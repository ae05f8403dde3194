/*
 * Fills a shop tile from a reception upgrade and handles its purchase. Init stores the upgrade
 * pointer before anything else, because UpdateData, UpdateState and Buy all read it and do nothing
 * useful without it. Texts come from UpdateData, which runs again on a language change while the
 * tile is enabled. Colours and owned marks come from UpdateState, which runs again when the store
 * level changes and after a purchase made here.
 */
#include "game/ui/hotel/HotelReceptionBuyEntry.h"

#include <string>

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Localization.h"
#include "engine/text/Numbers.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/hotel/HotelUpgradeData.h"
#include "game/save/DataSaver.h"
#include "game/shop/Environment.h"
#include "game/shop/Store.h"
#include "game/ui/LockedLook.h"

namespace ink {

INK_REGISTER(HotelReceptionBuyEntry);

namespace {

void PlayUI(UIClipType clip) {
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(clip);
}

}  // namespace

void HotelReceptionBuyEntry::Describe(Fields& fields) {
    fields("SectionName", SectionName)("RequiredLevel", RequiredLevel)("RequiredSection", RequiredSection);
    fields("Price", Price)("Description", Description)("owned", owned)("notOwned", notOwned);
    fields("ownedColor", ownedColor)("notOwnedColor", notOwnedColor);
    fields.Operation("Buy", this, &HotelReceptionBuyEntry::Buy);
}

// The cast below is unchecked, so the caller must pass a HotelReceptionUpgradeData. Only its
// address is kept, so the upgrade has to outlive the tile's use of it.
void HotelReceptionBuyEntry::Init(const IBuyable& buyable) {
    // The reception list holds reception upgrades only.
    hotelReceptionUpgrade = static_cast<const HotelReceptionUpgradeData*>(&buyable);
    UpdateData();
    UpdateState();
    GameManager::StoreLevelChanged.Subscribe(this, &HotelReceptionBuyEntry::UpdateState);
}

void HotelReceptionBuyEntry::OnEnable() {
    Service<Localization>().LocaleChanged.Subscribe(this, &HotelReceptionBuyEntry::UpdateData);
}

void HotelReceptionBuyEntry::OnDisable() {
    Service<Localization>().LocaleChanged.Unsubscribe(this);
}

void HotelReceptionBuyEntry::UpdateData() {
    const HotelReceptionUpgradeData* upgrade = hotelReceptionUpgrade;
    if (!upgrade) return;
    const IBuyable& buyable = *upgrade;
    if (SectionName) SectionName->SetText(buyable.GetName());
    if (RequiredLevel) {
        // Store levels count from 0 in the data and from 1 on screen: a required level of 4 is
        // shown as 5.
        RequiredLevel->SetText(LocalizationManager::GetLocalizedString("UI_REQUIRED_STORE_LEVEL") + " " +
                               std::to_string(upgrade->RequiredStoreLevel() + 1));
    }
    if (RequiredSection) {
        // The upgrade with id 0 needs none before it, so its text is emptied. For the others the
        // id itself is printed: id 2 shows 2, which is the preceding id 1 counted from one.
        RequiredSection->SetText(upgrade->Id() > 0
                                     ? LocalizationManager::GetLocalizedString("UI_REQUIRED_HOTEL_RECEPTION_UPGRADE") +
                                           " " + std::to_string(upgrade->Id())
                                     : "");
    }
    // The invariant culture keeps the price's digits and separator the same in every language.
    if (Price)
        Price->SetText("<sprite=0> " +
                       FormatNumber(static_cast<float>(upgrade->DollarsPrice()), "0.##", Culture::Invariant));
    if (Description) Description->SetText(LocalizationManager::GetLocalizedString("UI_HOTEL_RECEPTION_UPGRADE_DESC"));
}

void HotelReceptionBuyEntry::UpdateState() {
    const HotelReceptionUpgradeData* upgrade = hotelReceptionUpgrade;
    if (!upgrade) return;
    if (RequiredLevel) RequiredLevel->SetColor(upgrade->HasEnoughLevel() ? ownedColor : notOwnedColor);
    // Recolours the upgrade requirement and the locked look too, so this one call brings the whole
    // state of the tile up to date.
    OnNewHotelReceptionUpgradeBought();
    const bool bought = upgrade->IsUnlocked();
    if (Price) Price->object().SetActive(!bought);
    if (owned) owned->SetActive(bought);
    if (notOwned) notOwned->SetActive(!bought);
}

void HotelReceptionBuyEntry::OnNewHotelReceptionUpgradeBought() {
    const HotelReceptionUpgradeData* upgrade = hotelReceptionUpgrade;
    if (!upgrade) return;
    if (RequiredSection)
        RequiredSection->SetColor(upgrade->HasEnoughHotelReceptionUpgrade() ? ownedColor : notOwnedColor);
    // The locked look follows IsAvailable as a whole, not just the reception requirement coloured
    // above.
    ShowBuyLocked(notOwned.get(), !upgrade->IsAvailable());
}

void HotelReceptionBuyEntry::Buy() {
    const HotelReceptionUpgradeData* upgrade = hotelReceptionUpgrade;
    HotelRoomsManager* hotel = HotelRoomsManager::Instance;
    const DataSaver* save = DataSaver::Instance;
    // The order of the conditions matters: the null checks guard the calls after them, and
    // TryBuyHotelReceptionUpgrade comes last because it is the step that buys. It is reached only
    // when the upgrade is available and the money suffices; a false from it ends in the wrong
    // sound like any other refusal.
    if (upgrade && upgrade->IsAvailable() && hotel && save &&
        save->HasEnoughMoney(static_cast<float>(upgrade->DollarsPrice())) &&
        hotel->TryBuyHotelReceptionUpgrade(upgrade)) {
        if (Environment::Instance) {
            if (Store* store = Environment::Instance->GetStore()) store->OnHotelReceptionUpgradeBought();
        }
        // Has to follow the purchase, since it reads IsUnlocked again to swap the price for the
        // owned mark.
        UpdateState();
        PlayUI(UIClipType::COMPLETED);
        return;
    }
    PlayUI(UIClipType::WRONG);
}

}  // namespace ink

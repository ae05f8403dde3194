/*
 * Draws a design's tile on the shop computer, locked or owned, and opens the price editor from it.
 * ShowLocked switches everything that differs between the two states. A click on the price button
 * hands GameManager a callback that leads back to UpdatePrice once a price is stored. The licence
 * tile and the grid are only registered here and take their behaviour from their base classes.
 */
#include "game/tattoo/screens/TattooStoreEntries.h"

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Numbers.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattoosLicenseData.h"

namespace ink {

INK_REGISTER(TattooEntry);
INK_REGISTER(TattooLicenseStoreEntry);
INK_REGISTER(TattoosStoreView);

namespace {

// Locked names and pictures are greyed out.
constexpr Color lockedTint{0.75f, 0.75f, 0.75f, 1};

}  // namespace

void TattooEntry::Describe(Fields& fields) {
    BaseProductEntry::Describe(fields);
    fields("LockedObjects", LockedObjects)("LockedInfo", LockedInfo)("ChangePriceButton", ChangePriceButton);
    fields.Operation("OnChangePriceClicked", this, &TattooEntry::OnChangePriceClicked);
}

void TattooEntry::UpdateCurrentProductData() {
    BaseProductEntry::UpdateCurrentProductData();
    const auto* design = dynamic_cast<const TattooData*>(currentProduct);
    if (design && ProductImage) ProductImage->SetTexture(design->CataloguePicture());
}

void TattooEntry::ShowLocked(bool locked) {
    UpdateCurrentProductData();
    for (const Ref<SceneObject>& item : LockedObjects) {
        if (item) item->SetActive(locked);
    }
    const auto* design = dynamic_cast<const TattooData*>(currentProduct);
    if (locked && design && design->ProductLicense() && LockedInfo) {
        const TattoosLicenseData& license = *design->ProductLicense();
        // The number shown is one above the stored id, so licence id 0 reads as 1.
        LockedInfo->SetText(LocalizationManager::GetLocalizedString(license.GetRequiredLicenseLocalizationKey()) + " " +
                            std::to_string(license.LicenseId() + 1));
    }
    const Color tint = locked ? lockedTint : colors::white;
    // The tint darkens the authored ink rather than replacing it, so the name stays readable on the light tile.
    if (ProductName) {
        // The authored colour is taken once and each tint starts from it. Tinting the current
        // colour instead would darken the name at every locked refresh: 0.75 of the ink, then
        // 0.5625, and white would never bring it back.
        if (!nameColor) nameColor = ProductName->GetColor();
        ProductName->SetColor(*nameColor * tint);
    }
    // The picture gets the tint itself as its colour, so white restores it and no earlier colour
    // has to be kept.
    if (ProductImage) ProductImage->SetColor(tint);
    if (LockedInfo) LockedInfo->object().SetActive(locked);
    if (ChangePriceButton) ChangePriceButton->SetActive(!locked);
}

void TattooEntry::OnChangePriceClicked() {
    auto* design = dynamic_cast<TattooData*>(currentProduct);
    // Ownership is asked again here, because the operation is also reachable by name and not just
    // through the button that ShowLocked hides.
    if (!design || !design->IsUnlocked() || !GameManager::Instance) return;
    // The callback runs later, when the tile may be gone, so it holds a Ref and tests it before
    // use.
    GameManager::Instance->ShowEditTattooPriceChangeLabel(*design, [tile = Ref<TattooEntry>(this)] {
        if (tile) tile->UpdatePrice();
    });
}

void TattooEntry::UpdatePrice() {
    const auto* design = dynamic_cast<const TattooData*>(currentProduct);
    // This is the player's own price, always with two decimals, such as 12.50.
    if (design && TotalPrice) TotalPrice->SetText("<sprite=0> " + FormatNumber(design->MyStorePrice(), "0.00"));
}

}  // namespace ink

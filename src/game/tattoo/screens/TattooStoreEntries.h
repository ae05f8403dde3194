#pragma once

#include <optional>
#include <vector>

#include "game/ui/shop/StoreEntries.h"
#include "game/ui/shop/StoreView.h"

namespace ink {

/// A design's tile on the shop computer: its picture, name and the price the player asks. While its licence is not
/// owned it is greyed and names the licence it needs; once owned it offers to change the price.
class TattooEntry final : public BaseProductEntry {
public:
    void Describe(Fields& fields) override;

    void ShowLocked(bool locked) override;
    void UpdateCurrentProductData() override;
    void UpdatePrice() override;
    /// Designs are not ordered by the box.
    void UpdateAmount() override {}
    void AddToCart() override {}
    /// Opens the price editor on the design; the tile shows the new price once it is stored.
    void OnChangePriceClicked();

private:
    std::vector<Ref<SceneObject>> LockedObjects;
    Ref<Label> LockedInfo;
    Ref<SceneObject> ChangePriceButton;
    std::optional<Color> nameColor;  // the name's authored colour, taken before the first tint
};

/// A tattoo licence's tile: it lists the designs by name and buys the licence.
class TattooLicenseStoreEntry final : public LicenseStoreEntry {};

/// The grid of tattoo designs.
class TattoosStoreView final : public StoreView {};

}  // namespace ink

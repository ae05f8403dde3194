#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "game/ui/shop/BuyableListView.h"

namespace ink {

class HotelReceptionUpgradeData;
class Label;
class SceneObject;

/// A tile of the shop computer's list of reception upgrades: the upgrade's name, the store level and the upgrade it
/// needs first, its price and what it does. Reception upgrades are never available to buy, so its button always
/// answers with the wrong-action sound.
class HotelReceptionBuyEntry final : public Component, public IUpdatable {
public:
    void Describe(Fields& fields) override;

    void Init(const IBuyable& buyable) override;
    /// Writes the upgrade's texts.
    void UpdateData();
    /// Colours the requirements and shows whether the upgrade is owned.
    void UpdateState() override;
    /// The tile's buy button.
    void Buy();
    /// Colours the upgrade requirement again.
    void OnNewHotelReceptionUpgradeBought();

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Label> SectionName;
    Ref<Label> RequiredLevel;
    Ref<Label> RequiredSection;
    Ref<Label> Price;
    Ref<Label> Description;
    Ref<SceneObject> owned;
    Ref<SceneObject> notOwned;
    Color ownedColor = colors::green;
    Color notOwnedColor = colors::red;
    const HotelReceptionUpgradeData* hotelReceptionUpgrade = nullptr;
};

}  // namespace ink

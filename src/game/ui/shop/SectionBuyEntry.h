#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "game/ui/shop/BuyableListView.h"

namespace ink {

class Label;
class SceneObject;
class SectionData;

/// A row of the sections list: a part of the building to buy, the store level and the section it needs first.
class SectionBuyEntry final : public Component, public IUpdatable {
public:
    void Describe(Fields& fields) override;

    void Init(const IBuyable& buyable) override;
    void UpdateState() override;
    /// The row's buy button.
    void BuySection();

private:
    void OnEnable() override;
    void OnDisable() override;
    void WriteData();

    Ref<Label> SectionName;
    Ref<Label> RequiredLevel;
    Ref<Label> RequiredSection;
    Ref<Label> Price;
    Ref<Label> Description;
    Ref<SceneObject> owned;
    Ref<SceneObject> notOwned;
    Color ownedColor = colors::green;
    Color notOwnedColor = colors::red;
    const SectionData* sectionData = nullptr;
};

}  // namespace ink

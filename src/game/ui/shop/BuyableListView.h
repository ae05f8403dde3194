#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace ink {

class IBuyable;
class Template;
class Transform;
class Widget;

/// A row of a buy list: it shows one item and keeps its state up to date.
class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void UpdateState() = 0;
    virtual void Init(const IBuyable& buyable) = 0;
};

/// A list of things to buy, one row each from the row template.
class BuyableListView final : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(const std::vector<const IBuyable*>& buyables);
    void UpdateState();
    /// The rows that took their item, in order.
    const std::vector<IUpdatable*>& Rows() const { return updatables; }

private:
    Ref<Transform> ProductParent;
    const Template* ProductEntryPrefab = nullptr;
    Ref<Widget> ContentCotainer;
    bool ResetScrollY = false;
    std::vector<IUpdatable*> updatables;
};

}  // namespace ink

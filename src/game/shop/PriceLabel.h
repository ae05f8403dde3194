#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/interaction/Interactable.h"

namespace ink {

class Collider;
class Shelf;
class WorldLabel;

/// The little card in front of a filled shelf that shows the selling price of its product. Tapping it opens the
/// price editor for that product.
class PriceLabel final : public Interactable {
public:
    void Describe(Fields& fields) override;

    /// Remembers the shelf that the label stands on.
    void Init(Shelf& shelf);
    void UpdatePrice(float price);
    void SetColliderEnabled(bool on);
    void OnInteractionAction(InteractionSystem& sourceContext) override;

    /// "$" and the price with two decimals, or "-" for no price.
    static std::string FormatPrice(float price);

    Shelf* CurrentShelf() const { return currentShelf; }

    Ref<WorldLabel> Price;
    Ref<Collider> collid;
    /// Replaces the tap's reaction when set.
    std::function<void()> OverridenOnInteractionAction;

    /// Any label was tapped.
    static inline Event<> OnInteraction;
    /// Every live label, in the order in which they were set up.
    static inline std::vector<Ref<PriceLabel>> Instances;

private:
    void OnDestroy() override;

    Ref<Shelf> currentShelf;
};

}  // namespace ink

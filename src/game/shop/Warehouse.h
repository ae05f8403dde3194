#pragma once

#include "game/interaction/Interactable.h"

namespace ink {

class CardboxGeneral;
class Collider;

/// The stockroom hatch. A loose box pushed into its intake shrinks away and what it held is added to the stored
/// counts; tapping it opens the list of stored goods.
class Warehouse final : public Interactable {
public:
    void Describe(Fields& fields) override;
    void OnInteractionAction(InteractionSystem& sourceContext) override;
    bool SupportsLongClick() override { return false; }

    /// Takes the box in, once, unless it is carried or already on its way in. True when it was taken.
    bool TakeIn(CardboxGeneral& box);

    static constexpr float shrinkTime = 0.15f;  // seconds

    Ref<Collider> trigger;

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ink

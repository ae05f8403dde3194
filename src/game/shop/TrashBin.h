#pragma once

#include "game/interaction/Interactable.h"

namespace ink {

/// The bin by the back door. An empty box that lands in it shrinks away; a box with goods in it, or the one in the
/// player's hands, stays. Tapping the bin does nothing.
class TrashBin final : public Interactable {
public:
    void Describe(Fields& fields) override;
    void OnInteractionAction(InteractionSystem& /*sourceContext*/) override {}

    Ref<Transform> trashPoint;

protected:
    void OnTriggerEnter(Collider& other) override { Take(other); }
    void OnCollisionEnter(Collider& other) override { Take(other); }

private:
    void Take(Collider& other);
};

/// A volume that no product box may rest in, such as behind the till or outside the shop: a box that gets in goes
/// back to a random point of the main cardbox spawner's safe area.
class CardboxProhibitTrigger final : public Component {
protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ink

#pragma once

#include "game/interaction/Interactable.h"

namespace ink {

/// An interactable that only tells its listeners that it was tapped, offering whatever action they set: the cleaning
/// plate of a hotel room's door, say.
class InteractableListener final : public Interactable {
public:
    Event<> OnInteractionActionEvent;

    void OnInteractionAction(InteractionSystem& sourceContext) override;
    void SetDefaultAction(ActionType value) { Interactable::SetDefaultAction(value); }
};

}  // namespace ink

#pragma once

#include "game/interaction/Interactable.h"

namespace ink {

/// The shop's computer. A tap opens the catalogue.
class Computer final : public Interactable {
public:
    void OnInteractionAction(InteractionSystem& sourceContext) override;
};

/// A shortcut to the computer's services, such as a board that offers workers for hire. A tap opens the computer
/// on its services page.
class OpenServicesInteractable final : public Interactable {
public:
    void OnInteractionAction(InteractionSystem& sourceContext) override;
};

}  // namespace ink

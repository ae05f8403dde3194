#pragma once

#include "game/interaction/Interactable.h"

namespace ink {

/// The shop's computer. A tap opens the catalogue.
class Computer final : public Interactable {
public:
    void OnInteractionAction(InteractionSystem& sourceContext) override;
};

}  // namespace ink

#pragma once

#include "game/interaction/Interactable.h"

namespace ink {

class Furniture;

/// A tappable part of a piece of furniture, such as a cupboard's frame: a long press on it moves the piece.
class FurnitureReplaceHelper final : public Interactable {
public:
    void Describe(Fields& fields) override;

    /// A tap starts timing the press.
    void OnInteractionAction(InteractionSystem& sourceContext) override;
    /// The piece's, or this helper's own.
    ActionData* GetDefaultAction(InteractionSystem& sourceContext) override;
    bool SupportsLongClick() override { return true; }
    bool CanBeInteracted(InteractionSystem& sourceContext) override;
    void HandleLongClick() override;
    bool ShouldDisplayLongClickInteractionHint() override;

    /// The owning piece among the parents, looked up on first use.
    ink::Furniture* Furniture();

private:
    Ref<ink::Furniture> furniture;
    bool useFurnitureGetDefaultAction = false;
};

}  // namespace ink

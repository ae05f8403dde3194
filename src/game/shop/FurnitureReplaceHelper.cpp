/*
 * Lets a press on one part of a piece of furniture act for the whole piece. A tap starts the
 * long-press timing, and when the press lasts, the owning piece, not this part, goes to the
 * interaction system. The piece also decides whether a press is allowed and whether the hint
 * shows, so a part with no piece above it answers no to both.
 */
#include "game/shop/FurnitureReplaceHelper.h"

#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "game/interaction/InteractionSystem.h"
#include "game/shop/Furniture.h"

namespace ink {

INK_REGISTER(FurnitureReplaceHelper);

void FurnitureReplaceHelper::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields("useFurnitureGetDefaultAction", useFurnitureGetDefaultAction);
}

ink::Furniture* FurnitureReplaceHelper::Furniture() {
    // A failed lookup is not remembered; the next call searches the parents again.
    if (!furniture) furniture = GetComponentInParent<ink::Furniture>();
    return furniture.get();
}

void FurnitureReplaceHelper::OnInteractionAction(InteractionSystem&) {
    StartLongClickCheck();
}

ActionData* FurnitureReplaceHelper::GetDefaultAction(InteractionSystem& sourceContext) {
    if (useFurnitureGetDefaultAction) {
        if (ink::Furniture* piece = Furniture()) return piece->GetDefaultAction(sourceContext);
    }
    return Interactable::GetDefaultAction(sourceContext);
}

bool FurnitureReplaceHelper::CanBeInteracted(InteractionSystem& sourceContext) {
    ink::Furniture* piece = Furniture();
    // False while a press is being timed, even if the piece itself would accept.
    return piece && piece->CanBeInteracted(sourceContext) && !IsCheckingLongClick();
}

bool FurnitureReplaceHelper::ShouldDisplayLongClickInteractionHint() {
    ink::Furniture* piece = Furniture();
    return piece && piece->ShouldDisplayLongClickInteractionHint();
}

void FurnitureReplaceHelper::HandleLongClick() {
    ink::Furniture* piece = Furniture();
    InteractionSystem* system = InteractionSystem::Instance;
    if (piece && system) system->HandleLongClicked(*piece);
}

}  // namespace ink

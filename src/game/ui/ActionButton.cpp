/*
 * Shows one action and passes a press on to the interaction system, then to the listeners of
 * Clicked.
 */
#include "game/ui/ActionButton.h"

#include "engine/base/EnumNames.h"
#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Label.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"

namespace ink {

INK_REGISTER(ActionButton);

void ActionButton::Describe(Fields& fields) {
    fields.Required("ActionName", ActionName)("background", background);
    fields.Operation("PerformAction", this, &ActionButton::PerformAction);
}

void ActionButton::Init(ActionData& act) {
    // Only the address is kept, so the action has to outlive its use by this button.
    currentAction = &act;
    ActionName->SetKey(act.ActionName().key);
    if (background) background->SetIcon(act.ButtonSprite());
}

void ActionButton::PerformAction() {
    if (!currentAction) return;
    // Copied first, so Clicked reports the pressed kind even if performing it gives this button
    // another action.
    const ActionType kind = currentAction->ActionType();
    Log::Info("PRessed action {}", EnumName(kind));
    if (InteractionSystem::Instance) InteractionSystem::Instance->PerformAction(kind);
    Clicked.Raise(kind);
}

}  // namespace ink

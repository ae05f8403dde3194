/*
 * Fills the action bar from a list by position, one action per button, and switches the end-of-day
 * button separately.
 */
#include "game/ui/ActionsScreen.h"

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "game/interaction/ActionData.h"
#include "game/ui/ActionButton.h"

namespace ink {

INK_REGISTER(ActionsScreen);

void ActionsScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("ActionContainer", ActionContainer)("ActionButtons", ActionButtons)("EndDayAction", EndDayAction);
}

void ActionsScreen::ShowActions(const std::vector<ActionData*>* actions) {
    // A null list differs from an empty one: null hides the container and raises nothing, while
    // empty keeps it on with its buttons off and raises OnEveryShow.
    if (!actions) {
        ActionContainer->SetActive(false);
        return;
    }
    ActionContainer->SetActive(true);
    for (size_t i = 0; i < ActionButtons.size(); ++i) {
        ActionButton* button = ActionButtons[i];
        if (!button) continue;
        // With three buttons and two actions, the third gets null and is switched off.
        ActionData* action = i < actions->size() ? (*actions)[i] : nullptr;
        button->object().SetActive(action != nullptr);
        if (action) button->Init(*action);
    }
    OnEveryShow.Raise();
}

void ActionsScreen::ShowEndDay(bool flag) {
    if (EndDayAction) EndDayAction->SetActive(flag);
}

}  // namespace ink

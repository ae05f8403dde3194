#pragma once

#include "engine/scene/Component.h"

namespace ink {

class ActionData;
class Icon;
class Label;
enum class ActionType;

/// One button of the action bar: the icon and the label of an action that the aimed-at object offers. The label
/// follows the player's language.
class ActionButton final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Raised for every pressed action.
    static inline Event<ActionType> Clicked;

    void Init(ActionData& act);
    /// Bound to the button.
    void PerformAction();
    ActionData* CurrentAction() const { return currentAction; }

private:
    Ref<Label> ActionName;
    Ref<Icon> background;  // the action's glyph
    ActionData* currentAction = nullptr;
};

}  // namespace ink

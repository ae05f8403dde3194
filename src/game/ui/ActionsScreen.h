#pragma once

#include <vector>

#include "game/ui/BaseUIScreen.h"

namespace ink {

class ActionButton;
class ActionData;
class SceneObject;

/// The in-game overlay: the action bar with one button for each action that the aimed-at object offers, and the
/// button that ends the day.
class ActionsScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    /// Raised whenever the bar is filled.
    static inline Event<> OnEveryShow;

    /// No list hides the bar. Actions beyond the number of buttons are not shown.
    void ShowActions(const std::vector<ActionData*>* actions);
    void ShowEndDay(bool flag);

    Ref<SceneObject> ActionContainer;
    std::vector<Ref<ActionButton>> ActionButtons;
    Ref<SceneObject> EndDayAction;
};

}  // namespace ink

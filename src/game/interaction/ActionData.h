#pragma once

#include "engine/content/Content.h"
#include "engine/text/Localization.h"
#include "engine/ui/Icon.h"
#include "game/interaction/ActionType.h"

namespace ink {

/// How one kind of action looks on the action bar: its label and its icon. One asset per kind, shared by every
/// object that offers it and never changed while the game runs.
class ActionData final : public Asset {
public:
    void Describe(Fields& fields) override;

    ink::ActionType ActionType() const { return actionType; }
    /// The text key of the button's label.
    const TextKey& ActionName() const { return actionName; }
    const IconName& ButtonSprite() const { return buttonSprite; }

    ink::ActionType actionType = ink::ActionType::PICK_UP;
    TextKey actionName{"Pick up"};
    IconName buttonSprite;
};

}  // namespace ink

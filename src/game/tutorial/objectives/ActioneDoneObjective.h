#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "game/interaction/ActionType.h"
#include "game/tutorial/objectives/ObjectiveKind.h"

namespace ink {

class ActionButton;
class Interactable;

/// A step that waits until the player has pressed one kind of action button a number of times, such as opening a box
/// three times. The hand may point at that button of the action bar, and arrows at the objects to act on, or else at
/// the first shelf of the first cupboard.
class ActioneDoneObjective final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;
    void HandleDone() override;

    int ActionsNumber = 1;
    ink::ActionType ActionType = ink::ActionType::PICK_UP;
    /// Performed so far in this activation.
    int actionsDoneCounter = 0;
    bool showHand = false;
    Vec3 handShift{0};     // dp, x and y used
    Vec3 handRotation{0};  // degrees
    std::vector<Ref<Interactable>> interactablesToShowArrow;
    bool showArrowOnFurniture = false;
    /// Always shown; its offset ("arrowOffset") starts at zero.
    StepArrow arrow{.ArrowPosDiff = Vec3{0}};

private:
    void OnActionDone(ink::ActionType performed);
    /// The first button of the action bar that shows the step's action now, or null.
    ActionButton* FindActionButton() const;
};

}  // namespace ink

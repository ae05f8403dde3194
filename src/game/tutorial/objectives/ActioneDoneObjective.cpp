/*
 * Counts how often the player performs one kind of action and ends the step when the target is
 * reached. Activation clears the count, subscribes to the interaction system and puts up the hand
 * and arrows. Each performed action then comes back through that subscription, and finishing the
 * step takes the pointers down again.
 */
#include "game/tutorial/objectives/ActioneDoneObjective.h"

#include "engine/content/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractionSystem.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/Shelf.h"
#include "game/shop/Store.h"
#include "game/tutorial/objectives/ObjectiveKind.h"
#include "game/ui/ActionButton.h"
#include "game/ui/ActionsScreen.h"
#include "game/ui/MainUIManager.h"

namespace ink {

INK_REGISTER(ActioneDoneObjective);

void ActioneDoneObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("ActionsNumber", ActionsNumber)("ActionType", ActionType)("actionsDoneCounter", actionsDoneCounter);
    fields("showHand", showHand)("handShift", handShift)("handRotation", handRotation);
    fields("interactablesToShowArrow", interactablesToShowArrow)("showArrowOnFurniture", showArrowOnFurniture);
    // The arrow's members are bound one by one because this step names its offset "arrowOffset"; a
    // renamed key here no longer matches the scene data.
    fields("arrowOffset", arrow.ArrowPosDiff)("forceUseTargetTransformPosition", arrow.ForceUseTargetTransformPosition);
    fields("shownArrow", arrow.shownArrow);
}

void ActioneDoneObjective::SetActive() {
    ListeningObjective::SetActive();
    actionsDoneCounter = 0;
    // Must be cleared before the arrows are placed: the shelf fallback below reads this flag, and
    // a value left over from loading or an earlier activation would suppress it.
    arrow.shownArrow = false;
    if (InteractionSystem* hands = InteractionSystem::Instance) {
        Listen(hands->OnActionDone, hands, [this](ink::ActionType performed) { OnActionDone(performed); });
    }
    if (showHand) {
        // Only a button that shows the action at this moment gets the hand.
        if (ActionButton* button = FindActionButton()) {
            if (Widget* widget = button->GetComponent<Widget>()) ShowHand(*widget, handShift, handRotation, true);
        }
    }
    for (Interactable* target : interactablesToShowArrow) {
        if (target) arrow.ShowOver(target->transform());
    }
    // The shelf is a fallback for when no listed object got an arrow. A missing environment,
    // store, cupboard or shelf simply leaves the step without one.
    if (!arrow.shownArrow && showArrowOnFurniture) {
        const Store* store = Environment::Instance ? Environment::Instance->GetStore() : nullptr;
        Cupboard* cupboard = store && !store->GetCupboards().empty() ? store->GetCupboards().front().get() : nullptr;
        if (cupboard && !cupboard->Shelves().empty() && cupboard->Shelves().front()) {
            arrow.ShowOver(cupboard->Shelves().front()->transform());
        }
    }
}

ActionButton* ActioneDoneObjective::FindActionButton() const {
    const GameManager* game = GameManager::Instance;
    const MainUIManager* ui = game ? game->mainUIManager.get() : nullptr;
    const ActionsScreen* bar = ui ? ui->ActionsScreen.get() : nullptr;
    if (!bar) return nullptr;
    for (ActionButton* button : bar->ActionButtons) {
        if (!button || !button->object().IsActive() || !button->CurrentAction()) continue;
        if (button->CurrentAction()->ActionType() == ActionType) return button;
    }
    return nullptr;
}

void ActioneDoneObjective::OnActionDone(ink::ActionType performed) {
    // Actions performed after completion are ignored, so the step cannot complete twice. With
    // ActionsNumber 3, two matching actions bring the counter to 2 and the third completes it;
    // other kinds of action leave it unchanged.
    if (performed != ActionType || stepCompleted) return;
    if (++actionsDoneCounter >= ActionsNumber) CompleteObjective(*this);
}

void ActioneDoneObjective::HandleDone() {
    ListeningObjective::HandleDone();
    if (showHand) HideHand();
    arrow.Hide();
}

}  // namespace ink

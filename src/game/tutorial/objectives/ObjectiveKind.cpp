/*
 * Holds the plumbing that the tutorial steps share: completing a step, the delayed check for a
 * goal already met, ending subscriptions, and showing or hiding the arrow and the hand. The
 * pointers go through the tutorial manager and are skipped without one.
 */
#include "game/tutorial/objectives/ObjectiveKind.h"

#include "engine/content/Fields.h"
#include "game/core/GameManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/objectives/InteractObjective.h"

namespace ink {

void CompleteObjective(PlayerObjective& step) {
    step.Complete();
    if (TutorialManager::Instance) TutorialManager::Instance->NotifyObjetiveChanged();
}

void CheckAlreadyReached(PlayerObjective& step, std::function<bool()> reached) {
    if (!GameManager::Instance) return;
    GameManager::Instance->DelayedAction(alreadyOwnCheckDelay,
                                         [step = Ref<PlayerObjective>(&step), reached = std::move(reached)] {
                                             // The step is tested before `reached` is called,
                                             // since `reached` may use the step through a plain
                                             // `this`, as NewFurnitureObjective's does.
                                             if (step && reached()) CompleteObjective(*step);
                                         });
}

void ListeningObjective::SetActive() {
    StopListening();
    PlayerObjective::SetActive();
}

void ListeningObjective::HandleDone() {
    PlayerObjective::HandleDone();
    StopListening();
}

void ListeningObjective::StopListening() {
    // The list is emptied before any subscription ends, so a call that came back here meanwhile
    // would find nothing to end twice.
    const std::vector<Subscription> ending = std::move(listening);
    listening.clear();
    for (const Subscription& subscription : ending) {
        // `end` holds a reference to the event, which is gone once its source has gone. A static
        // event has no source to ask about.
        if (subscription.isStatic || subscription.source.IsAlive()) subscription.end();
    }
}

void StepArrow::Describe(Fields& fields) {
    fields("ShowArrow", ShowArrow)("ArrowPosDiff", ArrowPosDiff)("ArrowScale", ArrowScale);
    fields("ForceUseTargetTransformPosition", ForceUseTargetTransformPosition);
}

void StepArrow::ShowOver(Transform& target) {
    if (!ShowArrow || !TutorialManager::Instance) return;
    shownArrow = true;
    TutorialManager::Instance->ShowTutorialArrow(
        InteractObjective::GetArrowPos(target, ForceUseTargetTransformPosition, ArrowPosDiff), target, ArrowScale);
}

void StepArrow::Hide() {
    // A step that showed no arrow leaves the manager's arrows alone.
    if (!shownArrow) return;
    shownArrow = false;
    if (TutorialManager::Instance) TutorialManager::Instance->HideArrows();
}

void ShowHand(Widget& on, Vec3 shift, Vec3 rotation, bool overrideSorting) {
    if (TutorialManager::Instance) TutorialManager::Instance->ShowGuiHand(on, shift, rotation, overrideSorting);
}

void HideHand() {
    if (TutorialManager::Instance) TutorialManager::Instance->HideGuiHand();
}

}  // namespace ink

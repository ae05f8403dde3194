/*
 * Gives a step its basic life cycle, in which each stage raises the matching designer event and
 * only SetActive touches the completion flag.
 */
#include "game/tutorial/PlayerObjective.h"

#include "engine/content/Fields.h"
#include "game/core/LocalizationManager.h"

namespace ink {

INK_REGISTER(PlayerObjective);

void PlayerObjective::Describe(Fields& fields) {
    fields("description", description)("stepCompleted", stepCompleted)("TutorialObjective", TutorialObjective);
    fields("OnStepActivate", OnStepActivate)("OnStepBecameCompleted", OnStepBecameCompleted);
    fields("OnInactiveStep", OnInactiveStep);
}

void PlayerObjective::SetActive() {
    // Cleared before the event is raised, so a designer call that completes the step at once is
    // not undone.
    stepCompleted = false;
    OnStepActivate.Raise();
}

void PlayerObjective::HandleDone() {
    OnStepBecameCompleted.Raise();
}

std::string PlayerObjective::GetDesctiption() {
    return LocalizationManager::GetLocalizedString(description);
}

void PlayerObjective::OnCompletedAndInactiveStep() {
    OnInactiveStep.Raise();
}

}  // namespace ink

/*
 * Ends steps on finished checkouts: one step compares the total in the save with its target, the
 * other takes the next checkout whatever the total. Both subscribe to the game manager's event on
 * activation.
 */
#include "game/tutorial/objectives/CheckoutObjectives.h"

#include <fmt/format.h>

#include "engine/content/Fields.h"
#include "game/core/GameManager.h"
#include "game/save/DataSaver.h"
#include "game/tutorial/TutorialManager.h"

namespace ink {

INK_REGISTER(CheckoutObjective);
INK_REGISTER(PerformSingleCheckoutObjective);

namespace {

// Without a save the count reads 0, so the text still has a number to show.
int SavedCheckouts() {
    return DataSaver::Instance ? DataSaver::Instance->GetCheckouts() : 0;
}

}  // namespace

void CheckoutObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("CheckoutsNumber", CheckoutsNumber);
}

void CheckoutObjective::SetActive() {
    ListeningObjective::SetActive();
    if (GameManager* game = GameManager::Instance) Listen(game->OnCheckoutDone, game, [this] { OnCheckoutDone(); });
}

std::string CheckoutObjective::GetDesctiption() {
    return fmt::format("{} {}/{}", ListeningObjective::GetDesctiption(), SavedCheckouts(), CheckoutsNumber);
}

void CheckoutObjective::OnCheckoutDone() {
    // The saved total counts, including checkouts from before the step. With a target of 20, a
    // checkout that leaves the save at 19 refreshes the panel, and one that brings it to 20
    // completes the step.
    if (SavedCheckouts() >= CheckoutsNumber) {
        CompleteObjective(*this);
    } else if (TutorialManager::Instance) {
        // The panel's counter moves on.
        TutorialManager::Instance->NotifyObjetiveChanged();
    }
}

void PerformSingleCheckoutObjective::SetActive() {
    ListeningObjective::SetActive();
    if (GameManager* game = GameManager::Instance) CompleteOn(game->OnCheckoutDone, game);
}

}  // namespace ink

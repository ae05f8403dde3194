#include "game/tutorial/objectives/CheckoutObjectives.h"

#include <fmt/format.h>

#include "engine/content/Fields.h"
#include "game/core/GameManager.h"
#include "game/save/DataSaver.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/objectives/ObjectiveKind.h"

namespace ink {

INK_REGISTER(CheckoutObjective);
INK_REGISTER(PerformSingleCheckoutObjective);

namespace {

int SavedCheckouts() {
    return DataSaver::Instance ? DataSaver::Instance->GetCheckouts() : 0;
}

}  // namespace

// A number of checkouts

void CheckoutObjective::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields("CheckoutsNumber", CheckoutsNumber);
}

void CheckoutObjective::SetActive() {
    PlayerObjective::SetActive();
    if (GameManager::Instance)
        GameManager::Instance->OnCheckoutDone.Subscribe(this, &CheckoutObjective::OnCheckoutDone);
}

std::string CheckoutObjective::GetDesctiption() {
    return fmt::format("{} {}/{}", PlayerObjective::GetDesctiption(), SavedCheckouts(), CheckoutsNumber);
}

void CheckoutObjective::OnCheckoutDone() {
    if (SavedCheckouts() >= CheckoutsNumber) {
        CompleteObjective(*this);
    } else if (TutorialManager::Instance) {
        // The panel's counter moves on.
        TutorialManager::Instance->NotifyObjetiveChanged();
    }
}

void CheckoutObjective::HandleDone() {
    PlayerObjective::HandleDone();
    if (GameManager::Instance) GameManager::Instance->OnCheckoutDone.Unsubscribe(this);
}

// One checkout

void PerformSingleCheckoutObjective::SetActive() {
    PlayerObjective::SetActive();
    if (GameManager::Instance) {
        GameManager::Instance->OnCheckoutDone.Subscribe(this, &PerformSingleCheckoutObjective::OnCheckoutDone);
    }
}

void PerformSingleCheckoutObjective::OnCheckoutDone() {
    CompleteObjective(*this);
}

void PerformSingleCheckoutObjective::HandleDone() {
    PlayerObjective::HandleDone();
    if (GameManager::Instance) GameManager::Instance->OnCheckoutDone.Unsubscribe(this);
}

}  // namespace ink

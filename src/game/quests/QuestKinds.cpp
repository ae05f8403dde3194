/*
 * Ties each quest kind to one game event, whose handler turns the event into a number for
 * AddProgress. SetActive subscribes with the quest as owner, and HandleDone unsubscribes by that
 * same owner. A count that completes the quest leads to HandleDone while the handler is still
 * running, so the unsubscribing can happen inside the event.
 */
#include "game/quests/QuestKinds.h"

#include "engine/content/Registry.h"
#include "game/core/GameManager.h"

namespace ink {

INK_REGISTER(CheckoutClientsQuest);
INK_REGISTER(EarnMoneyQuest);
INK_REGISTER(IncreaseStoreLevelQuest);
INK_REGISTER(OrderProductsQuest);
INK_REGISTER(SellProductsQuest);

void CheckoutClientsQuest::SetActive() {
    QuestBase::SetActive();
    // AddProgress is static, so the handler captures nothing and counts for the quest that is
    // active.
    GameManager::Instance->OnCheckoutDone.Subscribe(this, [] { AddProgress(1); });
}

void CheckoutClientsQuest::HandleDone() {
    QuestBase::HandleDone();
    GameManager::Instance->OnCheckoutDone.Unsubscribe(this);
}

void EarnMoneyQuest::SetActive() {
    QuestBase::SetActive();
    GameManager::Instance->OnMoneyEarn.Subscribe(this, [](float earned) { AddProgress(earned); });
}

void EarnMoneyQuest::HandleDone() {
    QuestBase::HandleDone();
    // The manager calls this before it pays the reward, so the reward's own dollars cannot count
    // towards this quest.
    GameManager::Instance->OnMoneyEarn.Unsubscribe(this);
}

void IncreaseStoreLevelQuest::SetActive() {
    QuestBase::SetActive();
    // This event is static, so unlike the other kinds this one needs no GameManager instance.
    GameManager::StoreLevelChanged.Subscribe(this, [] { AddProgress(1); });
}

void IncreaseStoreLevelQuest::HandleDone() {
    QuestBase::HandleDone();
    GameManager::StoreLevelChanged.Unsubscribe(this);
}

std::string IncreaseStoreLevelQuest::GetDesctiption() {
    // The level is its own count: the description goes without QuestBase's "progress/required".
    return PlayerObjective::GetDesctiption();  // NOLINT(bugprone-parent-virtual-call)
}

void OrderProductsQuest::SetActive() {
    QuestBase::SetActive();
    // One event can add several at once: 3 lines take 18 to 21, past a requirement of 20, which
    // CanComplete accepts.
    GameManager::Instance->OnNewOrders.Subscribe(this, [](int lines) { AddProgress(static_cast<float>(lines)); });
}

void OrderProductsQuest::HandleDone() {
    QuestBase::HandleDone();
    GameManager::Instance->OnNewOrders.Unsubscribe(this);
}

void SellProductsQuest::SetActive() {
    QuestBase::SetActive();
    GameManager::Instance->OnProductsSell.Subscribe(this, [](int sold) { AddProgress(static_cast<float>(sold)); });
}

void SellProductsQuest::HandleDone() {
    QuestBase::HandleDone();
    GameManager::Instance->OnProductsSell.Unsubscribe(this);
}

}  // namespace ink

#pragma once

#include "game/quests/QuestBase.h"

namespace ink {

/// Counts the checkouts and jobs that are booked.
class CheckoutClientsQuest final : public QuestBase {
public:
    void SetActive() override;
    void HandleDone() override;
};

/// Counts the dollars that checkouts and jobs earn, before any income bonus.
class EarnMoneyQuest final : public QuestBase {
public:
    void SetActive() override;
    void HandleDone() override;
};

/// Counts the store levels that are reached. Its text shows no counter.
class IncreaseStoreLevelQuest final : public QuestBase {
public:
    void SetActive() override;
    void HandleDone() override;
    std::string GetDesctiption() override;
};

/// Counts the lines of the orders that are paid for on the computer.
class OrderProductsQuest final : public QuestBase {
public:
    void SetActive() override;
    void HandleDone() override;
};

/// Counts the goods that are sold at a checkout.
class SellProductsQuest final : public QuestBase {
public:
    void SetActive() override;
    void HandleDone() override;
};

}  // namespace ink

#pragma once

#include <string>

#include "game/services/StoreService.h"
#include "game/shop/IBuyable.h"

namespace ink {

class Template;
class WorkerBrainProvider;

/// A worker hired for one to seven days. The longer the hire, the lower each day's dollar price, and each day beyond
/// the first costs a little premium currency on top. Starting the service brings the worker to work; stopping it sends
/// the worker home.
class WorkerService : public StoreService, public IBuyable {
public:
    static constexpr int MinDays = 1;
    static constexpr int MaxDays = 7;

    void Describe(Fields& fields) override;

    bool CanRun() override { return true; }
    void StartService() override;
    void StopService() override;
    void PlayUnlockSequence() override {}
    /// The price of one day.
    int GetPrice() override { return Price; }
    /// The hire screen checks the real cost of the days chosen.
    bool CanAfford() override { return true; }

    /// As a thing on sale: one day's price, and the text key of the worker kind's name. (The constant price is the
    /// catalogue's; a service's own is the one above.)
    float GetPrice() const override { return static_cast<float>(Price); }
    std::string GetName() const override { return NameKey; }
    const Template* GetWorkerPrefab() const { return workerPrefab; }
    WorkerBrainProvider* GetBrainProvider() const { return brainProvider; }
    /// The price of so many days in the service's currency, and what that saves against paying each day alone. Days
    /// beyond the seventh cost nothing more.
    int GetPrice(int daysCount, int& discount) const;
    /// The premium surcharge for the days beyond the first.
    int GetPremiumPrice(int daysCount) const;

protected:
    const Template* workerPrefab = nullptr;
    WorkerBrainProvider* brainProvider = nullptr;
    float eachExtraDayDiscount = 0.05f;
    int eachExtraDayPremiumCost = 5;
};

/// The cashier, who serves the first checkout.
class CashierWorkerService final : public WorkerService {};

}  // namespace ink

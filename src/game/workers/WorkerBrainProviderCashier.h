#pragma once

#include "game/workers/WorkerBrainProvider.h"

namespace ink {

/// Builds cashiers: how fast they scan and how long they take over the money.
class WorkerBrainProviderCashier final : public WorkerBrainProvider {
public:
    void Describe(Fields& fields) override;
    std::unique_ptr<IWorkerBrain> Get(WorkerNPC& npc, WorkerService& workerService) const override;

    float ActionTickDelay() const { return _actionTickDelay; }
    float CollectPaymentActionDelay() const { return _collectPaymentActionDelay; }

private:
    float _actionTickDelay = 0.1f;            // seconds between two scans
    float _collectPaymentActionDelay = 2.0f;  // seconds from the last scan to taking the money
};

}  // namespace ink

#pragma once

#include "game/workers/WorkerBrainProvider.h"

namespace ink {

/// Builds maids: how often they look about them for a room to clean.
class WorkerBrainProviderMaid final : public WorkerBrainProvider {
public:
    void Describe(Fields& fields) override;
    std::unique_ptr<IWorkerBrain> Get(WorkerNPC& npc, WorkerService& workerService) const override;

    float ActionTickDelay() const { return _actionTickDelay; }

private:
    float _actionTickDelay = 0.1f;  // seconds between two action steps
};

}  // namespace ink

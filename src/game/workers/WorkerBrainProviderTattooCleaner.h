#pragma once

#include "game/workers/WorkerBrainProvider.h"

namespace ink {

/// Builds tattoo cleaners.
class WorkerBrainProviderTattooCleaner final : public WorkerBrainProvider {
public:
    void Describe(Fields& fields) override;
    std::unique_ptr<IWorkerBrain> Get(WorkerNPC& npc, WorkerService& workerService) const override;

    float ActionTickDelay() const { return _actionTickDelay; }

private:
    float _actionTickDelay = 0.1f;  // seconds between two looks at the chairs, and the step of the work time
};

}  // namespace ink

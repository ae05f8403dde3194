#pragma once

#include <memory>

#include "engine/content/Content.h"

namespace ink {

class IWorkerBrain;
class WorkerNPC;
class WorkerService;

/// Design data that builds a fresh brain for each worker of a kind, with that kind's tuning values.
class WorkerBrainProvider : public Asset {
public:
    virtual std::unique_ptr<IWorkerBrain> Get(WorkerNPC& npc, WorkerService& workerService) const = 0;
};

}  // namespace ink

/*
 * Reads and checks the maid's tick, which each brain copies when it is built.
 */
#include "game/workers/WorkerBrainProviderMaid.h"

#include "engine/content/Fields.h"
#include "game/workers/WorkerBrainMaid.h"

namespace ink {

INK_REGISTER(WorkerBrainProviderMaid);

void WorkerBrainProviderMaid::Describe(Fields& fields) {
    fields("_actionTickDelay", _actionTickDelay);
    // The brain's constructor would quietly turn a tick of 0 into 0.1, so bad data is reported
    // here.
    if (!(_actionTickDelay > 0)) fields.Fail("the maid's tick must be longer than 0 seconds");
}

std::unique_ptr<IWorkerBrain> WorkerBrainProviderMaid::Get(WorkerNPC& npc, WorkerService& workerService) const {
    return std::make_unique<WorkerBrainMaid>(npc, _actionTickDelay, workerService);
}

}  // namespace ink

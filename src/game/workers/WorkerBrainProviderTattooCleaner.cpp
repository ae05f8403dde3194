/*
 * Checks the cleaner's tick as it is described and builds its brain through the factory shared by
 * the tattoo chair workers.
 */
#include "game/workers/WorkerBrainProviderTattooCleaner.h"

#include "engine/content/Fields.h"
#include "game/services/TattooCleanerWorkerService.h"
#include "game/workers/WorkerBrainTattooCleaner.h"

namespace ink {

INK_REGISTER(WorkerBrainProviderTattooCleaner);

void WorkerBrainProviderTattooCleaner::Describe(Fields& fields) {
    fields("_actionTickDelay", _actionTickDelay);
    // The brain's Tick adds this delay until its timer is above 0: from 0, a 0.25 s frame with a
    // 0.1 s tick runs three ticks.
    if (!(_actionTickDelay > 0)) fields.Fail("the tattoo cleaner's tick must be longer than 0 seconds");
}

std::unique_ptr<IWorkerBrain> WorkerBrainProviderTattooCleaner::Get(WorkerNPC& npc,
                                                                    WorkerService& workerService) const {
    return WorkerBrainTattooChair::Build<WorkerBrainTattooCleaner, TattooCleanerWorkerService>(npc, _actionTickDelay,
                                                                                               workerService);
}

}  // namespace ink

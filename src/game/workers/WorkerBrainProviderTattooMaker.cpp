/*
 * Checks the tattoo maker's tick and pairs its brain with its own kind of service in the shared
 * chair factory.
 */
#include "game/workers/WorkerBrainProviderTattooMaker.h"

#include "engine/content/Fields.h"
#include "game/services/TattooMakerWorkerService.h"
#include "game/workers/WorkerBrainTattooMaker.h"

namespace ink {

INK_REGISTER(WorkerBrainProviderTattooMaker);

void WorkerBrainProviderTattooMaker::Describe(Fields& fields) {
    fields("_actionTickDelay", _actionTickDelay);
    // The tick is also the step of the job's time: with a 4 s tick, a job drawn at 10 s ends at
    // 12.
    if (!(_actionTickDelay > 0)) fields.Fail("the tattoo maker's tick must be longer than 0 seconds");
}

std::unique_ptr<IWorkerBrain> WorkerBrainProviderTattooMaker::Get(WorkerNPC& npc, WorkerService& workerService) const {
    return WorkerBrainTattooChair::Build<WorkerBrainTattooMaker, TattooMakerWorkerService>(npc, _actionTickDelay,
                                                                                           workerService);
}

}  // namespace ink

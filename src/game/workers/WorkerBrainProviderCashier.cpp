/*
 * Reads the cashier's two timings from design data, rejects unusable ones, and passes them by
 * value to each new brain.
 */
#include "game/workers/WorkerBrainProviderCashier.h"

#include "engine/content/Fields.h"
#include "game/workers/WorkerBrainCashier.h"

namespace ink {

INK_REGISTER(WorkerBrainProviderCashier);

void WorkerBrainProviderCashier::Describe(Fields& fields) {
    fields("_actionTickDelay", _actionTickDelay)("_collectPaymentActionDelay", _collectPaymentActionDelay);
    // The negated comparisons make a NaN fail too; a pause of exactly 0 passes, a tick of 0 does
    // not.
    if (!(_actionTickDelay > 0) || !(_collectPaymentActionDelay >= 0)) {
        fields.Fail("the cashier's tick must be longer than 0 seconds and its payment pause not negative");
    }
}

std::unique_ptr<IWorkerBrain> WorkerBrainProviderCashier::Get(WorkerNPC& npc, WorkerService& workerService) const {
    return std::make_unique<WorkerBrainCashier>(npc, _actionTickDelay, _collectPaymentActionDelay, workerService);
}

}  // namespace ink

/*
 * Supplies the cleaning side of the job that WorkerBrainTattooChair runs: which chair qualifies,
 * what is told to the chair at the start and the end, and the times and price, read from the
 * service at each call. The chair's while-cleaning flag ties the steps together: BeginJob raises
 * it, Needs and CanStartAt refuse a chair that has it, and FinishJob lowers it.
 */
#include "game/workers/WorkerBrainTattooCleaner.h"

#include "engine/base/EnumNames.h"
#include "game/services/TattooCleanerWorkerService.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "game/workers/WorkerNPC.h"

namespace ink {

WorkerBrainTattooCleaner::WorkerBrainTattooCleaner(WorkerNPC& npc, float actionTickDelay,
                                                   TattooCleanerWorkerService& workerService)
    : WorkerBrainTattooChair(npc, actionTickDelay, workerService, "workers.tattoo-cleaner") {}

std::string WorkerBrainTattooCleaner::GetStateString() const {
    return std::string(EnumName(GetState()));
}

bool WorkerBrainTattooCleaner::Needs(const TattooingChairFurniture& chair) const {
    return chair.IsDirty() && !chair.WhileCleaning() && !chair.IsGrabbed();
}

bool WorkerBrainTattooCleaner::CanStartAt(const TattooingChairFurniture& chair) const {
    // The player may have cleaned it meanwhile.
    return chair.IsDirty() && !chair.WhileCleaning();
}

void WorkerBrainTattooCleaner::BeginJob(TattooingChairFurniture& chair) {
    chair.SetWhileCleaning(true);
    Npc().PlayCleaningAnimation();
}

void WorkerBrainTattooCleaner::FinishJob(TattooingChairFurniture& chair) {
    // The flag is still up while Clean runs, so a search made during that call does not pick this
    // chair.
    chair.Clean();
    chair.SetWhileCleaning(false);
}

const TattooCleanerWorkerService& WorkerBrainTattooCleaner::Service() const {
    // The cast is not checked at run time; it holds because the constructor takes only a
    // TattooCleanerWorkerService.
    return static_cast<const TattooCleanerWorkerService&>(*workerService);
}

float WorkerBrainTattooCleaner::MinJobTime() const {
    return Service().MinCleaningTime;
}

float WorkerBrainTattooCleaner::MaxJobTime() const {
    return Service().MaxCleaningTime;
}

int WorkerBrainTattooCleaner::SpeedUpPrice() const {
    return Service().SpeedUpCleaningPremiumPrice;
}

}  // namespace ink

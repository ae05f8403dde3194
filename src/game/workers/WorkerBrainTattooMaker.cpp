/*
 * Supplies the tattooing side of the job that WorkerBrainTattooChair runs. Needs chooses among
 * chairs while looking, CanStartAt asks again on arrival, and BeginJob and FinishJob tell the
 * chair when the tattooing starts and ends. Times and price are read from the service at each
 * call.
 */
#include "game/workers/WorkerBrainTattooMaker.h"

#include "engine/base/EnumNames.h"
#include "game/services/TattooMakerWorkerService.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "game/workers/WorkerNPC.h"

namespace ink {

WorkerBrainTattooMaker::WorkerBrainTattooMaker(WorkerNPC& npc, float actionTickDelay,
                                               TattooMakerWorkerService& workerService)
    : WorkerBrainTattooChair(npc, actionTickDelay, workerService, "workers.tattoo-maker") {}

std::string WorkerBrainTattooMaker::GetStateString() const {
    return std::string(EnumName(GetState()));
}

bool WorkerBrainTattooMaker::Needs(const TattooingChairFurniture& chair) const {
    return chair.HasSittingPlayer() && chair.WaitForServe() && !chair.IsGrabbed();
}

// Asks more than Needs does: a dirty chair, or one where the player is already tattooing, is
// refused even with a waiting customer seated.
bool WorkerBrainTattooMaker::CanStartAt(const TattooingChairFurniture& chair) const {
    // The customer may have been served by the player meanwhile, or have gone: an empty chair needs no tattooist.
    return !chair.IsDirty() && !chair.IsPlayerDoingTattoo() && chair.HasSittingPlayer() && chair.WaitForServe();
}

void WorkerBrainTattooMaker::BeginJob(TattooingChairFurniture& chair) {
    Npc().PlayMakingTattooAnimation();
    chair.StartTattooingByWorker();
}

void WorkerBrainTattooMaker::FinishJob(TattooingChairFurniture& chair) {
    chair.OnEndTattoingByWorker();
}

const TattooMakerWorkerService& WorkerBrainTattooMaker::Service() const {
    // The cast is not checked at run time; it holds because the constructor takes only a
    // TattooMakerWorkerService.
    return static_cast<const TattooMakerWorkerService&>(*workerService);
}

float WorkerBrainTattooMaker::MinJobTime() const {
    return Service().MinTime;
}

float WorkerBrainTattooMaker::MaxJobTime() const {
    return Service().MaxTime;
}

int WorkerBrainTattooMaker::SpeedUpPrice() const {
    return Service().SpeedUpMakingPremiumPrice;
}

}  // namespace ink

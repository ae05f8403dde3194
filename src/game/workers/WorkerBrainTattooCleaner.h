/*
 * Declares the cleaner's brain as a thin layer over WorkerBrainTattooChair: it answers the base's
 * questions about the job and gives the base's phase and work times their cleaning names. It adds
 * no fields, so the state, the chair and the timers stay in the base.
 */
#pragma once

#include "game/workers/WorkerBrainTattooChair.h"

namespace ink {

class TattooCleanerWorkerService;

/// A hired tattoo cleaner. It cleans the nearest dirty chair for a random time between its service's two.
class WorkerBrainTattooCleaner final : public WorkerBrainTattooChair {
public:
    // GetState casts the base's Phase, so the numbers must agree: Phase::Working is 3 and comes
    // out as Cleaning, also 3.
    enum class State {
        None = 0,
        Waiting = 1,
        Walking = 2,
        Cleaning = 3,
        Leaving = 4,
    };

    WorkerBrainTattooCleaner(WorkerNPC& npc, float actionTickDelay, TattooCleanerWorkerService& workerService);

    std::string GetStateString() const override;
    State GetState() const { return static_cast<State>(GetPhase()); }
    float cleaningTime() const { return WorkTime(); }
    float maxCleaningTime() const { return MaxWorkTime(); }

private:
    bool Needs(const TattooingChairFurniture& chair) const override;
    bool CanStartAt(const TattooingChairFurniture& chair) const override;
    bool StartsWhereItStands() const override { return false; }
    void BeginJob(TattooingChairFurniture& chair) override;
    void FinishJob(TattooingChairFurniture& chair) override;
    float MinJobTime() const override;
    float MaxJobTime() const override;
    int SpeedUpPrice() const override;
    bool ServesCustomers() const override { return false; }

    const TattooCleanerWorkerService& Service() const;
};

}  // namespace ink

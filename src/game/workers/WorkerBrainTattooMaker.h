#pragma once

#include "game/workers/WorkerBrainTattooChair.h"

namespace ink {

class TattooMakerWorkerService;

/// A hired tattoo maker. It serves the nearest chair whose seated customer waits, tattoos for a random time between
/// its service's two and gives the customer a perfect tattoo of the design it wished for.
class WorkerBrainTattooMaker final : public WorkerBrainTattooChair {
public:
    enum class State {
        None = 0,
        Waiting = 1,
        Walking = 2,
        Making = 3,
        Leaving = 4,
    };

    WorkerBrainTattooMaker(WorkerNPC& npc, float actionTickDelay, TattooMakerWorkerService& workerService);

    std::string GetStateString() const override;
    State GetState() const { return static_cast<State>(GetPhase()); }
    float makingTime() const { return WorkTime(); }
    float maxMakingTime() const { return MaxWorkTime(); }

private:
    bool Needs(const TattooingChairFurniture& chair) const override;
    bool CanStartAt(const TattooingChairFurniture& chair) const override;
    bool StartsWhereItStands() const override { return true; }
    void BeginJob(TattooingChairFurniture& chair) override;
    void FinishJob(TattooingChairFurniture& chair) override;
    float MinJobTime() const override;
    float MaxJobTime() const override;
    int SpeedUpPrice() const override;
    bool ServesCustomers() const override { return true; }

    const TattooMakerWorkerService& Service() const;
};

}  // namespace ink

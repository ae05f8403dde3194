#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Random.h"
#include "game/workers/IWorkerBrain.h"

namespace ink {

class StoreService;
class TattooingChairFurniture;
class WorkerNPC;
class WorkerService;
enum class DayStateType;

/// What the tattoo maker and the tattoo cleaner share: a worker that looks for the nearest tattoo chair needing it,
/// walks to one of the chair's approach points, works there for a random time with its progress shown above its head,
/// and then looks for the next chair, or walks back to its post when none needs it.
///
/// It goes home when the night comes, when its service stops, or when it is asked to; a worker at a chair finishes
/// the job first. A chair that no longer needs it on arrival, or one it finds no way to, is dropped, and it looks
/// again a little later. A tap while it works offers to finish the job at once for premium currency; while the offer
/// is open only the job's time stands still: the worker keeps its chair and its customer.
class WorkerBrainTattooChair : public IWorkerBrain {
public:
    /// The states of both kinds; the kinds name the work state after their job.
    enum class Phase {
        None = 0,
        Waiting = 1,
        Walking = 2,
        Working = 3,
        Leaving = 4,
    };

    ~WorkerBrainTattooChair() override;

    void Initialize() override;
    void Shutdown() override;
    void Tick() override;
    void ResetTimer() override;
    void StartWantToGoHome() override;
    void BeforeDestroyed() override;
    void Pause() override;
    void Unpause() override;
    bool IsBusy() const override { return false; }
    bool CanLayOff() const override { return _state != Phase::Working; }
    void ElseInteractionWhileWorking() override;

    /// Builds a brain of the kind for a worker of the service, which must be of the kind's own service; null, with an
    /// error in the log, for another.
    template <class Brain, class Service>
    static std::unique_ptr<IWorkerBrain> Build(WorkerNPC& npc, float actionTickDelay, WorkerService& workerService) {
        auto* service = dynamic_cast<Service*>(&workerService);
        if (!service) {
            ReportWrongService(workerService);
            return nullptr;
        }
        return std::make_unique<Brain>(npc, actionTickDelay, *service);
    }

    /// Sets the chair to serve; nothing in the game calls it.
    void SetTargetTattooChair(TattooingChairFurniture* chair);

    Phase GetPhase() const { return _state; }
    TattooingChairFurniture* TargetTattooChair() const { return targetTattooChair.get(); }
    bool ShouldGoHome() const { return shouldGoHome; }
    bool IsPaused() const { return pause; }
    /// Seconds of work done on the job in hand, and the seconds it needs.
    float WorkTime() const { return workTime; }
    float MaxWorkTime() const { return maxWorkTime; }
    /// Whether the speed-up question is open.
    bool IsOfferingSpeedUp() const { return offeringSpeedUp; }

    /// Nearer than this to an approach point, a maker starts at once.
    static constexpr float atApproachPointDistance = 0.1f;
    /// Seconds to turn to the chair before working.
    static constexpr float faceChairTime = 0.3f;
    /// Seconds between action ticks when the provider gives none of any length.
    static constexpr float defaultActionTickDelay = 0.1f;
    /// Seconds before looking again after no way to the chosen chair was found.
    static constexpr float retryWalkDelay = 1;

protected:
    WorkerBrainTattooChair(WorkerNPC& npc, float actionTickDelay, WorkerService& workerService,
                           std::string_view randomStream);

    /// Whether the chair needs this kind of worker, when looking for one.
    virtual bool Needs(const TattooingChairFurniture& chair) const = 0;
    /// Whether the job can start at the chair on arrival.
    virtual bool CanStartAt(const TattooingChairFurniture& chair) const = 0;
    /// A maker already standing at an approach point starts without walking.
    virtual bool StartsWhereItStands() const = 0;
    /// Tells the chair the job begins, and plays the job's clip.
    virtual void BeginJob(TattooingChairFurniture& chair) = 0;
    /// Tells the chair the job is done.
    virtual void FinishJob(TattooingChairFurniture& chair) = 0;
    /// A maker stays at night while a customer sits in a chair or walks to one: nobody else would serve it.
    virtual bool ServesCustomers() const = 0;
    /// The service's seconds for a job, and the premium price that finishes it at once.
    virtual float MinJobTime() const = 0;
    virtual float MaxJobTime() const = 0;
    virtual int SpeedUpPrice() const = 0;

    WorkerNPC& Npc() const { return *_npc; }

    WorkerService* workerService = nullptr;

private:
    static void ReportWrongService(const WorkerService& workerService);
    /// The placed tattoo chairs, in the store's order.
    static std::vector<TattooingChairFurniture*> Chairs();

    void ActionTick();
    /// Asked to go home, and not kept for the night by a customer.
    bool WantsToLeave() const;
    bool StaysForTheNight() const;
    /// The nearest chair that needs this worker, or null.
    TattooingChairFurniture* FindChair() const;
    /// Looks for a chair and starts towards it; false when no chair needs the worker.
    bool LookForChair();
    /// Starts the job at once or a walk to the chair; false when neither could start.
    bool MoveToChair(TattooingChairFurniture& chair);
    /// The arrival: starts the job when the chair still needs it, else drops the chair.
    void StartJob();
    /// Hands the chair its result and, unless told otherwise or asked home, looks for the next chair at once.
    void EndJob(bool lookForNext = true);
    void GiveUpUnreachableChair();
    void WalkBackToPost();
    void DropTarget();
    void AnswerSpeedUp(bool pay);
    void CloseSpeedUpOffer();
    void OnDayStateChanged(DayStateType state);
    void OnServiceDidStopped(StoreService* service);

    Phase _state = Phase::None;
    Ref<WorkerNPC> _npc;
    /// One over the worker's speed; no duration uses it.
    float _delaysMultiplier = 1;
    float _actionTickTimer = 0;  // seconds to the next action tick
    float _actionTickDelay = defaultActionTickDelay;
    bool shouldGoHome = false;
    /// Why it was asked home: the night, or the end of its service.
    bool nightFell = false;
    bool serviceStopped = false;
    Ref<TattooingChairFurniture> targetTattooChair;
    bool pause = false;
    bool offeringSpeedUp = false;
    float workTime = 0;
    float maxWorkTime = 0;
    /// The job times' draws, apart from the rest of the game's.
    Random::Stream random;
};

}  // namespace ink

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "game/interaction/Interactable.h"
#include "game/workers/WorkerState.h"

namespace ink {

class Collider;
class IWorkerBrain;
class Outline;
class SceneObject;
class WalkingClient;
class WorkerModel;
class WorkProgressor;

/// A hired hand. It comes in from the street as a job seeker and waits at its point to be tapped and hired; once its
/// service runs it works through its brain, which gets every frame; it leaves for its home point when its service
/// ends or the night comes, and is removed there or at the day's end.
///
/// A tap on a job seeker opens the hire screen; a tap on a working one asks whether to lay it off, or lets the brain
/// answer; a worker on its way home takes no taps.
class WorkerNPC final : public Interactable {
public:
    void Describe(Fields& fields) override;

    void Setup(const WorkerNPCBaseData& data, std::unique_ptr<IWorkerBrain> brain);
    void StartWork();
    /// Asks the worker to leave: a working one finishes first, through its brain.
    void StartGoHome();
    /// Leaves now for the home point.
    void GoHome();
    /// Its service stopped or ran out.
    void OnServiceStop();
    /// Removes the worker at once, at the day's end.
    void DestroyInstant();

    /// Walks to the point, or the nearest walkable place to it; false when no way is found. On arrival the worker
    /// stands idle and `reached` is called.
    bool StartWalk(Vec3 destination, std::function<void()> reached);
    /// To the waiting point; false when already there or refused.
    bool StartWalkToOriginPoint();
    /// To the point where it stands idle at work; false when already there or refused.
    bool StartWalkToHiredPoint();
    void StopWalk();
    /// Whether the worker takes taps. An untappable worker does not stand in the way of the player's aim either.
    void SetCanInteract(bool value);
    /// Switches the walker, and with it the agent, off and on.
    void DisableWalking();
    void EnableWalking();
    /// Turns the worker to face a point horizontally over `seconds`.
    void TurnTowards(Vec3 target, float seconds);

    void PlayIdleAnimation();
    void PlayInteractionAnimation();
    void PlayCleaningAnimation();
    void PlayMakingTattooAnimation();
    /// Workers say nothing yet.
    void ShowMessage(const std::string& text);
    void SetWorkProgressorActive(bool value);
    void UpdateWorkProgressorValue(float value);
    void ResetActionTimer();
    ink::WorkerService* GetService() const { return _baseData.WorkerService; }
    /// The hire screen's two answers.
    void OnHire();
    void OnCancelHire();

    WorkerState State() const { return state; }
    float WorkSpeed() const { return _baseData.WorkSpeed; }
    const WorkerNPCBaseData& BaseData() const { return _baseData; }
    IWorkerBrain* Brain() const { return _brain.get(); }
    WalkingClient* Walker() const { return _walkingClient.get(); }
    /// Display aids.
    std::string brainState() const;
    std::string service() const;

    // The Interactable contract.
    void OnInteractionAction(InteractionSystem& sourceContext) override;
    ActionData* GetDefaultAction(InteractionSystem& sourceContext) override;
    bool CanBeInteracted(InteractionSystem& sourceContext) override;

    /// The worker set off for home.
    Event<WorkerNPC*> WorkerStartedGoHome;
    /// The worker reached home, or was removed.
    Event<WorkerNPC*> WorkerWentHome;
    /// The worker started working.
    Event<WorkerNPC*> WorkerWasHired;

    /// Nearer than this to a point counts as standing on it.
    static constexpr float atPointDistance = 0.01f;
    /// Seconds to turn to a point's heading on arrival.
    static constexpr float arriveTurnTime = 0.3f;

protected:
    void ShowOutlineImpl(bool flag) override;
    void Update() override;
    bool KeepsStepping() const override { return true; }
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool WalkToPoint(Transform* point);
    void AskLayOff(InteractionSystem& sourceContext);
    void OpenHireScreen(InteractionSystem& sourceContext);
    void CloseHireScreenOnLeave(WorkerNPC* worker);

    Ref<WalkingClient> _walkingClient;
    Ref<WorkerModel> _workerModel;
    Ref<Outline> _outlineFast;
    Ref<SceneObject> _availableToHireObject;
    Ref<WorkProgressor> _workProgressor;
    Ref<Collider> _tapCollider;  // on the tap layer; off while the worker takes no taps
    WorkerNPCBaseData _baseData;
    std::unique_ptr<IWorkerBrain> _brain;
    WorkerState state = WorkerState::LookingForJob;
    bool hireScreenOpen = false;
    bool wentHomeRaised = false;
};

}  // namespace ink

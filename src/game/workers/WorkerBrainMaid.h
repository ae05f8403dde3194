#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Random.h"
#include "game/workers/IWorkerBrain.h"

namespace ink {

class HotelRoom;
class StoreService;
class WorkerNPC;
class WorkerService;
enum class DayStateType;

/// A hired maid. She looks for the nearest hotel room that is dirty, open, free of guests and of the player and that
/// no other maid cleans; while she cleans one, for a random half minute to a minute, its entrance stays shut and
/// shows the time left, and she stands inside by the bed. Then the room is clean, she walks out to the corridor and
/// looks for the next room, or goes back to her post when none needs her.
///
/// She does not walk to a room she has picked yet: the move towards it does nothing, and nothing starts a cleaning
/// but a call to TryStartCleaningHotelRoom on the room set as her target. She goes home when the night comes, when
/// her service stops, or when she is asked to; a maid at work finishes the room first.
class WorkerBrainMaid final : public IWorkerBrain {
public:
    enum class State {
        None = 0,
        Waiting = 1,
        Walking = 2,
        Cleaning = 3,
        Leaving = 4,
    };

    WorkerBrainMaid(WorkerNPC& npc, float actionTickDelay, WorkerService& workerService);
    ~WorkerBrainMaid() override;

    // The brain's contract.
    void Initialize() override;
    void Shutdown() override;
    void Tick() override;
    void ResetTimer() override;
    void StartWantToGoHome() override;
    void BeforeDestroyed() override;
    void Pause() override;
    void Unpause() override;
    std::string GetStateString() const override;
    bool IsBusy() const override { return false; }
    bool CanLayOff() const override { return true; }
    void ElseInteractionWhileWorking() override {}

    /// Picks the nearest room that needs a maid as the target and starts towards it.
    void TryFindRoomToCleaningAndStartWalkThere();
    /// The move towards the target room: it only checks that there is one, and never starts a walk.
    bool StartMoveToNewTargetRoom();
    /// Sets the room to clean; nothing in the game calls it.
    void SetTargetRoom(HotelRoom* room);
    /// Begins cleaning the target room, or refuses when a guest or the player is inside or the room is clean;
    /// nothing in the game calls it.
    void TryStartCleaningHotelRoom();
    /// The room is clean: when the time is up, when it was cleaned at once, or before the maid is removed.
    void EndCleaning();
    /// Walks out of the room to the corridor, and looks for the next room there.
    void LeaveCleanedRoom(HotelRoom* room);

    State GetState() const { return _state; }
    HotelRoom* TargetHotelRoom() const { return targetHotelRoom.get(); }
    /// Game time since the boot at which the cleaning in hand ends.
    float EndCleaningTime() const { return endCleaningTime; }
    bool ShouldGoHome() const { return shouldGoHome; }
    bool IsPaused() const { return pause; }

    /// Seconds of game time a cleaning takes, drawn evenly between the two; the worker's speed does not change it.
    static constexpr float minCleaningTime = 30;
    static constexpr float maxCleaningTime = 60;

private:
    void ActionStep();
    void WalkBackToPost();
    /// Out in the corridor: look for the next room there, unless going home.
    void OnLeftRoom();
    void OnDayStateChanged(DayStateType state);
    void OnServiceDidStopped(StoreService* service);
    void OnRoomCleanedByInstantService();
    void Refuse(const std::string& message);

    State _state = State::None;
    Ref<WorkerNPC> _npc;
    /// One over the worker's speed; no duration uses it.
    float _delaysMultiplier = 1;
    float _actionTickTimer = 0;  // seconds to the next action step
    float _actionTickDelay = 0.1f;
    WorkerService* workerService = nullptr;
    bool shouldGoHome = false;
    Ref<HotelRoom> targetHotelRoom;
    float endCleaningTime = 0;
    bool pause = false;
    /// Kept with the brain's state, but nothing reads it.
    bool resetTargetRoom = false;
    /// Engine time before which she does not look for a way to her post again.
    double nextWalkToPostTry = 0;
    static constexpr float retryWalkDelay = 1;  // seconds
    /// The cleaning times' draws, apart from the rest of the game's.
    Random::Stream random{"workers.maid"};
};

}  // namespace ink

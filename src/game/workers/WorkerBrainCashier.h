#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/workers/IWorkerBrain.h"

namespace ink {

class Checkout;
class StoreService;
class WorkerNPC;
class WorkerService;
enum class DayStateType;

/// A hired cashier. It walks to the shop's first checkout, takes it over once nobody sits there, scans the waiting
/// customer's items one a tick and, a short pause after the last, takes the money at exactly the amount due.
///
/// A walk that is refused (the floor is not walkable yet, or the way is blocked) leaves it waiting, and it tries
/// again on the next tick. The payment step begins only when the counter holds nothing more to scan, so an item that
/// has not yet settled on the counter is never left out of the bill.
class WorkerBrainCashier final : public IWorkerBrain {
public:
    enum class State {
        WalkingToCheckout = 0,
        WaitingForClient = 1,
        ScanningItems = 2,
        CollectingPayment = 3,
        Leaving = 4,
        Waiting = 5,
    };

    WorkerBrainCashier(WorkerNPC& npc, float actionTickDelay, float collectPaymentActionDelay,
                       WorkerService& workerService);
    ~WorkerBrainCashier() override;

    void Initialize() override;
    void Shutdown() override;
    void Tick() override;
    void ResetTimer() override;
    void StartWantToGoHome() override;
    void BeforeDestroyed() override;
    void Pause() override;
    void Unpause() override;
    std::string GetStateString() const override;
    bool IsBusy() const override { return isBusy; }
    bool CanLayOff() const override { return true; }
    void ElseInteractionWhileWorking() override {}

    State GetState() const { return _state; }
    Checkout* GetCheckout() const { return _checkout.get(); }

private:
    void ActionTick();
    void StartWalkingToCheckout();
    void OnReachedCheckout();
    void TakeOverCheckout();
    void ReleaseCheckout();
    void BeginPayment();
    void OnDayStateChanged(DayStateType state);
    void OnServiceDidStopped(StoreService* service);

    State _state = State::Waiting;
    Ref<Checkout> _checkout;
    Ref<WorkerNPC> _npc;
    float _delaysMultiplier = 1;
    float _actionTickTimer = 0;  // seconds to the next action tick
    float _actionTickDelay = 0.1f;
    float _collectPaymentActionDelay = 2.0f;
    WorkerService* workerService = nullptr;
    bool shouldGoHome = false;
    /// Night sent it home: no new customer comes, so it serves those already queued first.
    bool nightFell = false;
    bool waitForFreeCheckout = false;
    bool pause = false;
    bool isBusy = false;
    bool subscribed = false;
};

}  // namespace ink

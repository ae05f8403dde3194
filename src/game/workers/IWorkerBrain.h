#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace ink {

/// What a worker does at work. The worker itself decides nothing: it walks, plays clips and answers taps, and hands
/// every frame of its working time to its brain, which its service's provider built for it. A brain may hold
/// subscriptions, which end with it.
class IWorkerBrain : public Trackable {
public:
    /// The worker starts working: set up and listen to what the brain needs.
    virtual void Initialize() = 0;
    /// The worker goes home or is removed: let go of everything the brain holds.
    virtual void Shutdown() = 0;
    /// One frame of work.
    virtual void Tick() = 0;
    /// Restarts the action timer.
    virtual void ResetTimer() = 0;
    /// Finish what is in hand, then send the worker home (WorkerNPC::GoHome).
    virtual void StartWantToGoHome() = 0;
    /// The last call before the worker is removed at the day's end.
    virtual void BeforeDestroyed() = 0;
    /// The lay-off question is open: stop acting.
    virtual void Pause() = 0;
    virtual void Unpause() = 0;
    /// The state's name, for display.
    virtual std::string GetStateString() const = 0;
    /// The worker must not be tapped now.
    virtual bool IsBusy() const = 0;
    /// A tap on the working worker asks whether to lay it off.
    virtual bool CanLayOff() const = 0;
    /// The brain's own answer to a tap when no lay-off is offered.
    virtual void ElseInteractionWhileWorking() = 0;
};

}  // namespace ink

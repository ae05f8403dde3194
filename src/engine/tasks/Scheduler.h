#pragma once

#include <memory>
#include <vector>

#include "engine/tasks/Routine.h"

namespace ink {

/// One started routine: what it waits for and which of its nested routines goes on when that comes.
struct RoutineState {
    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState() {
        if (root) root.destroy();  // with it go the nested routines it awaits
    }

    bool IsRunning() const { return !finished && !stopped && owner.IsAlive(); }

    Lifetime owner;
    const Trackable* ownerPointer = nullptr;  // for reports, while `owner` lives
    Routine::Handle root;
    std::coroutine_handle<> current;  // the innermost routine, which waits
    int64_t waitFrame = 0;
    double gameReady = 0;
    double realReady = 0;
    std::function<bool()> condition;
    bool stopped = false;
    bool finished = false;
};

/// Runs the routines of a world: each starts at once and goes on, once a frame between Update and LateUpdate, when
/// what it waits for has come. Engine code only.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    RoutineHandle Start(const Trackable& owner, Routine routine);
    void Step();

private:
    static bool IsReady(RoutineState& routine);
    static void Resume(RoutineState& routine);

    std::vector<std::shared_ptr<RoutineState>> routines;
};

}  // namespace ink

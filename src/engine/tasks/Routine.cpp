/*
 * Runs coroutines as tasks of a frame loop. Start hands the root coroutine to a RoutineState and
 * runs it to its first wait; each Step resumes those whose wait is over. Awaiting a nested routine
 * shares that state and enters it directly, and its end returns directly to the caller, so the
 * scheduler needs to resume only `current`, the innermost one.
 */
#include "engine/tasks/Routine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tasks/Scheduler.h"

namespace ink {

namespace {

/// Keeps rounding from costing a wait one more frame.
constexpr double timeTolerance = 1e-6;

}  // namespace

// The finished coroutine stays suspended, so await_resume can still read its failure. A root has
// no caller, and the no-op handle returns control to Scheduler::Resume.
std::coroutine_handle<> Routine::promise_type::ResumeCaller::await_suspend(Handle finished) noexcept {
    const std::coroutine_handle<> caller = finished.promise().caller;
    return caller ? caller : std::noop_coroutine();
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) {
    // Passed down before the nested routine runs, because a Wait inside it reaches the scheduler's
    // state through its own promise.
    handle.promise().state = caller.promise().state;
    handle.promise().caller = caller;
    return handle;  // runs the nested routine at once, up to its first wait
}

void Routine::await_resume() const {
    // Rethrows inside the caller, which may catch it; uncaught, it climbs to the root, where
    // Resume reports it.
    if (handle && handle.promise().failure) std::rethrow_exception(handle.promise().failure);
}

bool RoutineHandle::IsRunning() const {
    const auto routine = state.lock();
    return routine && routine->IsRunning();
}

void RoutineHandle::Stop() const {
    // Only marks the state. The frame is destroyed later, so a routine may stop itself.
    if (const auto routine = state.lock()) routine->stopped = true;
}

void Wait::await_suspend(Routine::Handle routine) {
    RoutineState& waiting = *routine.promise().state;
    waiting.current = routine;
    waiting.waitFrame = Time::Frame();
    // Unused limits are simply due now: Seconds(2) at game time 10 sets gameReady to 12 and
    // realReady to the present.
    waiting.gameReady = Time::Now() + gameSeconds;
    waiting.realReady = Time::Real() + realSeconds;
    waiting.condition = condition;
}

Wait NextFrame() {
    return {};
}

Wait Seconds(float seconds) {
    return {.gameSeconds = seconds};
}

Wait RealSeconds(float seconds) {
    return {.realSeconds = seconds};
}

Wait Until(std::function<bool()> condition) {
    return {.condition = std::move(condition)};
}

Wait WhenAll(std::vector<RoutineHandle> routines) {
    return Until([routines = std::move(routines)] {
        // A handle whose state is gone counts as ended, and an empty list is done at once.
        return std::none_of(routines.begin(), routines.end(), [](const auto& routine) { return routine.IsRunning(); });
    });
}

RoutineHandle StartTask(const Trackable& owner, Routine routine) {
    return Service<Scheduler>().Start(owner, std::move(routine));
}

Scheduler::~Scheduler() {
    // A routine's locals may start routines as they go; those are dropped with the rest.
    auto dropped = std::move(routines);
    dropped.clear();
}

RoutineHandle Scheduler::Start(const Trackable& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->owner = owner.GetLifetime();
    state->ownerPointer = &owner;
    // Takes the frame from the Routine, whose destructor then finds nothing; from here
    // RoutineState destroys it.
    state->root = std::exchange(routine.handle, {});
    if (!state->root) return {};
    state->root.promise().state = state.get();
    state->current = state->root;
    routines.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void Scheduler::Step() {
    // Routines started meanwhile have run up to their first wait already.
    for (size_t i = 0, count = routines.size(); i < count; ++i) {
        // A copy, because the resumed routine may start others and make `routines` reallocate.
        const std::shared_ptr<RoutineState> routine = routines[i];
        if (routine->IsRunning() && IsReady(*routine)) Resume(*routine);
    }
    // Holds ended states until `routines` is compact again, since destroying their locals may call
    // Start, which adds to it.
    std::vector<std::shared_ptr<RoutineState>> ended;
    for (auto& routine : routines) {
        if (!routine->IsRunning()) ended.push_back(std::move(routine));
    }
    std::erase(routines, nullptr);
    ended.clear();  // their frames go now, when no routine runs
}

bool Scheduler::IsReady(RoutineState& routine) {
    // A wait begun in frame 7 goes on in frame 8 at the earliest.
    if (Time::Frame() <= routine.waitFrame) return false;
    if (Time::Now() + timeTolerance < routine.gameReady) return false;
    if (Time::Real() + timeTolerance < routine.realReady) return false;
    if (!routine.condition) return true;
    bool ready = false;
    // Cleared only after the condition returns, so one that throws counts as failed and stops its
    // routine.
    bool failed = true;
    Guarded(routine.owner.IsAlive() ? routine.ownerPointer : nullptr, [&] {
        ready = routine.condition();
        failed = false;
    });
    if (failed) routine.stopped = true;
    return ready && !failed;
}

void Scheduler::Resume(RoutineState& routine) {
    // Frees the old condition's captures; the next wait sets its own.
    routine.condition = nullptr;
    routine.current.resume();
    if (!routine.root.done()) return;
    routine.finished = true;
    if (const std::exception_ptr failure = routine.root.promise().failure) {
        // The owner may have died while the routine ran, and its pointer must not be used then.
        const Trackable* culprit = routine.owner.IsAlive() ? routine.ownerPointer : nullptr;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& exception) {
            ReportFault(culprit, exception);
        } catch (...) {
            ReportFault(culprit, std::runtime_error("a routine threw something that is no exception"));
        }
    }
}

}  // namespace ink

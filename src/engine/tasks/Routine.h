#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace ink {

struct RoutineState;

/// A coroutine that the engine resumes between Update and LateUpdate. It does nothing until it is started or awaited.
///
///     Routine Blink(int times) {
///         for (int i = 0; i < times; ++i) {
///             co_await Seconds(0.5f);
///             co_await Flash();  // another routine, run to its end
///         }
///     }
///
/// Take arguments by value (objects as Ref) and do not make a routine of a capturing lambda: both references and
/// captures would be gone after the first wait. A lambda written inside a co_await, such as the condition of Until,
/// may capture only plain values and pointers: the compiler destroys the captures of such a lambda one time too many.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct ResumeCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        };

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ResumeCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        RoutineState* state = nullptr;
        std::coroutine_handle<> caller;
        std::exception_ptr failure;
    };

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    ~Routine();

    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(Handle caller);
    void await_resume() const;

private:
    friend class Scheduler;

    explicit Routine(Handle coroutine) : handle(coroutine) {}

    Handle handle;
};

/// Refers to a started routine. Dropping it leaves the routine running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> routine) : state(std::move(routine)) {}

    bool IsRunning() const;
    /// A routine that stops itself runs on to its next wait.
    void Stop() const;

private:
    std::weak_ptr<RoutineState> state;
};

/// What a routine waits for. Make one with the functions below.
struct [[nodiscard]] Wait {
    double gameSeconds = 0;
    double realSeconds = 0;
    std::function<bool()> condition;

    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle routine);
    void await_resume() const {}
};

Wait NextFrame();
/// Game time. It resumes in a later frame, also for 0.
Wait Seconds(float seconds);
/// Unscaled time, which runs on while game time stands still.
Wait RealSeconds(float seconds);
/// Goes on at once when the condition holds, and otherwise asks it once a frame.
Wait Until(std::function<bool()> condition);
/// Waits for routines that were started side by side.
Wait WhenAll(std::vector<RoutineHandle> routines);

/// Starts a routine that ends only with its owner: for owners that are no components, and for waits that must go on
/// while an object is inactive.
RoutineHandle StartTask(const Trackable& owner, Routine routine);

}  // namespace ink

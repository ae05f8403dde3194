/*
 * Switches a component and its Update step on or off through the SceneGraph, and starts its
 * routines on the Scheduler, keeping their handles so that they can be stopped together.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneGraph.h"
#include "engine/scene/World.h"
#include "engine/tasks/Scheduler.h"

namespace ink {

namespace {

// Takes `action` by value, so that the coroutine owns it after the caller has returned.
Routine CallAfter(float seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    action();
}

}  // namespace

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!owner || !owner->IsActive() || !created) return;
    SceneGraph& graph = Service<SceneGraph>();
    if (value && !live) {
        graph.Enable(*this);
    } else if (!value && live) {
        graph.Disable(*this, false);
    }
}

void Component::SetUpdating(bool value) {
    wantsStep[1] = value;
    if (value && live) Service<SceneGraph>().List(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner || !owner->IsActive()) return {};
    std::erase_if(routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    return routines.emplace_back(Service<Scheduler>().Start(*this, std::move(routine)));
}

RoutineHandle Component::After(float seconds, std::function<void()> action) {
    return StartRoutine(CallAfter(seconds, std::move(action)));
}

void Component::StopAllRoutines() {
    // The list is emptied first, so a Stop that leads back here cannot disturb the loop.
    for (const RoutineHandle& handle : std::exchange(routines, {})) handle.Stop();
}

}  // namespace ink

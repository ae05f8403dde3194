/*
 * Waits out the frames in a routine bound to the owner. A count below 1 becomes 1, so the action
 * never runs inside Defer itself.
 */
#include "providers/Deferred.h"

#include "engine/tasks/Routine.h"

namespace ink {

namespace {

Routine CallLater(int frames, std::function<void()> action) {
    for (int frame = 0; frame < frames; ++frame) co_await NextFrame();
    action();
}

}  // namespace

void Defer(const Trackable& owner, int frames, std::function<void()> action) {
    StartTask(owner, CallLater(frames < 1 ? 1 : frames, std::move(action)));
}

}  // namespace ink

/*
 * Reads the world's FrameClock for game code, with fixed answers when no world exists, and lets it
 * set the time scale.
 */
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FrameClock.h"
#include "engine/scene/World.h"

namespace ink::Time {

namespace {

/// The clocks of no world at all stand still.
const FrameClock* Clock() {
    return World::Exists() ? &Service<FrameClock>() : nullptr;
}

}  // namespace

float Delta() {
    const FrameClock* clock = Clock();
    if (!clock) return 0;
    return clock->inPhysicsStep ? fixedDelta : clock->delta;
}

double Now() {
    const FrameClock* clock = Clock();
    return clock ? clock->now : 0;
}

double Real() {
    const FrameClock* clock = Clock();
    return clock ? clock->real : 0;
}

int64_t Frame() {
    const FrameClock* clock = Clock();
    return clock ? clock->frame : 0;
}

float Scale() {
    // The scale last set, which the current frame's delta may not reflect yet.
    const FrameClock* clock = Clock();
    return clock ? clock->nextScale : 1;
}

void SetScale(float scale) {
    // NaN is refused here because clamp would let it through; other values are held to 0 to 10, so
    // 50 becomes 10.
    if (!World::Exists() || std::isnan(scale)) return;
    Service<FrameClock>().nextScale = std::clamp(scale, 0.0f, 10.0f);
}

std::chrono::system_clock::time_point WallClock() {
    if (!World::Exists()) return std::chrono::system_clock::now();
    // The settings supply this clock, so a world can run on a date of its own.
    return World::Current().Settings().wallClock();
}

}  // namespace ink::Time

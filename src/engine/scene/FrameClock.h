#pragma once

#include <cstdint>

#include "engine/scene/Time.h"

namespace ink {

/// The clocks behind Time, kept by the world. Engine code only.
struct FrameClock {
    /// Starts a frame: the scale set meanwhile applies from here on.
    void BeginFrame() {
        ++frame;
        scale = nextScale;
        delta = Time::realDelta * scale;
        now += delta;
        real += Time::realDelta;
    }

    int64_t frame = 0;
    double now = 0;   // seconds of game time
    double real = 0;  // seconds of real time while focused
    float delta = Time::realDelta;
    float scale = 1;
    float nextScale = 1;
    double physicsDebt = 0;      // game time that the physics steps have yet to cover
    bool inPhysicsStep = false;  // Delta gives the fixed step meanwhile
};

}  // namespace ink

#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/Math.h"

/// The current world's random numbers. One seed gives one sequence, on every machine.
namespace ink::Random {

/// From 0 to 1.
float Value();
/// From `min` up to but without `max`; `min` when the range is empty.
int Range(int min, int max);
float Range(float min, float max);
Vec3 InsideUnitSphere();
Vec3 OnUnitSphere();

/// Draws of their own, for a part of the game that should not shift everyone else's by drawing, as a helper that
/// comes and goes during play would. Seeded from the world's seed and the stream's name, so a run still repeats.
class Stream {
public:
    explicit Stream(std::string_view name);
    /// From 0 to 1, and the ranges, as the functions above.
    float Value();
    int Range(int min, int max);
    float Range(float min, float max);

private:
    uint32_t Next();

    uint64_t state = 0;
};

}  // namespace ink::Random

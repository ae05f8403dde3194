#pragma once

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

}  // namespace ink::Random

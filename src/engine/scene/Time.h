#pragma once

#include <chrono>
#include <cstdint>

/// The current world's clocks. All durations are seconds.
namespace ink::Time {

/// Real time of one frame. It never varies: a slow machine runs several frames for each picture.
inline constexpr float realDelta = 1.0f / 60.0f;
/// Game time of one physics step.
inline constexpr float fixedDelta = 0.02f;

/// Game time of this frame: realDelta times the scale. In FixedUpdate and the physics phase it is fixedDelta.
float Delta();
/// Game time since the boot.
double Now();
/// Unscaled time since the boot, without the time spent unfocused.
double Real();
/// The number of frames begun.
int64_t Frame();

float Scale();
/// From the next frame on. 0 stops game time while frames, input and real time go on.
void SetScale(float scale);

/// The date and time outside the game.
std::chrono::system_clock::time_point WallClock();

}  // namespace ink::Time

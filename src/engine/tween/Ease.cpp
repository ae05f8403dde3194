/*
 * Maps a share of time to a share of change by picking a family's "In" curve and using it as it
 * is, mirrored, or as two half-size copies.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace ink {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Each family is given by its "In" form; the other two are reflections of it.

float Sine(float t) {
    return 1 - std::cos(t * pi / 2);
}

float Quad(float t) {
    return t * t;
}

float Cubic(float t) {
    return t * t * t;
}

float Back(float t) {
    constexpr float pull = 1.7f;  // overshoots by a tenth
    return t * t * (t + pull * (t - 1));
}

float Elastic(float t) {
    // The odd quarter makes the last swing end on its peak, so the curve reaches 1 at t = 1.
    constexpr float swings = 3.25f;
    return std::pow(t, 6.0f) * std::sin(t * swings * 2 * pi);
}

float Bounce(float t) {
    constexpr float hops = 3.5f;
    return t * t * std::abs(std::sin(t * t * hops * pi));
}

}  // namespace

float Eased(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;

    constexpr float (*families[])(float) = {Sine, Quad, Cubic, Back, Elastic, Bounce};
    // The order of Ease must match the table in threes: OutCubic gives 7, where 7 / 3 = 2 is Cubic
    // and 7 % 3 = 1 its Out form.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto in = families[index / 3];
    if (index % 3 == 0) return in(t);
    if (index % 3 == 1) return 1 - in(1 - t);
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace ink

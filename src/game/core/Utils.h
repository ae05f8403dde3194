#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Random.h"

namespace ink {
class Camera;
class Transform;
}  // namespace ink

/// Small computations that several features share.
namespace ink::Utils {

Camera* GetMainCamera();
/// The pointer in pixels, with the absolute z of the main camera's position as its depth.
Vec3 GetMousePos();
Vec3 GetMouseWorldPos();
Ray GetMouseRay();
/// Whether the pointer is on any part of the interface that keeps taps from the world.
bool IsInputOverUI();
/// The same for a point of the screen (pixels from the bottom left), such as a finger's.
bool IsInputOverUI(Vec2 pointer);

/// Seconds of the day on a 12-hour clock: "00:30 AM", "12:00 PM", "01:00 PM".
std::string GetHourTime(float seconds);
/// A duration in a format such as "hh\\:mm": runs of d, h, m and s give that unit with at least as many digits, and a
/// backslash makes the next character literal, and so do quotes the text between them.
std::string GetTimeStringFromSeconds(int seconds, std::string_view format);
/// Minutes and seconds: "1:10".
std::string FormatTime(float time);

float NormalizeValue(float valueToNormalize, float valueMax, float valueMin);
/// The angle wrapped into [-180, 180).
float GetEuler360Rotation(float rotationInEuler);

/// `rarity` is a chance in percent, to which each point of luck adds 0.05.
bool HandleRngDraw(float rarity, int luck);
/// From `min` to `max`, both included.
int RandomValue(int min, int max);

template <class T>
void ShuffleList(std::vector<T>& list) {
    for (int n = static_cast<int>(list.size()); n > 1; --n) std::swap(list[Random::Range(0, n)], list[n - 1]);
}

/// Destroys every child, at the end of the frame.
void CleanChildrens(const Transform& parent);

}  // namespace ink::Utils

namespace ink {

/// One value in a field of its own, so that design data can hold a list of lists.
template <class T>
struct Wrapper {
    T Value{};

    template <class Fields>
    void Describe(Fields& fields) {
        fields("Value", Value);
    }
};

}  // namespace ink

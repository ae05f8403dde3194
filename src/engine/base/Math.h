#pragma once

// Space is left-handed: x right, y up, z forward. Angles are degrees. Screen y points up.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ink {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 worldRight{1, 0, 0};
inline constexpr Vec3 worldUp{0, 1, 0};
inline constexpr Vec3 worldForward{0, 0, 1};
inline constexpr Quat noRotation{1, 0, 0, 0};

/// The rotation that applies roll (z), then pitch (x, positive looks down), then yaw (y, positive turns right).
Quat FromEuler(Vec3 degrees);
/// The inverse of FromEuler, each angle in [0, 360).
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// The rotation whose forward is `forward`; no rotation when that has no length.
Quat LookRotation(Vec3 forward, Vec3 up = worldUp);
/// Normalised linear interpolation by the shorter way, with `t` clamped to 0..1.
Quat Nlerp(Quat from, Quat to, float t);

/// The unit vector, or zero for a vector no longer than 0.00001.
Vec3 Normalized(Vec3 vector);
Vec2 Normalized(Vec2 vector);
inline float Distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}
/// 0 to 180; 0 when either direction has no length.
float AngleBetween(Vec3 a, Vec3 b);
/// The shortest turn from one angle to another, in [-180, 180).
float DeltaAngle(float from, float to);

inline float Clamp01(float value) {
    return glm::clamp(value, 0.0f, 1.0f);
}
/// Linear interpolation with `t` clamped to 0..1.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * Clamp01(t);
}

/// Rounds to a number of decimals, ties to even.
float RoundTo(float value, int decimals);
/// Rounds ties to even. Values outside the range of int saturate, and NaN gives 0.
int RoundToInt(float value);

struct Ray {
    Vec3 origin{0};
    Vec3 direction = worldForward;

    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// A box along the axes.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  // half the size

    static Bounds FromCorners(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    bool Contains(Vec3 point) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    /// The smallest box along the axes that holds this one after the transformation.
    Bounds Transformed(const Mat4& matrix) const;
};

struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x < max.x && point.y < max.y;
    }
};

}  // namespace ink

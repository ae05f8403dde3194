/*
 * Rotations, angles, rounding and boxes for the left-handed space of the header. Angles come in
 * and go out as degrees and are turned into radians only around the glm calls. The rotation
 * helpers rely on Normalized giving exactly zero for a vector too short to have a direction, and
 * test for that before they divide or build axes.
 */
#include "engine/base/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ink {

namespace {

constexpr float tinyLength = 0.00001f;

/// An angle in degrees, brought into [0, 360).
float Wrapped(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // Adding 360 to a tiny negative angle can round to 360 itself, which lies outside the range.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat FromEuler(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    const Quat roll = glm::angleAxis(radians.z, worldForward);
    const Quat pitch = glm::angleAxis(radians.x, worldRight);
    const Quat yaw = glm::angleAxis(radians.y, worldUp);
    // The rightmost factor acts first, so roll comes before pitch and yaw. ToEuler depends on this
    // order.
    return yaw * pitch * roll;
}

// Gives one of several triples for the same rotation. Pitch is found between -90 and 90 before
// wrapping, so (120, 0, 0) comes back as about (60, 180, 180).
Vec3 ToEuler(Quat rotation) {
    const Vec3 forward = rotation * worldForward;
    const Vec3 right = rotation * worldRight;
    const Vec3 up = rotation * worldUp;
    const float pitch = std::atan2(-forward.y, std::hypot(forward.x, forward.z));  // exact near ±90, unlike asin
    float yaw = 0;
    float roll = 0;
    if (std::abs(forward.y) < 0.99999f) {
        yaw = std::atan2(forward.x, forward.z);
        // Both heights carry the same factor, the cosine of the pitch, which cancels here but
        // nears zero when looking straight up or down.
        roll = std::atan2(right.y, up.y);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis: all of it goes to yaw.
        yaw = std::atan2(-right.z, right.x);
    }
    return {Wrapped(glm::degrees(pitch)), Wrapped(glm::degrees(yaw)), Wrapped(glm::degrees(roll))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Normalized(axis);
    if (unit == Vec3{0}) return noRotation;
    return glm::angleAxis(glm::radians(degrees), unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3{0}) return noRotation;
    Vec3 x = Normalized(glm::cross(up, z));
    if (x == Vec3{0}) {
        // Looking along `up`: any right-hand axis will do, so take the one nearest to the world's.
        x = Normalized(glm::cross(std::abs(z.y) < 0.9f ? worldUp : worldForward, z));
    }
    // z and x are perpendicular unit vectors, so y needs no normalising.
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3{x, y, z}));
}

Quat Nlerp(Quat from, Quat to, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would take the long way round.
    if (glm::dot(from, to) < 0) to = -to;
    const float k = Clamp01(t);
    return glm::normalize(from * (1 - k) + to * k);
}

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > tinyLength ? vector / length : Vec3{0};
}

Vec2 Normalized(Vec2 vector) {
    const float length = glm::length(vector);
    return length > tinyLength ? vector / length : Vec2{0};
}

float AngleBetween(Vec3 a, Vec3 b) {
    const Vec3 na = Normalized(a);
    const Vec3 nb = Normalized(b);
    if (na == Vec3{0} || nb == Vec3{0}) return 0;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(na, nb), -1.0f, 1.0f)));
}

// From 350 to 10 the difference is -340, which becomes 20. A half turn comes out as -180.
float DeltaAngle(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta < -180.0f) delta += 360.0f;
    if (delta >= 180.0f) delta -= 360.0f;
    return delta;
}

float RoundTo(float value, int decimals) {
    if (!std::isfinite(value) || value == 0) return value;
    // Rounds the decimal that the float stands for, its shortest seven digits, as a person would: 2.675f is a hair
    // below 2.675 in binary, yet it rounds to 2.68.
    const int exponent = static_cast<int>(std::floor(std::log10(std::abs(static_cast<double>(value)))));
    // For 2.675f and two decimals: digits is 2675000, shift -4 and divisor 10000, so kept is 267
    // and rest 5000. That is a tie on an odd number, so kept becomes 268 and the result 2.68.
    auto digits = static_cast<int64_t>(std::llround(static_cast<double>(value) * std::pow(10.0, 6 - exponent)));
    int shift = exponent - 6 + decimals;  // digits × 10^shift is the value in units of the last decimal kept
    if (shift >= 0) return static_cast<float>(static_cast<double>(digits) * std::pow(10.0, shift - decimals));
    // The divisor would overflow int64_t from 10^19 on, and such a value is far below half a unit
    // anyway. The product keeps the sign of zero.
    if (shift < -18) return 0.0f * value;
    int64_t divisor = 1;
    for (; shift < 0; ++shift) divisor *= 10;
    int64_t kept = digits / divisor;
    const int64_t rest = std::abs(digits % divisor);
    if (rest * 2 > divisor || (rest * 2 == divisor && kept % 2 != 0)) kept += digits < 0 ? -1 : 1;
    return static_cast<float>(static_cast<double>(kept) / std::pow(10.0, decimals));
}

int RoundToInt(float value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(static_cast<double>(value));
    // The limits are compared as doubles, which hold them exactly; casting a value beyond them to
    // int would be undefined.
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

bool Bounds::Contains(Vec3 point) const {
    const Vec3 offset = glm::abs(point - center);
    return offset.x <= extents.x && offset.y <= extents.y && offset.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    // Boxes that only touch count as intersecting: centres 3 apart with extents 1 and 2 leave a
    // gap of 0.
    const Vec3 gap = glm::abs(center - other.center) - (extents + other.extents);
    return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}

// A default Bounds is a point at the origin, which stays inside as the box grows. Start from the
// first point instead.
void Bounds::Encapsulate(Vec3 point) {
    *this = FromCorners(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    const glm::mat3 linear{matrix};
    Vec3 reach{0};
    // Absolute values add up the furthest reach of any corner: a cube with extents 1, turned 45
    // degrees about y, reaches about 1.414 along x and z. Transforming the result again can
    // therefore grow it further.
    for (int column = 0; column < 3; ++column) reach += glm::abs(linear[column]) * extents[column];
    return {Vec3{matrix * Vec4{center, 1}}, reach};
}

}  // namespace ink

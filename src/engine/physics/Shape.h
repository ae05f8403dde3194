#pragma once

#include <optional>

#include "engine/base/Math.h"

namespace ink {

/// Every collision shape, in world space: all points within `radius` of a turned box. A box has no radius, a sphere
/// has no extents, and a capsule has extents along its y axis only.
struct Shape {
    Vec3 center{0};
    Quat rotation = noRotation;
    Vec3 extents{0};  // half the size of the inner box
    float radius = 0;

    bool IsBox() const { return radius == 0; }
    /// Scaled down to nothing: a box without volume. Queries, triggers and bodies pass it by.
    bool IsEmpty() const;
    /// The smallest box along the axes that holds it.
    Bounds Enclosure() const;
    /// The signed distance of a point from the surface, negative inside.
    float Distance(Vec3 point) const;
    /// The direction out of the surface nearest to the point.
    Vec3 NormalAt(Vec3 point) const;

    friend bool operator==(const Shape&, const Shape&) = default;
};

/// A length and the direction out of a surface.
struct SurfaceOffset {
    float distance = 0;
    Vec3 normal = worldUp;
};

/// Where a ray of unit direction enters the shape within `length`. Nothing when it starts inside.
std::optional<SurfaceOffset> Intersect(const Ray& ray, float length, const Shape& shape);

/// The gap between a sphere or capsule and any shape, negative when they overlap. The normal leads out of `other`.
SurfaceOffset Gap(const Shape& round, const Shape& other);

/// Shapes that merely lie flush against each other do not overlap.
bool Overlap(const Shape& a, const Shape& b);

}  // namespace ink

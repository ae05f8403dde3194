#pragma once

#include <optional>

#include "engine/base/Math.h"

namespace ink {

/// Every collision shape, in world space: all points within `radius` of a turned box. A box has no radius, a sphere
/// has no extents, and a capsule has extents along y only.
struct Volume {
    Vec3 center{0};
    Quat rotation = noRotation;
    Vec3 extents{0};  // half the size
    float radius = 0;

    bool IsBox() const { return radius == 0; }
    /// Scaled down to nothing.
    bool IsEmpty() const;
    /// The smallest box along the axes that holds it.
    Bounds Enclosure() const;

    friend bool operator==(const Volume&, const Volume&) = default;
};

/// A length and the direction out of a surface.
struct SurfaceOffset {
    float distance = 0;
    Vec3 normal = worldUp;
};

/// Where a ray of unit direction enters the volume. Nothing when it starts inside.
std::optional<SurfaceOffset> Intersect(const Ray& ray, float length, const Volume& volume);

/// The gap between a sphere or capsule and any volume, negative when they overlap. The normal leads out of `other`.
SurfaceOffset Gap(const Volume& round, const Volume& other);

/// Volumes that merely lie flush against each other do not overlap.
bool Overlap(const Volume& a, const Volume& b);

}  // namespace ink

/*
 * Does the geometry of rays, distances and overlaps for a single kind of shape: a turned inner box
 * given by half extents, grown by a radius. Without extents it is a sphere, with one it is a
 * capsule. Intersect and Overlap sort out the empty shapes and then pick the cheapest method that
 * fits. Rays must come with a direction of unit length, since the sphere formula and the stepping
 * along rounded shapes take it as given.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>

namespace ink {
namespace {

// Closer than this counts as touching: it absorbs the rounding of poses that were built by turning and scaling.
constexpr float tolerance = 1e-5f;

float MaxComponent(Vec3 v) {
    return std::max({v.x, v.y, v.z});
}

Vec3 ToLocal(const Shape& shape, Vec3 point) {
    // The conjugate undoes the rotation only if the quaternion has unit length.
    return glm::conjugate(shape.rotation) * (point - shape.center);
}

/// The signed distance from the inner box, which has no radius.
float CoreDistance(const Shape& shape, Vec3 point) {
    const Vec3 q = glm::abs(ToLocal(shape, point)) - shape.extents;
    // Outside, the first term is the distance to the nearest face, edge or corner; inside, the
    // second is the negative depth below the nearest face. With extents of 1, the local point (4,
    // 5, 1) gives q (3, 4, 0) and a distance of 5, and (0.5, 0, 0) gives -0.5.
    return glm::length(glm::max(q, Vec3{0})) + std::min(MaxComponent(q), 0.0f);
}

/// A segment along the longest axis of the inner box: the spine of a capsule, the centre of a sphere.
void Spine(const Shape& shape, Vec3& from, Vec3& to) {
    const Vec3& e = shape.extents;
    Vec3 half{0};
    if (e.y >= e.x && e.y >= e.z) {
        half.y = e.y;
    } else if (e.x >= e.z) {
        half.x = e.x;
    } else {
        half.z = e.z;
    }
    // For a sphere the offset is zero and both ends fall on the centre, which Gap recognises by
    // their being equal.
    const Vec3 offset = shape.rotation * half;
    from = shape.center - offset;
    to = shape.center + offset;
}

std::optional<SurfaceOffset> IntersectBox(const Ray& ray, float length, const Shape& box) {
    const Vec3 origin = ToLocal(box, ray.origin);
    const Vec3 direction = glm::conjugate(box.rotation) * ray.direction;
    // The ray is cut against three pairs of faces: it is inside from the last entry to the first
    // exit. From (-5, 0, 0) along x, a box with extents of 1 gives enter 4 and exit 6, and the
    // normal is (-1, 0, 0).
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float e = box.extents[axis];
        if (std::abs(direction[axis]) < 1e-12f) {
            if (std::abs(origin[axis]) > e) return std::nullopt;
            continue;
        }
        float near = (-e - origin[axis]) / direction[axis];
        float far = (e - origin[axis]) / direction[axis];
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        exit = std::min(exit, far);
    }
    // A negative `enter` means that the ray starts inside the box or has it behind, and neither is
    // a hit. No entry axis is left if the ray ran along none of them.
    if (enterAxis < 0 || enter > exit || enter < 0 || enter > length) return std::nullopt;
    Vec3 normal{0};
    normal[enterAxis] = direction[enterAxis] > 0 ? -1.0f : 1.0f;
    return SurfaceOffset{enter, Normalized(box.rotation * normal)};
}

std::optional<SurfaceOffset> IntersectSphere(const Ray& ray, float length, const Shape& sphere) {
    const Vec3 toOrigin = ray.origin - sphere.center;
    // The distance t solves t² + 2bt + c = 0. From 5 away, straight at a radius of 2, c is 21, b
    // is -5 and the discriminant 4, so the hit is at 5 - 2 = 3. A negative c means that the origin
    // is inside.
    const float c = glm::dot(toOrigin, toOrigin) - sphere.radius * sphere.radius;
    if (c < 0) return std::nullopt;
    const float b = glm::dot(toOrigin, ray.direction);
    const float discriminant = b * b - c;
    // With the origin outside, a positive b means that the ray leads away from the sphere.
    if (b > 0 || discriminant < 0) return std::nullopt;
    const float distance = std::max(0.0f, -b - std::sqrt(discriminant));
    if (distance > length) return std::nullopt;
    return SurfaceOffset{distance, Normalized(ray.At(distance) - sphere.center)};
}

/// Sphere tracing over the exact distance: every step is safe, and it closes in fast on any rounded shape.
std::optional<SurfaceOffset> IntersectRounded(const Ray& ray, float length, const Shape& shape) {
    if (shape.Distance(ray.origin) < 0) return std::nullopt;
    const Bounds enclosure = shape.Enclosure();
    float travelled = 0;
    // No surface is nearer than the distance measured, so a step of that size cannot jump through
    // one. A ray that still has not arrived after 256 steps counts as a miss.
    for (int i = 0; i < 256 && travelled <= length; ++i) {
        const Vec3 at = ray.At(travelled);
        const float distance = shape.Distance(at);
        if (distance < tolerance * 0.1f) return SurfaceOffset{travelled, shape.NormalAt(at)};
        travelled += distance;
        if (!enclosure.Contains(ray.At(travelled)) && glm::dot(ray.direction, enclosure.center - at) < 0) break;
    }
    return std::nullopt;
}

bool Separated(Vec3 axis, Vec3 between, const Vec3 (&axesA)[3], Vec3 extentsA, const Vec3 (&axesB)[3], Vec3 extentsB) {
    // The cross product of two nearly parallel edges has no usable direction. It cannot be
    // normalized, and it is skipped as not separating.
    if (glm::dot(axis, axis) < 1e-10f) return false;
    axis = glm::normalize(axis);
    float reach = 0;
    for (int i = 0; i < 3; ++i) {
        reach += extentsA[i] * std::abs(glm::dot(axesA[i], axis)) + extentsB[i] * std::abs(glm::dot(axesB[i], axis));
    }
    // `reach` is how far both boxes extend along the axis together. Two upright boxes with extents
    // of 1 reach 2: with centres 3 apart they are separated, and at exactly 2 they only touch,
    // which counts as separated as well.
    return std::abs(glm::dot(between, axis)) >= reach - tolerance;
}

/// Separating axes of two turned boxes, grown by their radii.
bool BoxesOverlap(const Shape& a, const Shape& b) {
    const Vec3 axesA[3] = {a.rotation * worldRight, a.rotation * worldUp, a.rotation * worldForward};
    const Vec3 axesB[3] = {b.rotation * worldRight, b.rotation * worldUp, b.rotation * worldForward};
    const Vec3 extentsA = a.extents + a.radius;
    const Vec3 extentsB = b.extents + b.radius;
    const Vec3 between = b.center - a.center;
    // One separating axis is enough to rule out an overlap. The six face directions come first,
    // then the nine cross products of edges, which catch boxes that pass each other edge to edge.
    for (int i = 0; i < 3; ++i) {
        if (Separated(axesA[i], between, axesA, extentsA, axesB, extentsB)) return false;
        if (Separated(axesB[i], between, axesA, extentsA, axesB, extentsB)) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (Separated(glm::cross(axesA[i], axesB[j]), between, axesA, extentsA, axesB, extentsB)) return false;
        }
    }
    return true;
}

bool IsRound(const Shape& shape) {
    if (shape.radius <= 0) return false;
    const Vec3& e = shape.extents;
    // A spine is a single segment, so only a shape with at most one extent is fully described by
    // it and its radius.
    const int axes = (e.x > 0) + (e.y > 0) + (e.z > 0);
    return axes <= 1;
}

}  // namespace

bool Shape::IsEmpty() const {
    // A radius alone gives a shape volume, but without one a single flat side leaves nothing.
    return radius <= 0 && (extents.x <= 0 || extents.y <= 0 || extents.z <= 0);
}

Bounds Shape::Enclosure() const {
    const glm::mat3 turn = glm::mat3_cast(rotation);
    Vec3 reach{0};
    // Each turned axis adds its absolute share, which covers all eight corners. Extents (2, 1, 1)
    // turned a quarter about z reach (1, 2, 1). The radius is added after the turn, being the same
    // in every direction.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(turn[axis]) * extents[axis];
    return {center, reach + radius};
}

float Shape::Distance(Vec3 point) const {
    return CoreDistance(*this, point) - radius;
}

Vec3 Shape::NormalAt(Vec3 point) const {
    const Vec3 local = ToLocal(*this, point);
    const Vec3 nearest = glm::clamp(local, -extents, extents);
    Vec3 normal = local - nearest;
    if (glm::dot(normal, normal) < 1e-14f) {
        // Inside the inner box: out through the nearest face.
        const Vec3 q = glm::abs(local) - extents;
        // The largest component belongs to the nearest face: at (0.8, 0, 0) with extents of 1, q
        // is (-0.2, -1, -1) and the normal points along +x.
        const int axis = q.x >= q.y && q.x >= q.z ? 0 : (q.y >= q.z ? 1 : 2);
        normal = Vec3{0};
        normal[axis] = local[axis] < 0 ? -1.0f : 1.0f;
    }
    return Normalized(rotation * glm::normalize(normal));
}

std::optional<SurfaceOffset> Intersect(const Ray& ray, float length, const Shape& shape) {
    if (shape.IsEmpty()) return std::nullopt;
    if (shape.IsBox()) return IntersectBox(ray, length, shape);
    if (shape.extents == Vec3{0}) return IntersectSphere(ray, length, shape);
    return IntersectRounded(ray, length, shape);
}

// Finds the point of the round shape's spine that is nearest to the other's inner box, then takes
// off both radii: 3 between them with radii 1 and 0.5 leaves 1.5. A negative distance is the depth
// of the overlap. The normal points out of `other`. The first shape must be a sphere or capsule,
// because its spine stands in for its whole inner box.
SurfaceOffset Gap(const Shape& round, const Shape& other) {
    Vec3 from, to;
    Spine(round, from, to);
    const auto distanceAt = [&](float t) { return CoreDistance(other, glm::mix(from, to, t)); };
    // The distance from a convex shape is convex along a segment, so narrowing by thirds finds its least value.
    float low = 0, high = 1;
    if (from != to) {
        // Each round keeps two thirds of the range, so it gets below 1e-6 after about 35 rounds;
        // 60 is only an upper bound.
        for (int i = 0; i < 60 && high - low > 1e-6f; ++i) {
            const float a = low + (high - low) / 3;
            const float b = high - (high - low) / 3;
            if (distanceAt(a) <= distanceAt(b)) {
                high = b;
            } else {
                low = a;
            }
        }
    }
    const Vec3 nearest = glm::mix(from, to, (low + high) / 2);
    SurfaceOffset gap;
    gap.distance = CoreDistance(other, nearest) - round.radius - other.radius;
    gap.normal = other.NormalAt(nearest);
    return gap;
}

bool Overlap(const Shape& a, const Shape& b) {
    if (a.IsEmpty() || b.IsEmpty()) return false;
    if (!a.Enclosure().Intersects(b.Enclosure())) return false;
    // One round shape is enough for Gap, whatever the other is. Shapes that merely touch, or sink
    // in by no more than the tolerance, do not overlap.
    if (IsRound(a)) return Gap(a, b).distance < -tolerance;
    if (IsRound(b)) return Gap(b, a).distance < -tolerance;
    return BoxesOverlap(a, b);
}

}  // namespace ink

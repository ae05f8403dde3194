/*
 * Answers ray and overlap questions by walking the enabled colliders of the scene, with cheap
 * tests on layers and bounds ahead of the exact ones on the shapes. Both walks ask for Colliders()
 * before Summaries(): the first brings the lists up to date, the second only hands over what is
 * there. The two lists share their places, so one index reads both. The simulation switches go
 * straight on to the scene.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"

namespace ink::Physics {
namespace {

bool Wanted(const ColliderSummary& summary, LayerMask layers, Triggers triggers) {
    return layers.Contains(summary.layer) && !(summary.trigger && triggers == Triggers::Ignore) && !summary.empty;
}

/// Whether the ray passes through the bounds before `length`.
bool Crosses(const Ray& ray, float length, const ColliderSummary& bounds) {
    // A ray that starts inside the bounds keeps `enter` at 0 and passes; the exact test decides
    // about it later. With bounds from 2 to 3 along the ray, a length of 5 gives enter 2 and exit
    // 3, while a length of 1 gives exit 1 and fails.
    float enter = 0, exit = length;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = bounds.min[axis];
        const float high = bounds.max[axis];
        // A ray parallel to these two faces can only run between them or miss. Dividing by its
        // direction here could give infinities or NaN.
        if (std::abs(ray.direction[axis]) < 1e-12f) {
            if (ray.origin[axis] < low || ray.origin[axis] > high) return false;
            continue;
        }
        float near = (low - ray.origin[axis]) / ray.direction[axis];
        float far = (high - ray.origin[axis]) / ray.direction[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        exit = std::min(exit, far);
        if (enter > exit) return false;
    }
    return true;
}

template <class Visit>
void Trace(const Ray& ray, float length, LayerMask layers, Triggers triggers, Visit visit) {
    const Vec3 direction = Normalized(ray.direction);
    // The negated test turns away a NaN length along with a negative one. Infinity passes.
    if (direction == Vec3{0} || !(length >= 0)) return;
    const Ray unit{ray.origin, direction};
    PhysicsScene& scene = Service<PhysicsScene>();
    const std::vector<ColliderProxy*>& colliders = scene.Colliders();
    const std::vector<ColliderSummary>& summaries = scene.Summaries();
    for (size_t place = 0; place < colliders.size(); ++place) {
        if (!Wanted(summaries[place], layers, triggers) || !Crosses(unit, length, summaries[place])) continue;
        const ColliderProxy& proxy = *colliders[place];
        if (const auto entry = Intersect(unit, length, proxy.shape)) {
            visit(RaycastHit{proxy.collider, unit.At(entry->distance), entry->normal, entry->distance});
        }
    }
}

std::vector<Collider*> Overlapping(const Shape& query, LayerMask layers, Triggers triggers) {
    std::vector<Collider*> found;
    const Bounds area = query.Enclosure();
    PhysicsScene& scene = Service<PhysicsScene>();
    const std::vector<ColliderProxy*>& colliders = scene.Colliders();
    const std::vector<ColliderSummary>& summaries = scene.Summaries();
    for (size_t place = 0; place < colliders.size(); ++place) {
        const ColliderProxy& proxy = *colliders[place];
        if (!Wanted(summaries[place], layers, triggers) || !area.Intersects(proxy.bounds)) continue;
        if (Overlap(query, proxy.shape)) found.push_back(proxy.collider);
    }
    return found;
}

}  // namespace

std::optional<RaycastHit> Raycast(const Ray& ray, float length, LayerMask layers, Triggers triggers) {
    std::optional<RaycastHit> nearest;
    Trace(ray, length, layers, triggers, [&](const RaycastHit& hit) {
        // Only a smaller distance replaces the hit, so of two equally near colliders the one
        // enabled first stays.
        if (!nearest || hit.distance < nearest->distance) nearest = hit;
    });
    return nearest;
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float length, LayerMask layers, Triggers triggers) {
    std::vector<RaycastHit> hits;
    Trace(ray, length, layers, triggers, [&](const RaycastHit& hit) { hits.push_back(hit); });
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask layers, Triggers triggers) {
    // Negative extents count as positive ones. With a zero extent and no radius the shape is empty
    // and finds nothing.
    return Overlapping(Shape{center, rotation, glm::abs(halfExtents), 0}, layers, triggers);
}

std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask layers, Triggers triggers) {
    // A sphere is an inner box of no size with a radius around it, so a radius of 0 finds nothing.
    return Overlapping(Shape{center, noRotation, Vec3{0}, std::abs(radius)}, layers, triggers);
}

void SetAutoSimulation(bool value) {
    Service<PhysicsScene>().SetAutoSimulation(value);
}

void Simulate(int steps) {
    Service<PhysicsScene>().Simulate(steps);
}

}  // namespace ink::Physics

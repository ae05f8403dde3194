#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Layers.h"

namespace ink {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

/// Whether a query sees trigger colliders.
enum class Triggers { Include, Ignore };

/// Questions to the enabled colliders of the scene. They see every change at once, without waiting for a step.
namespace Physics {

inline constexpr float unlimited = std::numeric_limits<float>::infinity();

/// The nearest hit. A collider that holds the origin is ignored. The direction may have any length; zero hits nothing.
std::optional<RaycastHit> Raycast(const Ray& ray, float length = unlimited, LayerMask layers = LayerMask::All(),
                                  Triggers triggers = Triggers::Include);
/// One hit for each collider on the way, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float length = unlimited, LayerMask layers = LayerMask::All(),
                                   Triggers triggers = Triggers::Include);

/// The colliders that reach into a turned box, in the order in which they were enabled.
std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = noRotation,
                                  LayerMask layers = LayerMask::All(), Triggers triggers = Triggers::Include);
std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask layers = LayerMask::All(),
                                     Triggers triggers = Triggers::Include);

/// While this is off, bodies move and contacts are reported only in Simulate.
void SetAutoSimulation(bool value);
/// Runs steps of Time::fixedDelta at once, with their contacts but without FixedUpdate. Not from a contact hook.
void Simulate(int steps = 1);

}  // namespace Physics

}  // namespace ink

#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Math.h"

namespace ink {

class Collider;
class PhysicsScene;
class RigidBody;
struct ColliderProxy;

/// The loose bodies, simulated by Bullet against the solid colliders and the walking characters.
///
/// Every enabled solid collider without a body stands in Bullet's world as a fixed object (a character as a moving
/// one, which pushes loose bodies); each RigidBody becomes one compound of the solid colliders that belong to it. It
/// does not step while every body sleeps.
class Dynamics {
public:
    Dynamics();
    ~Dynamics();

    /// Takes note; the next step works it off.
    void ColliderChanged(const ColliderProxy& proxy);
    void ColliderRemoved(const Collider& collider);
    /// A body came or changed its settings.
    void BodyChanged(RigidBody& body);
    /// Its pose was set from outside.
    void BodyMoved(RigidBody& body);
    void BodyRemoved(const RigidBody& body);

    void Step(float seconds, Vec3 gravity, PhysicsScene& scene);

    /// While the bodies' new poses are written to their objects.
    bool WritingBack() const { return writingBack; }
    /// The pairs of colliders that touched in the last step.
    const std::vector<std::pair<Collider*, Collider*>>& Touching() const { return touching; }

private:
    struct Simulation;

    std::unique_ptr<Simulation> simulation;
    std::vector<std::pair<Collider*, Collider*>> touching;
    bool writingBack = false;
};

}  // namespace ink

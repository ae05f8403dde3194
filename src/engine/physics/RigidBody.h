#pragma once

#include "engine/scene/Component.h"

namespace ink {

/// Lets physics move its object, with the solid colliders on and below it as one shape. Setting the object's pose
/// teleports it. A kinematic body moves only that way, but its colliders still take part in trigger contacts.
class RigidBody final : public Component {
public:
    RigidBody();
    void Describe(Fields& fields) override;

    /// Bodies in the order they were made, as the physics walks them (see Collider::CreationOrder).
    uint64_t CreationOrder() const { return creationOrder; }

    bool IsKinematic() const { return isKinematic; }
    /// Making it kinematic also stops it.
    void SetKinematic(bool value);
    bool UsesGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    float Mass() const { return mass; }

    Vec3 Velocity() const { return velocity; }
    void SetVelocity(Vec3 value);
    /// Radians a second about the world's axes.
    Vec3 AngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(Vec3 value);

    /// Acts for the next physics step only: 200 on a mass of 1 adds 4 m/s. A kinematic body ignores it.
    void AddForce(Vec3 value);
    void AddTorque(Vec3 value);

    /// It has come to rest, and costs nothing until something disturbs it.
    bool IsSleeping() const { return sleeping; }

private:
    friend class Dynamics;

    uint64_t creationOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override { NoteChange(); }
    void OnLayerChanged() override;
    void OnParentChanged() override;
    /// The pose was set from outside: Bullet has to take it over.
    void NoteChange();
    /// Tells Bullet of a new setting or velocity.
    void Push();
    void Stop();

    float mass = 1;
    float drag = 0;  // the share of its speed that it loses in a second
    float angularDrag = 0.2f;
    float friction = 0.6f;
    bool isKinematic = false;
    bool useGravity = true;

    Vec3 velocity{0};
    Vec3 angularVelocity{0};
    Vec3 force{0};
    Vec3 torque{0};
    bool sleeping = false;
    bool velocityPushed = false;  // velocities for Bullet to take over
};

}  // namespace ink

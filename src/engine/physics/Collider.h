#pragma once

#include <memory>

#include "engine/physics/Shape.h"
#include "engine/scene/Component.h"

namespace ink {

class RigidBody;
struct ColliderProxy;

/// The shape that rays, overlaps and bodies meet, on its object's layer. It is part of the nearest RigidBody on or
/// above its object, and static without one. It may be moved, scaled and switched (SetEnabled) at any time.
///
/// A trigger stops nothing and reports what overlaps it, provided that one of the two has a body (kinematic will do)
/// or is a CharacterController. Each physics step the hooks reach the enabled components on both colliders' objects and
/// on their bodies' objects: OnTriggerEnter once, OnTriggerStay in that step and every later one, then OnTriggerExit.
/// A collider that is switched off exits; one that is destroyed just goes.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;
    void Describe(Fields& fields) override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value) { Change(isTrigger, value); }
    /// In the object's own space.
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value) { Change(center, value); }

    /// Both also work while it is switched off.
    virtual Shape WorldShape() const = 0;
    Bounds WorldBounds() const { return WorldShape().Enclosure(); }

    /// The body it is part of, or null.
    RigidBody* AttachedBody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override { NoteChange(); }
    void OnLayerChanged() override { NoteChange(); }
    void OnParentChanged() override { NoteChange(); }

    /// A shape of this size in the object's own space, placed at the collider's centre in the world.
    Shape Posed(Vec3 extents, float radius) const;

    template <class T>
    void Change(T& field, T value) {
        field = value;
        NoteChange();
    }

private:
    friend class ContactDispatcher;
    friend class PhysicsScene;

    void NoteChange();

    std::unique_ptr<ColliderProxy> proxy;  // while it is active and enabled
    Vec3 center{0};
    bool isTrigger = false;
};

class BoxCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    Shape WorldShape() const override;

    Vec3 Size() const { return size; }
    void SetSize(Vec3 value) { Change(size, value); }

private:
    Vec3 size{1};
};

class SphereCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    Shape WorldShape() const override;

    float Radius() const { return radius; }
    void SetRadius(float value) { Change(radius, value); }

private:
    float radius = 0.5f;
};

/// A capsule along the object's y axis.
class CapsuleCollider : public Collider {
public:
    void Describe(Fields& fields) override;
    Shape WorldShape() const override;

    float Radius() const { return radius; }
    void SetRadius(float value) { Change(radius, value); }
    /// With both ends.
    float Height() const { return height; }
    void SetHeight(float value) { Change(height, value); }

private:
    float radius = 0.5f;
    float height = 2;
};

}  // namespace ink

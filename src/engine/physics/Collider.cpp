/*
 * Turns each collider's settings and its object's transform into a world-space shape, and keeps
 * the physics scene informed. Enabling and disabling enter and remove the collider, while
 * NoteChange reports later changes, but only while it holds a proxy. The three kinds differ in the
 * size they hand to Posed and in how scale acts on it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"

namespace ink {

INK_REGISTER(BoxCollider);
INK_REGISTER(SphereCollider);
INK_REGISTER(CapsuleCollider);

Collider::Collider() {
    static uint64_t made = 0;
    creationOrder = ++made;
}

Collider::~Collider() {
    // During shutdown the world or its scene may already be gone, and then there is nothing to
    // leave.
    if (proxy && World::Exists()) {
        if (PhysicsScene* scene = World::Current().Find<PhysicsScene>()) scene->Remove(*this);
    }
}

void Collider::Describe(Fields& fields) {
    fields("center", center)("isTrigger", isTrigger);
}

RigidBody* Collider::AttachedBody() const {
    RigidBody* body = GetComponentInParent<RigidBody>();
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

void Collider::OnEnable() {
    Service<PhysicsScene>().Add(*this);
}

void Collider::OnDisable() {
    Service<PhysicsScene>().Remove(*this);
}

void Collider::NoteChange() {
    if (proxy && World::Exists()) Service<PhysicsScene>().Changed(*this);
}

Shape Collider::Posed(Vec3 extents, float radius) const {
    const Transform& pose = transform();
    const Vec3 scale = glm::abs(pose.Scale());
    Shape shape;
    shape.center = pose.TransformPoint(center);
    shape.rotation = pose.Rotation();
    shape.extents = extents * scale;
    // A radius takes the largest scale, so a ball stays round: 0.5 under a scale of (1, 2, 1)
    // becomes 1.
    shape.radius = radius * std::max({scale.x, scale.y, scale.z});
    return shape;
}

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("size", size);
}

Shape BoxCollider::WorldShape() const {
    return Posed(glm::abs(size) * 0.5f, 0);
}

void SphereCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("radius", radius);
}

Shape SphereCollider::WorldShape() const {
    return Posed(Vec3{0}, std::abs(radius));
}

void CapsuleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("radius", radius)("height", height);
}

Shape CapsuleCollider::WorldShape() const {
    Shape shape = Posed(Vec3{0}, 0);
    const Vec3 scale = glm::abs(transform().Scale());
    shape.radius = std::abs(radius) * std::max(scale.x, scale.z);
    // Half the straight part, without the caps. Radius 0.5 and height 2 leave 0.5; a height of 0.8
    // would give -0.1, so it stops at 0 and the capsule becomes a ball.
    shape.extents.y = std::max(0.0f, std::abs(height) * 0.5f * scale.y - shape.radius);
    return shape;
}

}  // namespace ink

/*
 * Holds the settings, velocities and gathered forces of a loose body, and reports what changes to
 * the physics. Settings go to Dynamics at once through Push, but only while the body is enabled;
 * enabling it reports it anyway. Velocities and forces are just noted in fields, which Dynamics
 * can reach as a friend, and setting them clears `sleeping`.
 */
#include "engine/physics/RigidBody.h"

#include "engine/content/Fields.h"
#include "engine/physics/Dynamics.h"
#include "engine/physics/PhysicsScene.h"

namespace ink {

INK_REGISTER(RigidBody);

RigidBody::RigidBody() {
    static uint64_t made = 0;
    creationOrder = ++made;
}

void RigidBody::Describe(Fields& fields) {
    fields("mass", mass)("useGravity", useGravity)("isKinematic", isKinematic)("drag", drag)(
        "angularDrag", angularDrag)("friction", friction);
}

void RigidBody::SetKinematic(bool value) {
    if (value == isKinematic) return;
    isKinematic = value;
    // Stopping comes first, so that the velocities are already zero when Dynamics hears of the
    // change.
    if (value) Stop();
    Push();
}

void RigidBody::SetUseGravity(bool value) {
    if (value == useGravity) return;
    useGravity = value;
    Push();
}

void RigidBody::SetVelocity(Vec3 value) {
    velocity = value;
    velocityPushed = true;
    sleeping = false;
}

void RigidBody::SetAngularVelocity(Vec3 value) {
    angularVelocity = value;
    velocityPushed = true;
    sleeping = false;
}

void RigidBody::AddForce(Vec3 value) {
    if (isKinematic) return;
    // Calls add up: 200 and then 100 act as 300.
    force += value;
    sleeping = false;
}

void RigidBody::AddTorque(Vec3 value) {
    if (isKinematic) return;
    torque += value;
    sleeping = false;
}

void RigidBody::OnEnable() {
    PhysicsScene& scene = Service<PhysicsScene>();
    scene.GetDynamics().BodyChanged(*this);
    // This lists the colliders to be read again, and the next refresh finds out which body they
    // belong to. By then Dynamics knows this one.
    scene.BodyChanged(*this);
}

void RigidBody::OnDisable() {
    PhysicsScene& scene = Service<PhysicsScene>();
    scene.GetDynamics().BodyRemoved(*this);
    scene.BodyChanged(*this);
}

void RigidBody::OnLayerChanged() {
    Push();
}

void RigidBody::OnParentChanged() {
    // The colliders above may now belong to another body, or to none.
    if (IsActiveAndEnabled()) Service<PhysicsScene>().BodyChanged(*this);
}

void RigidBody::NoteChange() {
    if (!IsActiveAndEnabled()) return;
    Dynamics& dynamics = Service<PhysicsScene>().GetDynamics();
    // Without this test, each pose that the simulation writes to the object would come back to it
    // as a teleport.
    if (!dynamics.WritingBack()) dynamics.BodyMoved(*this);
}

void RigidBody::Push() {
    if (IsActiveAndEnabled()) Service<PhysicsScene>().GetDynamics().BodyChanged(*this);
}

void RigidBody::Stop() {
    // Forces gathered but not yet applied go too, or they would set the body moving again.
    velocity = angularVelocity = force = torque = Vec3{0};
    velocityPushed = true;
}

}  // namespace ink

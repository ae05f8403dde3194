/*
 * Moves an object between lying loose and being carried. Grab switches off its collider and
 * physics and hands it to the interaction system; ThrowAway undoes this and pushes it off. The
 * bounds are measured once at creation, and the grab shift is worked out on request from the hold
 * point.
 */
#include "game/interaction/GrabbedObject.h"

#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "game/interaction/InteractionSystem.h"

namespace ink {

INK_REGISTER(GrabbedObject);

namespace {

Vec3 RoundTo4(Vec3 value) {
    return {RoundTo(value.x, 4), RoundTo(value.y, 4), RoundTo(value.z, 4)};
}

}  // namespace

void GrabbedObject::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields("GrabedPosition", GrabedPosition)("throwStrength", throwStrength)("mainRenderer", mainRenderer);
}

void GrabbedObject::OnCreate() {
    CalculateLocalBounds();
}

void GrabbedObject::OnInteractionAction(InteractionSystem&) {
    if (!grabbed) Grab(false);
}

// A loose object offers no buttons, and THROW is left out when the system has no action for it.
std::vector<ActionData*> GrabbedObject::GetAvailableActions(InteractionSystem& sourceContext) {
    std::vector<ActionData*> actions;
    if (grabbed) {
        if (ActionData* action = sourceContext.GetAction(ActionType::THROW)) actions.push_back(action);
    }
    return actions;
}

bool GrabbedObject::CanBeInteracted(InteractionSystem& sourceContext) {
    return Interactable::CanBeInteracted(sourceContext);
}

ShopProduct* GrabbedObject::PlaceItem(Shelf&) {
    return nullptr;
}

std::optional<std::string> GrabbedObject::GetCanPlaceInfo(Shelf&) {
    return std::nullopt;
}

// Finds the first collider in the object or its children and keeps it, so Grab and ThrowAway
// switch the same one.
Collider* GrabbedObject::ObjectCollider() {
    if (!_objectCollider) _objectCollider = GetComponentInChildren<Collider>();
    return _objectCollider;
}

void GrabbedObject::Grab(bool instantMove) {
    if (Collider* collider = ObjectCollider()) collider->SetEnabled(false);
    rigid = GetComponent<RigidBody>();
    if (rigid) {
        rigid->SetUseGravity(false);
        rigid->SetKinematic(true);
    }
    // The state is set before the system is told, so whatever GrabObject calls back already finds
    // the object held.
    grabbed = true;
    ReadyForInteraction = false;
    SetCanInteract(false);
    if (InteractionSystem* system = InteractionSystem::Instance) system->GrabObject(*this, true, instantMove);
    OnGrabbed();
}

void GrabbedObject::ThrowAway(Vec3 dir) {
    if (Collider* collider = ObjectCollider()) collider->SetEnabled(true);
    SetCanInteract(true);
    grabbed = false;
    if (!rigid) rigid = GetComponent<RigidBody>();
    if (rigid) {
        rigid->SetKinematic(false);
        rigid->SetUseGravity(true);
    } else {
        // An object without a body gets one here, since the push below needs it.
        rigid = &object().AddComponent<RigidBody>();
    }
    rigid->AddForce(dir * throwStrength);
}

// The object is moved to the world origin for the measurement, so that the renderers' world boxes
// come out relative to it, and is put back at the end.
void GrabbedObject::CalculateLocalBounds() {
    const Vec3 position = transform().Position();
    transform().SetPosition(Vec3{0});
    // The box starts as a point at the origin, so it always includes the object's position: a
    // renderer from x = 1 to 3 gives a box from 0 to 3, with centre 1.5 and extent 1.5.
    Bounds box{transform().Position(), Vec3{0}};
    if (mainRenderer) {
        box.Encapsulate(mainRenderer->WorldBounds());
    } else {
        for (const Renderer* renderer : GetComponentsInChildren<Renderer>()) box.Encapsulate(renderer->WorldBounds());
    }
    boundsInfo = {RoundTo4(box.center - transform().Position()), RoundTo4(box.extents)};
    transform().SetPosition(position);
}

Vec3 GrabbedObject::GetGrabShift() const {
    if (!GrabedPosition) return Vec3{0};
    const Vec3 offset = GrabedPosition->Position() - transform().Position();
    // A hold point within 0.00001 units of the object's position counts as no shift.
    if (glm::dot(offset, offset) < 1e-10f) return Vec3{0};
    // Moving by the opposite of the hold point's local position brings that point to the hand: (0,
    // 0.2, 0) gives (0, -0.2, 0).
    return -GrabedPosition->LocalPosition();
}

}  // namespace ink

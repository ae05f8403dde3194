/*
 * Deals with things that touch the bin or enter a forbidden volume. Trigger and collision contacts
 * with the bin both end in Take, which asks the thing itself whether it may go and leaves the
 * removal to its TrashIt. The prohibit trigger only moves a box, to a place that the environment's
 * spawner picks.
 */
#include "game/shop/TrashBin.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/interaction/InteractionInterfaces.h"
#include "game/interaction/InteractionSystem.h"
#include "game/shop/Cardbox.h"
#include "game/shop/Environment.h"
#include "game/shop/ObjectSpawner.h"

namespace ink {

INK_REGISTER(TrashBin);
INK_REGISTER(CardboxProhibitTrigger);

void TrashBin::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields("trashPoint", trashPoint);
}

void TrashBin::Take(Collider& other) {
    SceneObject& thing = other.object();
    if (thing.Layer() != InteractionSystem::InteractionLayer) return;
    Log::Info("Has interaction {} {}", thing.Name(), Time::Now());
    ITrashable* trashable = thing.GetComponentInParent<ITrashable>();
    // Without a trashPoint the thing goes to the bin's own transform.
    if (trashable && trashable->CanBeTrashed()) trashable->TrashIt(trashPoint ? *trashPoint : transform());
}

void CardboxProhibitTrigger::OnTriggerEnter(Collider& other) {
    Cardbox* box = other.object().GetComponentInParent<Cardbox>();
    if (!box) return;
    InteractionSystem* system = InteractionSystem::Instance;
    // A box in the player's hands is left alone, so it can be carried through the volume.
    if (system && system->GetGrabbedObject() == box) return;
    Environment* environment = Environment::Instance;
    ObjectSpawner* spawner = environment ? environment->GetCardboxSpawner() : nullptr;
    if (!spawner) return;
    if (RigidBody* body = box->GetComponent<RigidBody>()) {
        // Stopped before the move, or the box would arrive still flying and spinning.
        body->SetVelocity(Vec3{0});
        body->SetAngularVelocity(Vec3{0});
    }
    box->transform().SetPosition(spawner->GetSaveAreaPosition());
    Log::Info("cardbox '{}' in CardboxProhibitTrigger '{}'", box->object().Name(), object().Name());
}

}  // namespace ink

#include "game/shop/TrashBin.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Time.h"
#include "game/interaction/InteractionInterfaces.h"
#include "game/interaction/InteractionSystem.h"

namespace ink {

INK_REGISTER(TrashBin);

void TrashBin::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields("trashPoint", trashPoint);
}

void TrashBin::Take(Collider& other) {
    SceneObject& thing = other.object();
    if (thing.Layer() != InteractionSystem::InteractionLayer) return;
    Log::Info("Has interaction {} {}", thing.Name(), Time::Now());
    ITrashable* trashable = thing.GetComponentInParent<ITrashable>();
    if (trashable && trashable->CanBeTrashed()) trashable->TrashIt(trashPoint ? *trashPoint : transform());
}

}  // namespace ink

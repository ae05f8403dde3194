#include "game/tutorial/objectives/InteractObjective.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "game/interaction/Interactable.h"
#include "game/shop/PriceLabel.h"
#include "game/tutorial/objectives/ObjectClass.h"

namespace ink {

INK_REGISTER(InteractObjective);
INK_REGISTER(InteractableOfType);
INK_REGISTER(InteractWithPriceLabel);

// Arrow placement

Vec3 InteractObjective::GetArrowPos(Interactable& obj, bool forceUseTargetTransformPosition, Vec3 arrowPosDiff) {
    return GetArrowPos(obj.transform(), forceUseTargetTransformPosition, arrowPosDiff);
}

Vec3 InteractObjective::GetArrowPos(Transform& tr, bool forceUseTargetTransformPosition, Vec3 arrowPosDiff) {
    const Bounds bounds = getBounds(tr.object());
    Vec3 position = tr.Position();
    if (!forceUseTargetTransformPosition && bounds.extents.x != 0)
        position = bounds.center + worldUp * bounds.extents.y;
    return position + arrowPosDiff;
}

Bounds InteractObjective::getBounds(SceneObject& obj) {
    if (const Renderer* renderer = obj.GetComponent<Renderer>()) {
        const Bounds box = renderer->WorldBounds();
        if (box.extents.x != 0) return box;
    }
    Bounds bounds{obj.transform().Position(), Vec3{0}};
    for (Transform* child : obj.transform().Children()) {
        // Only what is drawn counts: a hidden part, or a bare point such as a spawn point, would pull the arrow off
        // the object, and one without anything drawn would not stand at its own position.
        SceneObject& part = child->object();
        if (!part.IsActiveSelf() || !part.GetComponentInChildren<Renderer>()) continue;
        bounds.Encapsulate(part.GetComponent<Renderer>() ? getRenderBounds(part) : getBounds(part));
    }
    return bounds;
}

Bounds InteractObjective::getRenderBounds(SceneObject& obj) {
    const Renderer* renderer = obj.GetComponent<Renderer>();
    return renderer ? renderer->WorldBounds() : Bounds{obj.transform().Position(), Vec3{0}};
}

// Tapping a listed object

void InteractObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("InteractObjects", InteractObjects);
    arrow.Describe(fields);
}

void InteractObjective::SetActive() {
    ListeningObjective::SetActive();
    RemoveDead(InteractObjects);
    if (InteractObjects.empty()) {
        // Nothing is there to tap: the step is passed at once rather than holding the tutorial for good.
        CompleteObjective(*this);
        return;
    }
    for (Interactable* target : InteractObjects) {
        Listen(target->OnInteractionDone, target, [this] {
            Log::Info("Current tutorial step interaction!");
            CompleteObjective(*this);
        });
    }
    arrow.ShowOver(InteractObjects.front()->transform());
}

void InteractObjective::HandleDone() {
    ListeningObjective::HandleDone();
    arrow.Hide();
}

// Tapping any interactable of a class

void InteractableOfType::Describe(Fields& fields) {
    InteractObjective::Describe(fields);
    fields.Required("Parent", Parent)("TypeName", TypeName);
    const ObjectClass* type = ObjectClass::Find(TypeName);
    if (!type || !type->interactable) {
        fields.Fail(fmt::format("TypeName \"{}\" names no interactable class of the game; it may be one of: {}",
                                TypeName, fmt::join(ObjectClass::Names(true), ", ")));
    }
}

void InteractableOfType::SetActive() {
    Log::Info("TypeName: {}", TypeName);
    const ObjectClass* type = ObjectClass::Find(TypeName);
    Log::Info("objectType: {}", type ? type->name : "none");
    InteractObjects.clear();
    if (type && Parent) {
        for (Component* found : type->FindBelow(Parent->object())) {
            if (auto* target = dynamic_cast<Interactable*>(found)) InteractObjects.emplace_back(target);
        }
    }
    InteractObjective::SetActive();
}

// Tapping a price label

void InteractWithPriceLabel::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    arrow.Describe(fields);
}

void InteractWithPriceLabel::SetActive() {
    // It listens and points before the common steps.
    StopListening();
    Listen(PriceLabel::OnInteraction, nullptr, [this] {
        Log::Info("Current tutorial step interaction!");
        CompleteObjective(*this);
    });
    for (PriceLabel* label : PriceLabel::Instances) {
        if (!label) continue;
        arrow.ShowOver(label->transform());
        break;
    }
    // Past ListeningObjective's own, which would stop the listening just begun.
    PlayerObjective::SetActive();  // NOLINT(bugprone-parent-virtual-call)
}

void InteractWithPriceLabel::HandleDone() {
    ListeningObjective::HandleDone();
    arrow.Hide();
}

}  // namespace ink

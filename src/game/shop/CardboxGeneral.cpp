/*
 * Keeps the state that all kinds of cardbox share: open or closed, trashed or not, and the scale
 * to return to. Derived boxes call these versions from their own overrides and add their contents,
 * which the base sees only through HasProducts. The static unpacking counter links the boxes,
 * since one that unpacks blocks interaction with the rest.
 */
#include "game/shop/CardboxGeneral.h"

#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/interaction/InteractionSystem.h"

namespace ink {

INK_REGISTER(CardboxGeneral);

void CardboxGeneral::Describe(Fields& fields) {
    GrabbedObject::Describe(fields);
    fields("closed", closed)("Animation", Animation)("spots", spots);
    fields.Operation("Open", this, &CardboxGeneral::Open);
    fields.Operation("Close", this, &CardboxGeneral::Close);
}

CardboxGeneral::CardboxGeneral() {
    SetNeedOutline(true);
    autoLoseFocusOnInteraction = true;
    longClickTime = 1.5f;
    throwStrength = 200;
}

bool CardboxGeneral::CanBeTrashed() {
    return !trashed && !grabbed && !HasProducts();
}

void CardboxGeneral::TrashIt(Transform&) {
    // The flag goes up first, so CanBeTrashed and CanBeInteracted refuse the box while it shrinks.
    // The tween and the delayed Destroy share trashTime, so the object goes as the shrinking ends.
    trashed = true;
    SetCanInteract(false);
    TweenScale(transform(), Vec3{0}, trashTime);
    for (Collider* collider : GetComponentsInChildren<Collider>(Inactive::Include)) Destroy(*collider);
    Destroy(object(), trashTime);
}

void CardboxGeneral::Init(GeneralProduct*, int) {
    // Whatever scale the transform has now is what RestoreScale brings back, so Init belongs
    // before any shrinking.
    StoreScale();
}

void CardboxGeneral::Close() {
    if (closed) return;
    if (Animation) Animation->Play("Close");
    // The state flips at once, without waiting for the clip, and also when the box has no
    // animator.
    closed = true;
}

void CardboxGeneral::Open() {
    if (!closed) return;
    if (Animation) Animation->Play("Open");
    closed = false;
}

std::vector<ActionData*> CardboxGeneral::GetAvailableActions(InteractionSystem& sourceContext) {
    std::vector<ActionData*> actions;
    if (ActionData* action = sourceContext.GetAction(closed ? ActionType::OPEN : ActionType::CLOSE)) {
        actions.push_back(action);
    }
    for (ActionData* action : GrabbedObject::GetAvailableActions(sourceContext)) actions.push_back(action);
    return actions;
}

bool CardboxGeneral::CanBeInteracted(InteractionSystem& sourceContext) {
    return unpacking == 0 && !trashed && GrabbedObject::CanBeInteracted(sourceContext);
}

void CardboxGeneral::StoreScale() {
    defaultScale = transform().LocalScale();
}

void CardboxGeneral::RestoreScale() {
    transform().SetLocalScale(defaultScale);
}

bool CardboxGeneral::CanMoveToWarehouse() {
    return !grabbed;
}

}  // namespace ink

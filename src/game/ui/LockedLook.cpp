/*
 * Fades a button, or restores it to full alpha, through its Group, which is added when the button
 * has none.
 */
#include "game/ui/LockedLook.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Group.h"

namespace ink {

namespace {

constexpr float lockedAlpha = 0.45f;

}  // namespace

void ShowBuyLocked(SceneObject* button, bool locked) {
    if (!button) return;
    Group* group = button->GetComponent<Group>();
    if (!group) group = &button->AddComponent<Group>();
    group->alpha = locked ? lockedAlpha : 1.0f;
}

}  // namespace ink

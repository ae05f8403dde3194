/*
 * Decides each frame whether the camera can see a part of the scene, and shows or hides that part.
 * Apply takes the answer from IsInSight, sets the layer's bit in the camera's mask and then
 * switches the looks. The mask is written every frame, the looks only when the answer changes.
 */
#include "game/hotel/SightGroup.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/hotel/Door.h"

namespace ink {

INK_REGISTER(SightGroup);

void SightGroup::Describe(Fields& fields) {
    fields("camera", camera)("layer", layer)("areas", areas)("doors", doors)("looks", looks);
    if (layer < -1 || layer > 31) fields.Fail("layer must be from 0 to 31, or -1 for none");
}

Camera* SightGroup::Viewer() const {
    return camera ? camera.get() : Camera::Main();
}

bool SightGroup::IsInSight() const {
    const Camera* viewer = Viewer();
    // Without a camera there is no eye to test, so everything stays shown.
    if (!viewer) return true;
    const Vec3 eye = viewer->transform().Position();
    const auto holdsEye = [&](const Ref<Collider>& area) { return area && area->WorldBounds().Contains(eye); };
    // A swinging door counts, so the view stays drawn until a closing door has shut.
    const auto seesThrough = [](const Ref<Door>& door) { return door && (door->IsOpen() || door->IsSwinging()); };
    return std::ranges::any_of(areas, holdsEye) || std::ranges::any_of(doors, seesThrough);
}

void SightGroup::OnStart() {
    Apply();
}

void SightGroup::LateUpdate() {
    Apply();
}

void SightGroup::Apply() {
    const bool seen = IsInSight();
    if (Camera* viewer = Viewer(); viewer && layer >= 0) {
        const LayerMask own = LayerMask::Of({layer});
        viewer->cullingMask = seen ? viewer->cullingMask | own : viewer->cullingMask & ~own;
    }
    // looksShown starts empty and equals neither answer, so the first pass always sets the looks.
    if (looksShown == seen) return;
    looksShown = seen;
    for (const Ref<SceneObject>& look : looks) {
        if (look) look->SetActive(seen);
    }
}

}  // namespace ink

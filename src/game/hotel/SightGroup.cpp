#include "game/hotel/SightGroup.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/hotel/Door.h"

namespace ink {

INK_REGISTER(SightGroup);

void SightGroup::Describe(Fields& fields) {
    fields.Required("camera", camera).Required("layer", layer)("areas", areas)("doors", doors);
    if (layer < 0 || layer > 31) fields.Fail("layer must be from 0 to 31");
}

bool SightGroup::IsInSight() const {
    if (!camera) return true;
    const Vec3 eye = camera->transform().Position();
    const auto holdsEye = [&](const Ref<Collider>& area) { return area && area->WorldBounds().Contains(eye); };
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
    if (!camera) return;
    const LayerMask own = LayerMask::Of({layer});
    camera->cullingMask = IsInSight() ? camera->cullingMask | own : camera->cullingMask & ~own;
}

}  // namespace ink

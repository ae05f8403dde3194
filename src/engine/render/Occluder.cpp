/*
 * Offers the render scene a box that may hide other things, listed while the component is enabled.
 * SolidBox() judges the neighbouring MeshRenderer afresh at each call, so a changed tint or
 * material counts at once.
 */
#include "engine/render/Occluder.h"

#include "engine/content/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"

namespace ink {

INK_REGISTER(Occluder);

void Occluder::Describe(Fields& fields) {
    fields("size", size)("center", center);
}

std::optional<Bounds> Occluder::SolidBox() const {
    const MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer || !renderer->IsActiveAndEnabled() || !renderer->GetModel()) return std::nullopt;
    const auto opaque = [](const Material* material) { return !material || material->Tint().a >= 1; };
    if (renderer->GetColor().a < 1 || !opaque(renderer->GetMaterial())) return std::nullopt;
    // One see-through slot is enough to refuse, even where the renderer's own material covers it.
    for (const auto& [slot, material] : renderer->SlotMaterials()) {
        if (!opaque(material)) return std::nullopt;
    }
    // Bounds takes half sizes: a size of 2 or -2 gives 1.
    return Bounds{center, glm::abs(size) * 0.5f};
}

void Occluder::OnEnable() {
    Service<RenderScene>().Add(this);
}

void Occluder::OnDisable() {
    Service<RenderScene>().Remove(this);
}

}  // namespace ink

/*
 * Holds what a model wears and tells the render scene when merged scenery is out of date. The
 * renderer is listed in the scene while enabled. Setters that find a real change end in
 * OnLookChanged(), which raises sceneryRevision only for an enabled static renderer.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/Fields.h"
#include "engine/image/Texture.h"
#include "engine/model/Model.h"
#include "engine/render/Material.h"
#include "engine/render/RenderScene.h"

namespace ink {

INK_REGISTER(MeshRenderer);

void MeshRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("model", model)("texture", texture)("slots", slotMaterials)("static", isStatic);
    // A loaded null would make HasSlotMaterials() true for a slot that wears nothing.
    std::erase_if(slotMaterials, [](const auto& entry) { return entry.second == nullptr; });
}

const Material* MeshRenderer::GetSlotMaterial(const std::string& slot) const {
    const auto found = slotMaterials.find(slot);
    return found == slotMaterials.end() ? nullptr : found->second;
}

void MeshRenderer::SetSlotMaterial(const std::string& slot, const Material* value) {
    // Null for a slot without an entry also ends here, so no scenery is merged for it.
    if (GetSlotMaterial(slot) == value) return;
    if (value) {
        slotMaterials[slot] = value;
    } else {
        slotMaterials.erase(slot);
    }
    OnLookChanged();
}

Bounds MeshRenderer::LocalBounds() const {
    return model ? model->GetBounds() : Bounds{};
}

void MeshRenderer::SetModel(const Model* value) {
    if (model == value) return;
    model = value;
    OnLookChanged();
}

void MeshRenderer::SetTexture(const Texture* value) {
    if (texture == value) return;
    texture = value;
    OnLookChanged();
}

void MeshRenderer::SetStatic(bool value) {
    if (isStatic == value) return;
    isStatic = value;
    // Counts in both directions, unlike OnLookChanged(): the scenery must take this mesh in or let
    // it go.
    if (IsActiveAndEnabled()) ++Service<RenderScene>().sceneryRevision;
}

void MeshRenderer::OnEnable() {
    RenderScene& scene = Service<RenderScene>();
    scene.Add(this);
    if (isStatic) ++scene.sceneryRevision;
}

void MeshRenderer::OnDisable() {
    RenderScene& scene = Service<RenderScene>();
    scene.Remove(this);
    // The merged scenery still contains this mesh, so leaving must count too.
    if (isStatic) ++scene.sceneryRevision;
}

void MeshRenderer::OnLookChanged() {
    // Moving scenery is allowed but rare: it merges all of it again.
    if (isStatic && IsActiveAndEnabled()) ++Service<RenderScene>().sceneryRevision;
}

}  // namespace ink

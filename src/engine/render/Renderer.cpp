/*
 * Names a renderer's fields for Fields, calls OnLookChanged when its look is replaced, and lists
 * flat renderers in RenderScene between OnEnable and OnDisable.
 */
#include "engine/render/Renderer.h"

#include "engine/content/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/RenderScene.h"

namespace ink {

void Renderer::Describe(Fields& fields) {
    fields("color", color)("material", material);
}

void Renderer::SetColor(Color value) {
    if (color == value) return;
    color = value;
    OnLookChanged();
}

void Renderer::SetMaterial(const Material* value) {
    // Compares addresses only: an edit inside the same material does not reach OnLookChanged.
    if (material == value) return;
    material = value;
    OnLookChanged();
}

void FlatRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("sortingOrder", sortingOrder);
}

void FlatRenderer::OnEnable() {
    // Derived classes share this one list, which DrawCamera sorts afresh for each camera.
    Service<RenderScene>().Add<FlatRenderer>(this);
}

void FlatRenderer::OnDisable() {
    Service<RenderScene>().Remove<FlatRenderer>(this);
}

}  // namespace ink

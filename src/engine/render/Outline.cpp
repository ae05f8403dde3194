/*
 * Keeps an outline listed in the render scene while it is enabled, and loads its mode, colour and
 * width.
 */
#include "engine/render/Outline.h"

#include "engine/content/Fields.h"
#include "engine/render/RenderScene.h"

namespace ink {

INK_REGISTER(Outline);

void Outline::Describe(Fields& fields) {
    fields("mode", mode)("color", color)("width", width);
}

void Outline::OnEnable() {
    Service<RenderScene>().Add(this);
}

void Outline::OnDisable() {
    Service<RenderScene>().Remove(this);
}

}  // namespace ink

/*
 * Lists the fields of the three light components and keeps each in the RenderScene while it is
 * enabled. No lighting is computed here.
 */
#include "engine/render/Lights.h"

#include "engine/content/Fields.h"
#include "engine/render/RenderScene.h"

namespace ink {

INK_REGISTER(Light);
INK_REGISTER(Lamp);
INK_REGISTER(Interior);

void Light::Describe(Fields& fields) {
    fields("intensity", intensity)("colorTemperature", colorTemperature)("color", color);
}

void Light::OnEnable() {
    Service<RenderScene>().Add(this);
}

void Light::OnDisable() {
    Service<RenderScene>().Remove(this);
}

void Lamp::Describe(Fields& fields) {
    fields("color", color)("intensity", intensity)("radius", radius);
}

void Lamp::OnEnable() {
    Service<RenderScene>().Add(this);
}

void Lamp::OnDisable() {
    Service<RenderScene>().Remove(this);
}

void Interior::Describe(Fields& fields) {
    // Both values are in the object's own space; WorldBounds() halves the size and applies the
    // object's matrix.
    fields("center", center)("size", size);
}

void Interior::OnEnable() {
    Service<RenderScene>().Add(this);
}

void Interior::OnDisable() {
    Service<RenderScene>().Remove(this);
}

}  // namespace ink

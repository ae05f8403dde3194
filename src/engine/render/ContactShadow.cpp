#include "engine/render/ContactShadow.h"

#include "engine/content/Fields.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"

namespace ink {

INK_REGISTER(ContactShadow);

namespace {

/// Lifts the patch off the floor so that it never flickers into it.
constexpr float lift = 0.004f;
/// Tilted further than this (cosine of the angle), a thing lies on its side or is being carried.
constexpr float uprightCosine = 0.985f;

}  // namespace

void ContactShadow::Describe(Fields& fields) {
    fields("size", size)("round", round)("strength", strength)("softness", softness);
}

void ContactShadow::OnEnable() {
    Service<RenderScene>().Add(this);
}

void ContactShadow::OnDisable() {
    Service<RenderScene>().Remove(this);
    footprint.reset();  // the meshes below may change meanwhile
}

Bounds ContactShadow::Measure() const {
    const Mat4 toObject = glm::inverse(transform().Matrix());
    std::optional<Bounds> total;
    for (const MeshRenderer* mesh : GetComponentsInChildren<MeshRenderer>()) {
        if (!mesh->GetModel()) continue;
        const Bounds local = mesh->LocalBounds().Transformed(toObject * mesh->transform().Matrix());
        if (total) {
            total->Encapsulate(local);
        } else {
            total = local;
        }
    }
    return total.value_or(Bounds{});
}

void ContactShadow::Draw(DrawList& list) {
    if (glm::dot(transform().Up(), worldUp) < uprightCosine) return;
    Rect area;
    float floor = 0;
    if (size) {
        area = {-*size * 0.5f, *size * 0.5f};
    } else {
        if (!footprint) footprint = Measure();
        area = {{footprint->Min().x, footprint->Min().z}, {footprint->Max().x, footprint->Max().z}};
        floor = footprint->Min().y;
    }
    // The dark core covers the footprint; the soft edge reaches a little beyond it.
    const float reach = softness * 0.5f;
    area.min -= reach;
    area.max += reach;
    if (area.Size().x <= 0 || area.Size().y <= 0) return;

    // The shape's plane (x, y) lies on the object's floor (x, z), facing up.
    Mat4 flat{1};
    flat[1] = Vec4{0, 0, 1, 0};
    flat[2] = Vec4{0, 1, 0, 0};
    flat[3] = Vec4{0, floor + lift, 0, 1};
    list.SetTransform(transform().Matrix() * flat);
    const Vec2 extent = area.Size();
    const float halfShorter = std::min(extent.x, extent.y) * 0.5f;
    list.AddRoundedRect({.rect = area,
                         .color = colors::black.WithAlpha(strength),
                         .radius = round ? halfShorter : std::min(softness, halfShorter),
                         .softness = std::min(softness, halfShorter * 2)});
}

}  // namespace ink

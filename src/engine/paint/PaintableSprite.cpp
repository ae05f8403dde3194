/*
 * Keeps the list of enabled paintable sprites and maps screen points to pixels of their pictures.
 * Enabling and disabling edit the list that AllEnabled hands out. PixelAt goes through the
 * sprite's plane or the widget's rectangle, and PixelUnder narrows its answer to the picture
 * itself.
 */
#include "engine/paint/PaintableSprite.h"

#include <cmath>

#include "engine/content/Registry.h"
#include "engine/image/Texture.h"
#include "engine/paint/PaintTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Picture.h"

namespace ink {

INK_REGISTER(PaintableSprite);

namespace {

/// The world's enabled paintable sprites.
struct PaintableSprites {
    std::vector<Ref<PaintableSprite>> enabled;
};

/// Maps a point of a rectangle (y up) to the pixels of a picture of `size` (y down) that fills it.
Vec2 ToPixels(Vec2 point, const Rect& rect, IVec2 size) {
    // Callers rule out an empty rectangle, which would divide by zero. With a rectangle from (-1,
    // -1) to (1, 1) and a picture of 100 by 50, the point (0.5, 0.5) has shares 0.75 and 0.25, so
    // pixel (75, 12.5).
    const Vec2 share{(point.x - rect.min.x) / rect.Size().x, (rect.max.y - point.y) / rect.Size().y};
    return share * Vec2(size);
}

}  // namespace

const std::vector<Ref<PaintableSprite>>& PaintableSprite::AllEnabled() {
    auto& list = Service<PaintableSprites>().enabled;
    std::erase_if(list, [](const Ref<PaintableSprite>& sprite) { return !sprite; });
    // This is the live list, which changes as sprites are switched on or off; copy it before a
    // loop that may cause that.
    return list;
}

void PaintableSprite::OnEnable() {
    Service<PaintableSprites>().enabled.emplace_back(this);
}

void PaintableSprite::OnDisable() {
    std::erase_if(Service<PaintableSprites>().enabled,
                  [this](const Ref<PaintableSprite>& sprite) { return !sprite || sprite.get() == this; });
}

PaintTexture* PaintableSprite::Texture() const {
    return GetComponent<PaintTexture>();
}

std::optional<Vec2> PaintableSprite::PixelAt(Vec2 screen, const Camera* camera) const {
    PaintTexture* texture = Texture();
    if (!texture) return std::nullopt;
    // Size first takes over a picture newly given to the sprite, so the mapping uses the current
    // one.
    const IVec2 size = texture->Size();
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    // The renderer is tried before the interface picture, the same order in which PaintTexture
    // chooses what it paints.
    if (const auto* sprite = GetComponent<SpriteRenderer>()) {
        if (!camera) return std::nullopt;
        // The sprite lies in its object's xy plane: meet the camera's ray with it in the object's own space.
        const Mat4 toLocal = glm::inverse(transform().Matrix());
        const Ray ray = camera->ScreenPointToRay(screen);
        const Vec3 origin{toLocal * Vec4{ray.origin, 1}};
        const Vec3 direction{toLocal * Vec4{ray.direction, 0}};
        if (std::fabs(direction.z) < 1e-9f) return std::nullopt;
        // Solves origin.z + distance * direction.z = 0: from z = -10 with direction z = 2, the
        // plane is met at 5.
        const float distance = -origin.z / direction.z;
        // Written as a negation so that NaN is rejected along with planes behind the ray's start.
        if (!(distance >= 0)) return std::nullopt;
        const Rect rect = sprite->LocalRect();
        if (rect.Size().x <= 0 || rect.Size().y <= 0) return std::nullopt;
        return ToPixels(Vec2{origin + direction * distance}, rect, size);
    }
    if (const auto* picture = GetComponent<Picture>()) {
        Widget& widget = picture->widget();
        if (!widget.IsShown()) return std::nullopt;
        const WidgetState state = widget.State();
        const Rect rect = picture->ShownRect(state.size);
        if (rect.Size().x <= 0 || rect.Size().y <= 0) return std::nullopt;
        return ToPixels(state.toScreen.Inverse(screen), rect, size);
    }
    return std::nullopt;
}

std::optional<Vec2> PaintableSprite::PixelUnder(Vec2 screen, const Camera* camera) const {
    const auto pixel = PixelAt(screen, camera);
    if (!pixel) return std::nullopt;
    const Vec2 size(Texture()->Size());
    // The far edges are excluded: on a picture 64 wide, 63.9 is on it and 64 is not.
    if (pixel->x < 0 || pixel->y < 0 || pixel->x >= size.x || pixel->y >= size.y) return std::nullopt;
    return pixel;
}

}  // namespace ink

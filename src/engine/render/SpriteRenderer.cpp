#include "engine/render/SpriteRenderer.h"

#include "engine/content/Fields.h"
#include "engine/render/DrawList.h"

namespace ink {

INK_REGISTER(SpriteRenderer);

void SpriteRenderer::Describe(Fields& fields) {
    FlatRenderer::Describe(fields);
    // Content names a picture by its path; code may also hand over one made at run time.
    const Texture* picture = sprite.get();
    fields("sprite", picture)("size", size);
    sprite = picture;
}

Rect SpriteRenderer::LocalRect() const {
    Vec2 shown = size;
    if (const Texture* picture = sprite.get(); picture && picture->Size().x > 0 && picture->Size().y > 0) {
        const Vec2 own{picture->Size()};
        shown = own * std::min(size.x / own.x, size.y / own.y);
    }
    return {-shown * 0.5f, shown * 0.5f};
}

Bounds SpriteRenderer::LocalBounds() const {
    const Rect rect = LocalRect();
    return Bounds::FromCorners({rect.min, 0}, {rect.max, 0});
}

void SpriteRenderer::Draw(DrawList& list, const Camera&) {
    // A sprite waiting for its picture shows nothing rather than a blank square.
    if (!sprite) return;
    list.AddRect(LocalRect(), GetColor(), sprite.get());
}

}  // namespace ink

/*
 * Draws the filled part of a texture inside the rectangle that ShownRect works out, cutting the
 * texture by the same shares so that a partial fill crops the picture rather than squeezing it.
 */
#include "engine/ui/Picture.h"

#include "engine/content/Fields.h"
#include "engine/image/Texture.h"
#include "engine/ui/Painter.h"

namespace ink {

INK_REGISTER(Picture);

void Picture::Describe(Fields& fields) {
    FillGraphic::Describe(fields);
    fields("texture", texture)("color", tint)("stretch", stretch);
}

void Picture::Paint(Painter& painter) {
    if (!texture || texture->Size().x <= 0 || texture->Size().y <= 0) return;
    const Rect frame = ShownRect(painter.State().size);
    // The filled share of the frame, and the same share of the texture (whose rows run downwards).
    const Rect filled = FilledRect(frame.Size());
    const Vec2 from = filled.min / frame.Size(), to = filled.max / frame.Size();
    // Flips the vertical share: the lower half of the frame, 0 to 0.5, reads rows 0.5 to 1.
    const Rect uv{{from.x, 1 - to.y}, {to.x, 1 - from.y}};
    painter.Picture({frame.min + filled.min, frame.min + filled.max}, tint, texture, uv);
}

Rect Picture::ShownRect(Vec2 size) const {
    if (stretch || !texture || texture->Size().x <= 0 || texture->Size().y <= 0) return {Vec2{0}, size};
    const Vec2 picture(texture->Size());
    // The tighter side decides: 200 by 100 in a square of 100 is shown 100 by 50, centred.
    const float scale = std::min(size.x / picture.x, size.y / picture.y);
    const Vec2 shown = picture * scale;
    return {(size - shown) / 2.0f, (size + shown) / 2.0f};
}

}  // namespace ink

/*
 * Lends its radius and colour to PaintTexture, which does the painting.
 */
#include "engine/paint/DecalBrush.h"

#include "engine/content/Fields.h"
#include "engine/paint/PaintTexture.h"

namespace ink {

INK_REGISTER(DecalBrush);

void DecalBrush::Describe(Fields& fields) {
    fields("radius", radius)("color", color);
    // A radius of 0 is accepted; the negated test also catches NaN.
    if (!(radius >= 0)) fields.Fail("radius must not be negative");
}

bool DecalBrush::Stamp(PaintTexture& texture, Vec2 from, Vec2 to) const {
    return texture.Paint(from, to, radius, Pixel::From(color));
}

}  // namespace ink

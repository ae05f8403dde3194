#include "game/tattoo/TattooBrushData.h"

#include "engine/content/Fields.h"
#include "engine/image/Texture.h"

namespace ink {

INK_REGISTER(BrushColorData);
INK_REGISTER(BrushSizeData);

void BrushColorData::Describe(Fields& fields) {
    fields.Required("Value", value)("Sprite", sprite);
    // A counter compares every channel, so a see-through colour would never count as painted.
    if (value.a < 1) fields.Fail("Value must be opaque");
}

void BrushSizeData::Describe(Fields& fields) {
    fields.Required("Value", value)("Sprite", sprite);
    if (!(value > 0)) fields.Fail("Value must be above 0");
}

}  // namespace ink

/*
 * Checks icon names against the icon font as they are read, and paints the chosen glyph as a
 * distance field in the middle of the widget.
 */
#include "engine/ui/Icon.h"

#include "engine/content/Fields.h"
#include "engine/render/DrawList.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Painter.h"

namespace ink {

INK_REGISTER(Icon);

void ReadField(const FieldSource& source, IconName& field) {
    field.name = source.value.AsString();
    if (!field.name.empty() && !Fonts::Get().IconCode(field.name)) {
        source.value.Fail("the icon font has no glyph '" + field.name + "'");
    }
}

void Icon::Describe(Fields& fields) {
    fields("icon", icon)("color", color)("size", size);
}

void Icon::SetIcon(IconName value) {
    // An icon's content size does not depend on its glyph, so the layout changes only between some
    // icon and none.
    const bool blankChanges = value.name.empty() != icon.name.empty();
    icon = std::move(value);
    if (blankChanges) InvalidateLayout();
}

Color Icon::GetColor() const {
    // Paint does not use this fallback: without a colour of its own the icon takes the panel's
    // foreground, which is not known here.
    return color.value_or(colors::white);
}

void Icon::Paint(Painter& painter) {
    Fonts& fonts = Fonts::Get();
    const auto code = fonts.IconCode(icon.name);
    if (!code) return;
    const Glyph& glyph = fonts.GlyphOf(Typeface::Icons, *code);
    if (glyph.IsBlank()) return;
    // The icon font's glyphs fill their em square, whose top lies an em above the baseline.
    const Vec2 center = painter.State().size / 2.0f;
    const Vec2 pen = center + Vec2{-size / 2, -size / 2};  // the baseline's left end, y up
    // Glyph quads are in ems with y down, so negating y swaps min and max. A quad from y -1 to 0
    // becomes 0 to 1, which at size 28 in a widget 100 high spans 36 to 64.
    const Rect quad{pen + Vec2{glyph.quad.min.x, -glyph.quad.max.y} * size,
                    pen + Vec2{glyph.quad.max.x, -glyph.quad.min.y} * size};
    const Color tint = color.value_or(painter.State().foreground);
    painter.list.AddDistanceField(painter.ToScreen(quad), painter.Tint(tint), fonts.Atlas(), fonts.UvOf(glyph));
}

}  // namespace ink

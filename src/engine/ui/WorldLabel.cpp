/*
 * Sets rich text in a box and draws it glyph by glyph from a distance field atlas. Text comes
 * either as given or from a key; a keyed label subscribes to the change of language and reads its
 * text again then. Draw lays the text out each time it runs, in dp, and turns the places into
 * metres.
 */
#include "engine/ui/WorldLabel.h"

#include "engine/content/Fields.h"
#include "engine/render/DrawList.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"

namespace ink {

INK_REGISTER(WorldLabel);

void WorldLabel::Describe(Fields& fields) {
    FlatRenderer::Describe(fields);
    Themed<TextStyle> themed;
    // The theme's style comes first so that the single fields after it can override parts of it.
    fields("style", themed);
    if (themed.style) style = *themed.style;
    fields("face", style.format.face)("fontSize", style.format.size)("align", style.format.align);
    fields("textColor", style.color)("outline", style.outline)("outlineColor", style.outlineColor);
    fields("size", size)("text", text)("key", key);
    if (!key.key.empty()) text = key.Text();
}

void WorldLabel::SetText(std::string_view value) {
    if (!key.key.empty()) {
        key.key.clear();
        Service<Localization>().LocaleChanged.Unsubscribe(this);
    }
    text = std::string(value);
}

void WorldLabel::SetKey(std::string_view value) {
    key.key = std::string(value);
    text = key.Text();
    FollowLocale();
}

void WorldLabel::OnCreate() {
    if (key.key.empty()) return;
    FollowLocale();
    // A label first shown after a change of language has missed it: its text was read when it was authored.
    text = key.Text();
}

void WorldLabel::FollowLocale() {
    Localization& texts = Service<Localization>();
    // Unsubscribing first leaves one subscription however often SetKey is called.
    texts.LocaleChanged.Unsubscribe(this);
    texts.LocaleChanged.Subscribe(this, [this] { text = key.Text(); });
}

Bounds WorldLabel::LocalBounds() const {
    return {Vec3{0}, Vec3{size / 2.0f, 0.01f}};
}

void WorldLabel::Draw(DrawList& list, const Camera&) {
    if (text.empty()) return;
    Fonts& fonts = Fonts::Get();
    const TextLayout layout = LayOutText(text, style.format, size * dpPerMetre);
    const Color base = style.color.value_or(colors::white) * GetColor();
    // From the layout's dp, y down from the top left, to metres about the centre, y up.
    const auto place = [&](Vec2 down) { return Vec2{down.x, -down.y} / dpPerMetre + Vec2{-size.x, size.y} / 2.0f; };
    // In a box of 1 by 0.3 metres, place maps dp (0, 0) to (-0.5, 0.15) and (100, 30) to (0.5,
    // -0.15). A colour passed to draw replaces the glyph's own but still fades with the label's
    // alpha.
    const auto draw = [&](float threshold, std::optional<Color> only) {
        for (const PlacedGlyph& placed : layout.glyphs) {
            if (placed.glyph.isSprite) continue;
            const Glyph& glyph = fonts.GlyphOf(placed.glyph.face, placed.glyph.code);
            if (glyph.IsBlank()) continue;
            const Vec2 topLeft = place(placed.pen + glyph.quad.min * placed.size);
            const Vec2 bottomRight = place(placed.pen + glyph.quad.max * placed.size);
            const Color tint = only ? only->WithAlpha(only->a * base.a) : placed.glyph.ColorWithin(base);
            list.AddDistanceField({{topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}}, tint, fonts.Atlas(),
                                  fonts.UvOf(glyph), threshold);
        }
    };
    if (style.outline > 0 && !layout.glyphs.empty()) {
        // A lower threshold takes in more of the field round each glyph, down to a floor of 0.02.
        // The outline is drawn first so that the letters cover its inside.
        const float reach = style.outline / layout.glyphs.front().size * Fonts::atlasEm / Fonts::spread * 0.5f;
        draw(std::max(0.5f - reach, 0.02f), style.outlineColor);
    }
    draw(0.5f, std::nullopt);
}

}  // namespace ink

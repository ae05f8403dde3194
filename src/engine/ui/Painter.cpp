/*
 * Converts what a widget draws in its own dp into pixel primitives on a DrawList. Begin has to run
 * before a widget paints, since the later calls read the transform, alpha and grey flag it stored.
 * Positions then go through the transform, lengths through ToPixels and colours through Tint. Text
 * builds on this: sprites go out through Picture, other glyphs as distance fields cut from the
 * font atlas.
 */
#include "engine/ui/Painter.h"

#include "engine/content/Content.h"
#include "engine/image/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"

namespace ink {

namespace {

/// How a glyph's em compares with the square that an inline sprite fills.
constexpr float spriteShare = 0.8f;

}  // namespace

void Painter::Begin(const WidgetState& widgetState) {
    state = widgetState;
    list.SetClip(state.clip);
}

// Measures a transformed unit vector along x, so rotation and translation have no effect; at a
// scale of 2, 8 dp become 16 pixels.
float Painter::ToPixels(float dp) const {
    const Vec2 unit = state.toScreen.linear * Vec2{1, 0};
    return dp * glm::length(unit);
}

Color Painter::Tint(Color color) const {
    if (state.greyed) {
        const float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
        // Mixes 60% grey with 40% of the colour, so a hint of hue survives: pure red has grey 0.3
        // and ends at 0.58, 0.18, 0.18.
        color = Color{grey, grey, grey, color.a * 0.6f} * 0.6f + color * 0.4f;
    }
    return color.WithAlpha(color.a * state.alpha);
}

void Painter::Shape(RoundedRect shape) {
    shape.rect = ToScreen(shape.rect);
    shape.radius = ToPixels(shape.radius);
    shape.border = ToPixels(shape.border);
    // The floor comes after the conversion, so it is one screen pixel at whatever scale the widget
    // has.
    shape.softness = std::max(ToPixels(shape.softness), 1.0f);
    shape.color = Tint(shape.color);
    if (shape.bottomColor) shape.bottomColor = Tint(*shape.bottomColor);
    list.AddRoundedRect(shape);
}

void Painter::Picture(const Rect& local, Color color, const Texture* texture, const Rect& uv) {
    list.AddRect(ToScreen(local), Tint(color), texture, uv);
}

void Painter::Polygon(std::span<const Vec2> corners, Color color) {
    std::vector<DrawList::Corner> screen;
    screen.reserve(corners.size());
    for (const Vec2 corner : corners) screen.push_back({Vec3{state.toScreen(corner), 0}, Vec2{0}, Tint(color)});
    list.AddPolygon(screen);
}

// Draws the outlines of the whole text before its fills, so that no outline covers a neighbouring
// letter.
void Painter::Text(const TextLayout& layout, const Rect& box, Color color, float outline, Color outlineColor) {
    Fonts& fonts = Fonts::Get();
    const Texture& atlas = fonts.Atlas();
    // Layout runs y down from the box's top left; the widget's space runs y up.
    const auto local = [&](Vec2 down) { return Vec2{box.min.x + down.x, box.max.y - down.y}; };
    const auto draw = [&](float threshold, bool outlinePass) {
        for (const PlacedGlyph& placed : layout.glyphs) {
            const Vec2 pen = local(placed.pen);
            if (placed.glyph.isSprite) {
                if (outlinePass) continue;
                const Texture* sprite = TryLoad<Texture>(inlineSprites[placed.glyph.code]);
                const float side = placed.size * spriteShare;
                // Centres the sprite across its em: at size 20 it is 16 wide with 2 free on each
                // side.
                const Vec2 corner = pen + Vec2{placed.size * (1 - spriteShare) / 2, 0};
                // White keeps the sprite's own colours while the text's alpha still fades it; a
                // sprite that fails to load leaves a gap.
                if (sprite)
                    Picture({corner, corner + Vec2{side}}, colors::white.WithAlpha(color.a), sprite, wholeTexture);
                continue;
            }
            const Glyph& glyph = fonts.GlyphOf(placed.glyph.face, placed.glyph.code);
            if (glyph.IsBlank()) continue;
            const Vec2 topLeft = local(placed.pen + glyph.quad.min * placed.size);
            const Vec2 bottomRight = local(placed.pen + glyph.quad.max * placed.size);
            const Rect quad{{topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}};
            const Color tint =
                outlinePass ? outlineColor.WithAlpha(outlineColor.a * color.a) : placed.glyph.ColorWithin(color);
            // The atlas's rows run downwards, the screen's upwards: the cell's top goes to the quad's top.
            list.AddDistanceField(ToScreen(quad), Tint(tint), atlas, fonts.UvOf(glyph), threshold);
        }
    };
    if (outline > 0) {
        // The field falls by 0.5 over `spread` atlas pixels, that is over spread / atlasEm of an em.
        const float em = layout.glyphs.empty() ? 1 : layout.glyphs.front().size;
        // The first glyph's size stands for the whole text. An outline half as wide as the spread
        // gives a reach of 0.25.
        const float reach = outline / em * Fonts::atlasEm / Fonts::spread * 0.5f;
        // The floor keeps the threshold above 0, so a reach beyond 0.48 widens the outline no
        // further.
        draw(std::max(0.5f - reach, 0.02f), true);
    }
    draw(0.5f, false);
}

}  // namespace ink

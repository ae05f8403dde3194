/*
 * Draws rich text into a picture on the CPU. DrawText lays the text out for the box and blends the
 * placed glyphs in layout order, so a later one covers an earlier one where they overlap. An
 * inline sprite is sampled in colour. A character is read from the glyph atlas as a distance field
 * and turned into coverage. Both go through ForPixels, which pairs a target pixel with its place
 * in the source rectangle, and end in Blend.
 */
#include "engine/text/DrawText.h"

#include <cmath>

#include "engine/content/Content.h"
#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"

namespace ink {

namespace {

/// What `read` gives of the picture's pixels at a point in pixels, filtered between the four nearest pixels.
template <class Read>
auto Filtered(const Image& image, Vec2 point, Read read) {
    // Pixel centres lie at half coordinates, so point 2.5 becomes 2.0 and takes pixel 2 alone.
    // Rounding down, not towards zero, keeps the shares within 0 to 1 left of the first centre
    // too.
    const Vec2 at = point - 0.5f;
    const IVec2 corner{int(std::floor(at.x)), int(std::floor(at.y))};
    const Vec2 share = at - Vec2(corner);
    const auto pixel = [&](int x, int y) {
        // Points beyond the border repeat the edge pixel. The picture must not be empty, or the
        // upper bound falls below the lower.
        x = std::clamp(x, 0, image.Width() - 1), y = std::clamp(y, 0, image.Height() - 1);
        return read(image.At(x, y));
    };
    const auto top = pixel(corner.x, corner.y) * (1 - share.x) + pixel(corner.x + 1, corner.y) * share.x;
    const auto bottom = pixel(corner.x, corner.y + 1) * (1 - share.x) + pixel(corner.x + 1, corner.y + 1) * share.x;
    return top * (1 - share.y) + bottom * share.y;
}

/// The picture's colour at a point.
Color Sample(const Image& image, Vec2 point) {
    return Filtered(image, point, [](Pixel p) { return p.ToColor(); });
}

/// Its alpha alone, which is all that a glyph's distance field holds: a quarter of the work.
float SampleAlpha(const Image& image, Vec2 point) {
    return Filtered(image, point, [](Pixel p) { return float(p.a) * (1 / 255.0f); });
}

/// Lays a colour over a pixel.
void Blend(Pixel& pixel, Color color) {
    const Color below = pixel.ToColor();
    // Half-transparent over half-transparent gives 0.5 + 0.5 * 0.5 = 0.75.
    const float alpha = color.a + below.a * (1 - color.a);
    if (alpha <= 0) return;
    const auto mix = [&](float over, float under) {
        // Pixels hold colours not multiplied by alpha, so the weighted sum is divided by the new
        // alpha.
        return (over * color.a + under * below.a * (1 - color.a)) / alpha;
    };
    pixel = Pixel::From({mix(color.r, below.r), mix(color.g, below.g), mix(color.b, below.b), alpha});
}

/// Visits the pixels that a rectangle covers, clipped to the picture.
template <class Visit>
void ForPixels(Image& image, Rect rect, Visit&& visit) {
    const int left = std::max(0, int(std::floor(rect.min.x))),
              right = std::min(image.Width(), int(std::ceil(rect.max.x)));
    const int top = std::max(0, int(std::floor(rect.min.y))),
              bottom = std::min(image.Height(), int(std::ceil(rect.max.y)));
    for (int y = top; y < bottom; ++y) {
        // The share is taken at the pixel's centre. As partly covered pixels are visited too, it
        // can fall slightly outside 0 to 1.
        for (int x = left; x < right; ++x) visit(x, y, (Vec2{float(x), float(y)} + 0.5f - rect.min) / rect.Size());
    }
}

}  // namespace

void DrawText(Image& image, std::string_view text, Rect box, const TextFormat& format, Color color) {
    if (image.IsEmpty()) return;
    Fonts& fonts = Fonts::Get();
    const TextLayout layout = LayOutText(text, format, box.Size());
    for (const PlacedGlyph& placed : layout.glyphs) {
        const Vec2 pen = box.min + placed.pen;
        const Color tint = placed.glyph.ColorWithin(color);
        if (placed.glyph.isSprite) {
            const Texture* sprite = World::Exists() ? TryLoad<Texture>(inlineSprites[placed.glyph.code]) : nullptr;
            if (!sprite || sprite->Pixels().IsEmpty()) continue;
            const Image& picture = sprite->Pixels();
            // The sprite stands on the baseline with a tenth of the size free on either side: at
            // size 40 it spans 4 to 36 from the pen.
            const float side = placed.size * 0.8f;
            const Rect square{pen + Vec2{placed.size * 0.1f, -side}, pen + Vec2{placed.size * 0.9f, 0}};
            ForPixels(image, square, [&](int x, int y, Vec2 uv) {
                const Color seen = Sample(picture, uv * Vec2(picture.Size()));
                // A sprite keeps its own colours and takes only the opacity of the text.
                Blend(image.At(x, y), seen.WithAlpha(seen.a * tint.a));
            });
            continue;
        }
        // This comes before the atlas is read, because the first request for a glyph draws it
        // there and may enlarge the atlas.
        const Glyph& glyph = fonts.GlyphOf(placed.glyph.face, placed.glyph.code);
        if (glyph.IsBlank()) continue;
        const Image& atlas = fonts.Atlas().Pixels();
        const Rect quad{pen + glyph.quad.min * placed.size, pen + glyph.quad.max * placed.size};
        // The field's alpha is 0.5 on the outline and changes by 1 over 2 * spread atlas pixels.
        const float pixelsPerField = 2.0f * Fonts::spread * placed.size / Fonts::atlasEm;
        ForPixels(image, quad, [&](int x, int y, Vec2 share) {
            const Vec2 atlasPoint = glyph.cell.min + share * glyph.cell.Size();
            const float field = SampleAlpha(atlas, atlasPoint);
            // This keeps the soft edge about one target pixel wide at any size. At size 24 the
            // factor is 2 * 6 * 24 / 48 = 6, so a field of 0.55 gives a coverage of 0.8.
            const float coverage = Clamp01((field - 0.5f) * pixelsPerField + 0.5f);
            if (coverage > 0) Blend(image.At(x, y), tint.WithAlpha(tint.a * coverage));
        });
    }
}

}  // namespace ink

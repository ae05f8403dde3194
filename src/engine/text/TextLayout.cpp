/*
 * Sets rich text in a box by choosing its line breaks, its size and the place of each glyph.
 * LayOutText builds one Setter, which parses the text and looks up the advances once, for an em of
 * 1. Try breaks the text at a given size and reports whether it fits; it leaves the Setter
 * unchanged, so it can be run for size after size. Place turns an attempt into pen positions and
 * must get the same size that attempt was made with.
 */
#include "engine/text/TextLayout.h"

#include <cmath>

#include "engine/text/Fonts.h"
#include "engine/text/Unicode.h"

namespace ink {

namespace {

bool IsBlank(const RichGlyph& glyph) {
    return !glyph.isSprite && (glyph.code == ' ' || glyph.code == '\t' || glyph.code == 0x3000);
}

bool IsHyphen(const RichGlyph& glyph) {
    return !glyph.isSprite && (glyph.code == '-' || glyph.code == 0x2010 || glyph.code == 0x2013);
}

bool IsNewline(const RichGlyph& glyph) {
    return !glyph.isSprite && glyph.code == '\n';
}

struct Line {
    size_t start = 0, end = 0;  // glyphs [start, end)
    float width = 0;
    // Starts at 1, so a line of small text is as high as an ordinary one.
    float scale = 1;  // the largest glyph's
};

/// The text at one size: lines and whether each fits the width.
struct Attempt {
    std::vector<Line> lines;
    float width = 0;
    float height = 0;
    bool fits = true;
};

class Setter {
public:
    Setter(std::string_view richText, const TextFormat& textFormat) : format(textFormat) {
        // Upper-casing comes before parsing and leaves the tags alone, so that their names still
        // match.
        glyphs = ParseRichText(format.upperCase ? ToUpper(richText) : std::string(richText), format.face);
        Fonts& fonts = Fonts::Get();
        metrics = fonts.Metrics(format.face);
        advances.reserve(glyphs.size());
        for (const RichGlyph& glyph : glyphs) {
            const float advance = glyph.isSprite ? 1.0f : fonts.GlyphOf(glyph.face, glyph.code).advance;
            advances.push_back(advance * glyph.scale);
        }
    }

    /// Breaks into lines no wider than `width` at an em of `size`. Words are split only when `split` is set.
    Attempt Try(float size, Vec2 box, bool split) const {
        Attempt attempt;
        // Without wrapping only newlines end a line, but the fit is still measured against the
        // box, so long text shrinks.
        const float width = format.wrap ? box.x : unbounded;
        size_t i = 0;
        // An empty text still gets one empty line, and with it a height.
        while (i < glyphs.size() || attempt.lines.empty()) {
            Line line{i, i};
            // The pen, blanks included. line.width follows it only at other glyphs, so blanks at
            // the end of a line don't count and can't upset the alignment.
            float x = 0;
            std::optional<Line> lastBreak;  // the line as it would end at the last chance to break
            size_t resumeAt = glyphs.size();
            size_t j = i;
            for (; j < glyphs.size(); ++j) {
                const RichGlyph& glyph = glyphs[j];
                if (IsNewline(glyph)) {
                    resumeAt = j + 1;
                    break;
                }
                const float advance = advances[j] * size;
                if (IsBlank(glyph)) {
                    if (line.end > line.start) lastBreak = line;
                    x += advance;
                    continue;
                }
                // With advances of 0.5 em, a size of 10 and a width of 22, "ab cd" has x at 20
                // after c. Then d would reach 25, so the line falls back to "ab", 10 wide, and the
                // next one starts at c. The line must already hold a glyph, or splitting in a box
                // narrower than one glyph would never move on.
                if (x + advance > width + 0.001f && line.end > line.start) {
                    if (lastBreak) {
                        resumeAt = lastBreak->end;
                        line = *lastBreak;
                        break;
                    }
                    if (split) {
                        resumeAt = j;
                        break;
                    }
                }
                x += advance;
                line.end = j + 1;
                line.width = x;
                line.scale = std::max(line.scale, glyph.scale);
                // Recorded after the hyphen is added, so the hyphen stays at the end of its line.
                if (IsHyphen(glyph)) lastBreak = line;
            }
            if (j == glyphs.size()) resumeAt = glyphs.size();
            // Blanks at the start of a wrapped line are dropped.
            while (resumeAt < glyphs.size() && IsBlank(glyphs[resumeAt])) ++resumeAt;
            attempt.lines.push_back(line);
            attempt.width = std::max(attempt.width, line.width);
            attempt.height += LineHeight(line, size);
            if (line.width > box.x + 0.001f) attempt.fits = false;
            if (resumeAt >= glyphs.size() && (j == glyphs.size() || !IsNewline(glyphs[j]))) break;
            i = resumeAt;
        }
        if (attempt.height > box.y + 0.001f) attempt.fits = false;
        return attempt;
    }

    float LineHeight(const Line& line, float size) const {
        return metrics.lineHeight * size * std::max(1.0f, line.scale);
    }

    TextLayout Place(const Attempt& attempt, float size, Vec2 box) const {
        TextLayout layout;
        layout.size = {attempt.width, attempt.height};
        layout.lineCount = int(attempt.lines.size());
        // A side without a limit counts as being as long as the text, since centring in infinity
        // gives no usable position.
        const Vec2 room{std::isfinite(box.x) ? box.x : attempt.width, std::isfinite(box.y) ? box.y : attempt.height};
        float top = 0;
        if (format.verticalAlign == VerticalAlign::Middle) top = (room.y - attempt.height) / 2;
        if (format.verticalAlign == VerticalAlign::Bottom) top = room.y - attempt.height;
        for (const Line& line : attempt.lines) {
            const float height = LineHeight(line, size);
            const float inkHeight = (metrics.ascender + metrics.descender) * size * std::max(1.0f, line.scale);
            // At a size of 20, with an ascender of 0.9, a descender of 0.3 and a line height of
            // 1.4, the line is 28 high and the ink 24. Half of the spare 4 goes above, so the
            // baseline lies 2 + 18 = 20 below top.
            const float baseline =
                top + (height - inkHeight) / 2 + metrics.ascender * size * std::max(1.0f, line.scale);
            float x = 0;
            if (format.align == TextAlign::Center) x = (room.x - line.width) / 2;
            if (format.align == TextAlign::Right) x = room.x - line.width;
            for (size_t k = line.start; k < line.end; ++k) {
                if (!IsBlank(glyphs[k]))
                    layout.glyphs.push_back({glyphs[k], Vec2{x, baseline}, size * glyphs[k].scale});
                x += advances[k] * size;
            }
            top += height;
        }
        return layout;
    }

private:
    // Held by reference, so the format must outlive the Setter.
    const TextFormat& format;
    std::vector<RichGlyph> glyphs;
    std::vector<float> advances;  // at an em of 1
    FaceMetrics metrics;
};

}  // namespace

TextLayout LayOutText(std::string_view richText, const TextFormat& format, Vec2 box) {
    const Setter setter(richText, format);
    const float largest = format.size;
    // A minScale above 1 counts as 1 and one below 0.01 as 0.01, so text never grows to fit.
    const float smallest = format.size * std::min(1.0f, std::max(format.minScale, 0.01f));
    if (Attempt whole = setter.Try(largest, box, false); whole.fits || smallest >= largest) {
        if (!whole.fits) whole = setter.Try(largest, box, true);
        TextLayout layout = setter.Place(whole, largest, box);
        layout.overflows = !whole.fits && !setter.Try(largest, box, true).fits;
        return layout;
    }
    const Attempt least = setter.Try(smallest, box, false);
    if (!least.fits) {
        const Attempt split = setter.Try(smallest, box, true);
        TextLayout layout = setter.Place(split, smallest, box);
        layout.overflows = !split.fits;
        return layout;
    }
    // Somewhere between the two: find the largest size that fits.
    float fitting = smallest, failing = largest;
    // Each step halves the gap: between 11 and 22 it ends at 11/128, under 0.1. fitting only takes
    // sizes that have passed Try, so the layout made from it doesn't overflow.
    for (int step = 0; step < 7; ++step) {
        const float middle = (fitting + failing) / 2;
        (setter.Try(middle, box, false).fits ? fitting : failing) = middle;
    }
    return setter.Place(setter.Try(fitting, box, false), fitting, box);
}

}  // namespace ink

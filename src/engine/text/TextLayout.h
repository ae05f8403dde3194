#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/text/RichText.h"

namespace ink {

/// A side of a text box that sets no limit.
inline constexpr float unbounded = std::numeric_limits<float>::infinity();

struct PlacedGlyph {
    RichGlyph glyph;
    Vec2 pen{0};     // on the baseline, from the box's top left corner, y down
    float size = 0;  // of an em
};

/// A text set in a box.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // without blanks
    Vec2 size{0};
    int lineCount = 0;
    /// It does not fit even at its smallest size.
    bool overflows = false;
};

/// Wraps at blanks and hyphens, shrinks until the text fits, and aligns it. A word is split only when it is too long
/// at the smallest size.
TextLayout LayOutText(std::string_view richText, const TextFormat& format, Vec2 box);

}  // namespace ink

#pragma once

// Rich text is UTF-8 with these tags, which may be left unclosed. Anything else between < and > shows as written.
//
//     <sprite=0> <sprite index=1>    dollars, premium currency
//     <icon=shopping_cart>           a glyph of the icon font
//     <color=red> <color=#0B6FFF>    until </color>
//     <size=60%>                     until </size>
//     <b>                            until </b>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/text/TextFormat.h"

namespace ink {

/// The colour of a tag. A named colour has two shades, so that it can be read on any panel.
struct TagColor {
    Color onDark;
    Color onLight;
};

/// A character or an inline sprite, with the tags that hold for it.
struct RichGlyph {
    char32_t code = 0;  // for a sprite, its index
    Typeface face = Typeface::Regular;
    bool isSprite = false;
    float scale = 1;
    std::optional<TagColor> color;

    /// Its colour within a text of colour `base`, whose alpha it shares.
    Color ColorWithin(Color base) const;
};

/// The content paths of the inline sprites, by index.
inline constexpr std::array inlineSprites{"art/ui/dollar", "art/ui/premium"};

std::vector<RichGlyph> ParseRichText(std::string_view text, Typeface face);

/// The text as a player reads it: without tags, and with "$" and "◆" for the two sprites.
std::string PlainText(std::string_view richText);

}  // namespace ink

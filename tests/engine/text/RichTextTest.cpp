/*
 * Checks how marked-up text becomes a list of RichGlyph, each with its own colour, scale and face,
 * and how the same markup is reduced to plain text. Describe turns a glyph list into a short
 * string, so that the table of cases can state its expectations legibly. The Unicode test covers
 * the decoding, encoding and upper-casing helpers by themselves.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/text/Unicode.h"

namespace ink {
namespace {

/// Writes parsed glyphs compactly: characters as themselves, a sprite as [N], an icon glyph as {icon}, and a glyph
/// with another colour, size or face marked by a suffix: ~ coloured, % scaled, * bolder.
std::string Describe(const std::vector<RichGlyph>& glyphs) {
    std::string out;
    for (const RichGlyph& glyph : glyphs) {
        if (glyph.isSprite) {
            out += "[" + std::to_string(glyph.code) + "]";
        } else if (glyph.face == Typeface::Icons) {
            out += "{icon}";
        } else {
            AppendCodePoint(out, glyph.code);
        }
        // Suffixes come in a fixed order, so a glyph with all three reads a~%*, and expectations
        // must follow it.
        if (glyph.color) out += "~";
        if (glyph.scale != 1) out += "%";
        // Heavy gets no mark, so the cases parse from Regular, where <b> leads to Bold.
        if (glyph.face == Typeface::Bold) out += "*";
    }
    return out;
}

struct ParseCase {
    const char* name;
    const char* text;
    const char* expected;
};

class RichTextParsing : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParsing, ReadsTags) {
    EXPECT_EQ(Describe(ParseRichText(GetParam().text, Typeface::Regular)), GetParam().expected);
}

// A tag that is unknown, malformed or has a bad value stays in the text as written, while a
// closing tag with nothing to close vanishes. An unclosed tag lasts to the end of the text. The
// last argument names the tests, so names must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParsing,
    testing::Values(
        ParseCase{"plain", "ab", "ab"}, ParseCase{"sprite", "<sprite=0>5", "[0]5"},
        ParseCase{"spriteIndex", "<sprite index=1>", "[1]"}, ParseCase{"spriteOutOfRange", "<sprite=7>", "<sprite=7>"},
        ParseCase{"namedColor", "a<color=red>b</color>c", "ab~c"}, ParseCase{"hexColor", "<color=#0B6FFF>x", "x~"},
        ParseCase{"unknownColor", "<color=nope>x", "<color=nope>x"},
        ParseCase{"unclosedColor", "<color=red>ab", "a~b~"},
        ParseCase{"nestedColors", "<color=red><color=blue>a</color>b", "a~b~"},
        ParseCase{"size", "<size=60%>a</size>b", "a%b"}, ParseCase{"sizeWithoutPercent", "<size=60>a", "<size=60>a"},
        ParseCase{"bold", "<b>a</b>b", "a*b"}, ParseCase{"strayClosing", "</b></color>a", "a"},
        ParseCase{"unknownTag", "<i>a", "<i>a"}, ParseCase{"lessThan", "1 < 2", "1 < 2"},
        ParseCase{"unterminated", "a <color=red", "a <color=red"}, ParseCase{"icon", "<icon=shopping_cart>", "{icon}"},
        ParseCase{"unknownIcon", "<icon=no_such_icon>", "<icon=no_such_icon>"}, ParseCase{"utf8", "ü€", "ü€"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, TagsCarryTheirValues) {
    // The tags close in the order they were opened, not nested: a has both size and colour, b only
    // the colour and c neither.
    const auto glyphs = ParseRichText("<size=50%><color=#ff0000>a</size>b</color>c", Typeface::Bold);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(glyphs[0].scale, 0.5f);
    EXPECT_FLOAT_EQ(glyphs[1].scale, 1);
    EXPECT_EQ(glyphs[1].color->onDark, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(glyphs[2].color);
    // The tag goes one step up from the base face, so text that is already Bold becomes Heavy.
    EXPECT_EQ(ParseRichText("<b>a", Typeface::Bold)[0].face, Typeface::Heavy);
}

TEST(RichText, NamedColoursPickTheShadeThatReadsOnTheTextsPanel) {
    const RichGlyph red = ParseRichText("<color=red>a", Typeface::Regular)[0];
    // The surrounding text colour tells the panel: white text implies a dark one, black a light
    // one. Its alpha carries over to the tag's colour.
    const Color onDark = red.ColorWithin(colors::white.WithAlpha(0.5f));
    const Color onLight = red.ColorWithin(colors::black);
    EXPECT_EQ(onDark, red.color->onDark.WithAlpha(0.5f));
    EXPECT_EQ(onLight, red.color->onLight);
    EXPECT_NE(onDark, onLight);
}

TEST(RichText, PlainTextIsWhatThePlayerReads) {
    // Sprites are replaced by characters, whereas icons and tags leave nothing behind.
    EXPECT_EQ(PlainText("<sprite=0>12 and <sprite index=1>3"), "$12 and ◆3");
    EXPECT_EQ(PlainText("<color=red>Sale</color> <size=80%>now<b>!"), "Sale now!");
    EXPECT_EQ(PlainText("<icon=star>Top 1 < 2"), "Top 1 < 2");
}

TEST(Unicode, DecodesAndReplacesDamage) {
    // Sequences of one to four bytes, then 0xFF, which is never valid, and a lead byte cut off by
    // the end. Each damaged byte gives one U+FFFD.
    std::string_view text = "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\xC3";
    // The call removes what it has read from the front of the view, and the loop ends only because
    // even a damaged byte is consumed.
    std::u32string codes;
    while (!text.empty()) codes += TakeCodePoint(text);
    EXPECT_EQ(codes, (std::u32string{U'a', 0xFC, 0x20AC, 0x1F600, 0xFFFD, 0xFFFD}));
    std::string encoded;
    for (const char32_t code : codes) AppendCodePoint(encoded, code);
    EXPECT_EQ(encoded, "aü€😀\uFFFD\uFFFD");
    // The ß has no single capital here and stays, and the tag must keep its lower case.
    EXPECT_EQ(ToUpper("straße <color=red>ölig</color> ž"), "STRAßE <color=red>ÖLIG</color> Ž");
}

}  // namespace
}  // namespace ink

/*
 * Checks where LayOutText puts glyphs, how large they become and when it reports an overflow. A
 * layout first wraps at the box's width, then shrinks the text, and splits words only at the
 * smallest size. Exact widths depend on the font, so most expectations are relations between
 * layouts or limits set by the box.
 */
#include <gtest/gtest.h>

#include "engine/text/TextLayout.h"

namespace ink {
namespace {

constexpr const char* sentence = "The quick brown fox jumps over the lazy dog";

// Top and left alignment put the text at the box's origin, so pens can be compared directly.
// Fields not named here keep their defaults, among them the smallest scale, which the shrinking
// tests take to be a half.
TextFormat Format(float size = 20, TextAlign align = TextAlign::Left) {
    return TextFormat{.face = Typeface::Regular, .size = size, .align = align, .verticalAlign = VerticalAlign::Top};
}

/// The right edge of the rightmost glyph's pen, which is where the glyph starts.
float RightmostPen(const TextLayout& layout) {
    float right = 0;
    for (const PlacedGlyph& glyph : layout.glyphs) right = std::max(right, glyph.pen.x);
    return right;
}

TEST(TextLayout, WrapsAtBlanksWithinTheWidth) {
    // With both sides unbounded there is no reason to wrap or shrink, which makes this the natural
    // size.
    const TextLayout oneLine = LayOutText(sentence, Format(), {unbounded, unbounded});
    const TextLayout wrapped = LayOutText(sentence, Format(), {120, unbounded});
    EXPECT_EQ(oneLine.lineCount, 1);
    EXPECT_GT(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, 120);
    EXPECT_FALSE(wrapped.overflows);
    // Blanks are not placed, every other character is, and every word keeps its letters on one baseline.
    EXPECT_EQ(wrapped.glyphs.size(), std::string_view(sentence).size() - 8);
    EXPECT_EQ(wrapped.glyphs[0].pen.y, wrapped.glyphs[2].pen.y);  // "The"
    EXPECT_GT(wrapped.glyphs.back().pen.y, wrapped.glyphs.front().pen.y);
    // Wrapping alone was enough, as the height is unbounded, so the size stays as asked.
    EXPECT_FLOAT_EQ(wrapped.glyphs[0].size, 20);
}

TEST(TextLayout, BreaksAfterHyphensAndAtNewlines) {
    // The width holds "well-" at size 20 but not the whole word; the hyphen is the glyph at index
    // 4.
    const TextLayout hyphen = LayOutText("well-known", Format(), {70, unbounded});
    EXPECT_EQ(hyphen.lineCount, 2);
    EXPECT_EQ(hyphen.glyphs[4].glyph.code, U'-');
    EXPECT_EQ(hyphen.glyphs[4].pen.y, hyphen.glyphs[0].pen.y);  // the hyphen stays with "well"
    EXPECT_EQ(LayOutText("a\nb\nc", Format(), {unbounded, unbounded}).lineCount, 3);
}

TEST(TextLayout, ShrinksToFitThenSplitsWordsAtTheSmallestSize) {
    const TextFormat format = Format(40);
    const TextLayout shrunk = LayOutText("Checkout", format, {120, 60});
    EXPECT_LT(shrunk.glyphs[0].size, 40);
    // Half of 40 is the smallest size allowed, so a single line must be found between 20 and 40.
    EXPECT_GE(shrunk.glyphs[0].size, 20);
    EXPECT_LE(shrunk.size.x, 120);
    EXPECT_EQ(shrunk.lineCount, 1);
    EXPECT_FALSE(shrunk.overflows);

    // Too long even at half the size: the word is split, and the text still overflows the height.
    const TextLayout split = LayOutText("Supercalifragilistic", format, {60, 40});
    EXPECT_FLOAT_EQ(split.glyphs[0].size, 20);
    EXPECT_GT(split.lineCount, 1);
    EXPECT_LE(split.size.x, 60);
    EXPECT_TRUE(split.overflows);
}

TEST(TextLayout, WithoutWrappingItShrinksOnOneLine) {
    TextFormat format = Format(30);
    format.wrap = false;
    const TextLayout layout = LayOutText(sentence, format, {200, 200});
    EXPECT_EQ(layout.lineCount, 1);
    // The size stops at half of 30 even though the line is still too wide; the layout then reports
    // its true width and the overflow instead of cutting the text.
    EXPECT_FLOAT_EQ(layout.glyphs[0].size, 15);  // it would need less than half its size
    EXPECT_GT(layout.size.x, 200);
    EXPECT_TRUE(layout.overflows);
}

TEST(TextLayout, AlignsInTheBox) {
    const Vec2 box{300, 100};
    const TextLayout left = LayOutText("Shop", Format(20, TextAlign::Left), box);
    const TextLayout center = LayOutText("Shop", Format(20, TextAlign::Center), box);
    const TextLayout right = LayOutText("Shop", Format(20, TextAlign::Right), box);
    EXPECT_FLOAT_EQ(left.glyphs[0].pen.x, 0);
    // The free width is split evenly: a text 40 wide would start at (300 - 40) / 2 = 130.
    EXPECT_NEAR(center.glyphs[0].pen.x, (300 - left.size.x) / 2, 0.01f);
    EXPECT_NEAR(right.glyphs[0].pen.x, 300 - left.size.x, 0.01f);
    // A pen marks the start of its glyph, so even the last one must lie left of the box's edge.
    EXPECT_LT(RightmostPen(right), 300);

    TextFormat bottom = Format();
    bottom.verticalAlign = VerticalAlign::Bottom;
    // The left-aligned layout sits at the top, so going to the bottom moves the pen down by
    // exactly the free height.
    EXPECT_NEAR(LayOutText("Shop", bottom, box).glyphs[0].pen.y - left.glyphs[0].pen.y, 100 - left.size.y, 0.01f);
}

TEST(TextLayout, SpritesAndSizeTagsTakeRoom) {
    const TextLayout plain = LayOutText("10", Format(), {unbounded, unbounded});
    const TextLayout priced = LayOutText("<sprite=0>10", Format(), {unbounded, unbounded});
    // The sprite is as wide as the font size, whatever the digits beside it measure.
    EXPECT_NEAR(priced.size.x - plain.size.x, 20, 0.01f);  // an em
    EXPECT_TRUE(priced.glyphs[0].glyph.isSprite);
    const TextLayout big = LayOutText("<size=200%>10", Format(), {unbounded, unbounded});
    EXPECT_NEAR(big.size.x, 2 * plain.size.x, 0.01f);
    // The tag scales the line's height along with the glyphs, so larger text does not run into its
    // neighbours.
    EXPECT_NEAR(big.size.y, 2 * plain.size.y, 0.01f);
    EXPECT_FLOAT_EQ(big.glyphs[0].size, 40);
}

TEST(TextLayout, UpperCaseLeavesTagsAlone) {
    TextFormat format = Format();
    format.upperCase = true;
    const TextLayout layout = LayOutText("<color=red>ok", format, {unbounded, unbounded});
    // Two glyphs show that the tag was still understood; read as text it would add eleven more.
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_EQ(layout.glyphs[0].glyph.code, U'O');
    EXPECT_TRUE(layout.glyphs[0].glyph.color);
}

}  // namespace
}  // namespace ink

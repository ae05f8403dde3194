/*
 * Draws text into images filled with a paper colour and judges the result by the pixels that no
 * longer have that colour. InkOn gathers their number, how many carry the exact text colour and
 * the rectangle around them, which the tests compare with the box given to DrawText. The blending
 * test reads the pixels directly instead.
 */
#include <gtest/gtest.h>

#include "engine/image/Image.h"
#include "engine/text/DrawText.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

constexpr Pixel paper{255, 246, 230, 255};

struct Ink {
    int pixels = 0;  // changed at all
    int solid = 0;   // in the text's colour
    // Starts inverted, so the first inked pixel sets both corners. Without ink it stays inverted
    // and would pass the checks against the box, which is why the tests also demand a minimum
    // number of pixels.
    Rect bounds{Vec2{1e9f}, Vec2{-1e9f}};
};

Ink InkOn(const Image& image, Pixel color) {
    Ink ink;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Pixel pixel = image.At(x, y);
            if (pixel == paper) continue;
            ++ink.pixels;
            if (pixel == color) ++ink.solid;
            ink.bounds.min = glm::min(ink.bounds.min, Vec2{float(x), float(y)});
            // The far corner is the pixel's outer edge, so ink in column 239 gives 240 and still
            // fits a box that ends at 240.
            ink.bounds.max = glm::max(ink.bounds.max, Vec2{float(x + 1), float(y + 1)});
        }
    }
    return ink;
}

class DrawTextTest : public WorldTest {};

TEST_F(DrawTextTest, InksOnlyInsideTheBoxInTheTextsColour) {
    Image label({256, 128}, paper);
    const Rect box{{16, 16}, {240, 112}};
    DrawText(label, "Crispy Apples 1.99", box, TextFormat{}, Color{0.2f, 0.1f, 0.5f, 1});
    const Ink ink = InkOn(label, Pixel::From({0.2f, 0.1f, 0.5f, 1}));
    EXPECT_GT(ink.pixels, 800);
    EXPECT_GT(ink.solid, ink.pixels / 3);  // letters are solid inside, smooth only at their edges
    EXPECT_GE(ink.bounds.min.x, box.min.x);
    EXPECT_GE(ink.bounds.min.y, box.min.y);
    EXPECT_LE(ink.bounds.max.x, box.max.x);
    EXPECT_LE(ink.bounds.max.y, box.max.y);
}

TEST_F(DrawTextTest, ALongTextShrinksIntoASmallBox) {
    Image sign({200, 60}, paper);
    const Rect box{{10, 10}, {190, 50}};
    // A lower limit of 0.2 lets the size go from 40 down to 8, room enough for the sentence in a
    // box 180 wide.
    DrawText(sign, "Everything for your kitchen", box, TextFormat{.size = 40, .minScale = 0.2f}, colors::black);
    const Ink ink = InkOn(sign, Pixel::From(colors::black));
    EXPECT_GT(ink.pixels, 200);
    EXPECT_GE(ink.bounds.min.x, box.min.x);
    EXPECT_LE(ink.bounds.max.x, box.max.x);
    EXPECT_LE(ink.bounds.max.y, box.max.y);
}

TEST_F(DrawTextTest, TagColoursAndTranslucencyBlend) {
    Image label({200, 60}, paper);
    // The tag replaces the colour but not the alpha, so the letters are green at the 0.5 of the
    // text colour.
    DrawText(label, "<color=#00ff00>GO", {{0, 0}, {200, 60}}, TextFormat{}, colors::black.WithAlpha(0.5f));
    // Inside the letters: half of the green over the paper.
    const auto near = [](int value, int wanted) { return std::abs(value - wanted) <= 1; };
    int halfGreen = 0;
    for (const Pixel pixel : label.Pixels())
        halfGreen += near(pixel.r, 128) && near(pixel.g, 250) && near(pixel.b, 115);
    EXPECT_GT(halfGreen, 100);
}

}  // namespace
}  // namespace ink

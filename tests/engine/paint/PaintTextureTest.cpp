/*
 * Checks painting on a sprite's picture: which pixels a stroke colours, how a mask limits it, how
 * a copy and a reset behave, and when the paint reaches the sprite. Each test makes a canvas with
 * AddCanvas, takes its PaintTexture through TextureOf and reads pixels back after painting. Paint
 * changes the texture's own pixels at once, while the texture the sprite shows gets a new revision
 * only when a frame ends, so the last test runs frames between its checks.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "PaintFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace ink {
namespace {

// The sizes are compared too, because equal runs of pixels do not make equal pictures: 2 by 8 and
// 4 by 4 both hold 16.
bool SamePixels(const Image& a, const Image& b) {
    return a.Size() == b.Size() && std::ranges::equal(a.Pixels(), b.Pixels());
}

TEST_F(PaintKitTest, AStrokeCoversExactlyThePixelsWithinTheRadiusOfItsLine) {
    struct Case {
        const char* name;
        Vec2 from, to;
        float radius;
    };
    const Case cases[] = {
        {"a single stamp", {20.3f, 20.2f}, {20.3f, 20.2f}, 5.3f},
        {"a fast horizontal stroke", {3.2f, 10.4f}, {60.7f, 10.4f}, 2.2f},
        {"a thin vertical stroke", {30.1f, 2.3f}, {30.1f, 55.6f}, 1.3f},
        {"a steep diagonal", {5.4f, 60.2f}, {58.8f, 3.1f}, 3.7f},
        {"a stroke that starts off the picture", {-10.2f, 30.4f}, {20.6f, 30.4f}, 4.1f},
        {"a stamp smaller than a pixel", {10.5f, 10.5f}, {10.5f, 10.5f}, 0.4f},
    };
    for (const Case& stroke : cases) {
        SCOPED_TRACE(stroke.name);
        SceneObject& canvas = AddCanvas({64, 64});
        PaintTexture& texture = TextureOf(canvas);
        EXPECT_TRUE(texture.Paint(stroke.from, stroke.to, stroke.radius, redPixel));
        int wrong = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const bool painted = texture.Pixels().At(x, y) == redPixel;
                // Counts a pixel painted outside the stroke as well as one missed inside it, so a
                // single check after the loops covers all 4096 pixels.
                wrong += painted != WithinStroke(x, y, stroke.from, stroke.to, stroke.radius);
            }
        }
        EXPECT_EQ(wrong, 0);
        Destroy(canvas);
    }
    PaintTexture& untouched = TextureOf(AddCanvas({16, 16}));
    EXPECT_FALSE(untouched.Paint({-20, -20}, {-5, 40}, 3, redPixel)) << "wholly beside the picture";
    // A stroke that changes no pixel returns false and must not activate the texture either.
    EXPECT_FALSE(untouched.IsActivated());

    // A picture seen almost edge on puts the pointer far away: the stroke still crosses it rightly.
    EXPECT_TRUE(untouched.Paint({-1e9f, 5}, {1e9f, 5}, 2, redPixel));
    // Pixel centres lie at half units, so radius 2 around y 5 takes rows 3 to 6 (centres 3.5 to
    // 6.5, at most 1.5 away) and leaves rows 2 and 7, which are 2.5 away. Walking the diagonal
    // tests each row and each column once.
    for (int y = 0; y < 16; ++y) EXPECT_EQ(untouched.Pixels().At(y, y) == redPixel, y >= 3 && y <= 6) << y;
}

TEST_F(PaintKitTest, PaintLandsOnlyInsideTheMaskStretchedOverThePicture) {
    PaintTexture& texture = TextureOf(AddCanvas({32, 32}, greenPixel));
    // A mask of another size: its left half covers the picture's left half.
    texture.SetMask(&MaskOf({8, 4}, [](int x, int) { return x < 4; }));

    EXPECT_FALSE(texture.Paint({24, 16}, {24, 16}, 4, redPixel)) << "all of it outside the mask";
    EXPECT_FALSE(texture.IsActivated());
    EXPECT_TRUE(SamePixels(texture.Pixels(), texture.Start()));

    EXPECT_TRUE(texture.Paint({8, 16}, {24, 16}, 4, redPixel));
    EXPECT_TRUE(texture.IsActivated());
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Mask column 4 of 8 falls on picture column 16 of 32, so the part of the stroke from
            // there on stays green.
            const Pixel expected = x < 16 && WithinStroke(x, y, {8, 16}, {24, 16}, 4) ? redPixel : greenPixel;
            ASSERT_EQ(texture.Pixels().At(x, y), expected) << x << ", " << y;
        }
    }
}

TEST_F(PaintKitTest, TheCopyHoldsWhatWasPaintedAndResetGoesBackToTheStart) {
    PaintTexture& texture = TextureOf(AddCanvas({24, 24}, greenPixel));
    texture.Paint({4, 4}, {20, 20}, 3, bluePixel);
    const std::unique_ptr<Texture> copy = texture.CopyTexture();
    EXPECT_TRUE(SamePixels(copy->Pixels(), texture.Pixels()));
    EXPECT_EQ(copy->Pixels().At(12, 12), bluePixel);

    texture.Reset();
    EXPECT_FALSE(texture.IsActivated());
    EXPECT_TRUE(SamePixels(texture.Pixels(), texture.Start()));
    EXPECT_EQ(texture.Start().At(12, 12), greenPixel);
    EXPECT_EQ(copy->Pixels().At(12, 12), bluePixel) << "the copy is a picture of its own";
}

TEST_F(PaintKitTest, TheSpriteShowsThePaintAndOnlyTheChangedPartIsSentOnceAFrame) {
    SceneObject& canvas = AddCanvas({64, 64}, greenPixel);
    const Texture* original = kept.back().get();
    SpriteRenderer& sprite = *canvas.GetComponent<SpriteRenderer>();
    PaintTexture& texture = TextureOf(canvas);
    const Texture* shown = texture.Shown();
    EXPECT_EQ(sprite.sprite.get(), shown);
    EXPECT_NE(shown, original);

    const uint32_t before = shown->Revision();
    texture.Paint({10.5f, 10.5f}, {10.5f, 10.5f}, 2, redPixel);
    texture.Paint({20.5f, 12.5f}, {20.5f, 12.5f}, 2, redPixel);
    EXPECT_EQ(shown->Revision(), before) << "nothing is sent before the frame ends";
    RunFrames(1);
    EXPECT_EQ(shown->Revision(), before + 1);
    // The stamps cover x 8 to 12 and 18 to 22, y 8 to 12 and 10 to 14. One rectangle spans both,
    // and its upper corner is exclusive: 23 and 15.
    EXPECT_EQ(shown->ChangedSince(before), (PixelRect{{8, 8}, {23, 15}}));
    EXPECT_EQ(shown->Pixels().At(10, 10), redPixel);
    EXPECT_EQ(original->Pixels().At(10, 10), greenPixel) << "the sprite's own picture stays as it was";
    RunFrames(1);
    EXPECT_EQ(shown->Revision(), before + 1) << "a frame without paint sends nothing";

    // Given another picture, the sprite starts again from that one.
    const uint32_t generation = texture.Generation();
    sprite.sprite = &Keep(Image({8, 8}, bluePixel));
    // No frame runs between the assignment and these reads, so the paint texture must take up the
    // new picture without waiting for one.
    EXPECT_EQ(texture.Start().At(0, 0), bluePixel);
    EXPECT_EQ(texture.Size(), IVec2(8, 8));
    EXPECT_GT(texture.Generation(), generation);
    EXPECT_FALSE(texture.IsActivated());
    EXPECT_NE(sprite.sprite.get(), original);

    Destroy(*canvas.GetComponent<PaintTexture>());
    RunFrames(1);
    // Blue is the picture assigned last, so that one comes back and not the green one the canvas
    // began with.
    EXPECT_EQ(sprite.sprite->Pixels().At(0, 0), bluePixel) << "without the paint texture it shows its picture again";
}

}  // namespace
}  // namespace ink

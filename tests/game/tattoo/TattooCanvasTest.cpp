/*
 * Paints on real canvases and checks the score, the kept picture, the completion event, the reveal
 * and the skin. The fixture's NewCanvas waits until the masks are ready, and its Stroke and Fill
 * put paint straight on the canvas's paintable sprites, without input or a brush object. Most
 * numbers follow from the fixture's design of plain rectangles, where areas can be counted by
 * hand. The last test leaves that design and paints the shipped ones with the shipped brush sizes.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "TattooCanvasFixture.h"
#include "engine/image/Texture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tattoo/TattooBodyPartData.h"

namespace ink {
namespace {

// The score is the mean painted share of the regions minus five times the touched share of the
// error area, and never below zero. With both regions whole, two rows are 200 of 2000 error pixels
// and cost 5 × 0.1, which leaves 0.5; four rows cost the whole point.
TEST_F(TattooCanvasTest, TheScoreIsTheMeanOfTheRegionsInTheirColoursLessFiveTimesTheErrorAreaTouched) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> regions;  // region 0 or 1 painted whole in a colour
        int errorRows;                                     // of 20, so 2 are a tenth
        float score;
    };
    // The order of the strokes within a case matters: red over blue counts in full for the red
    // region, so the last colour on a pixel decides. The wrong colour earns nothing, but it does
    // not cost anything either.
    const std::vector<Case> cases{
        {"nothing", {}, 0, 0},
        {"one of two regions", {{0, "red"}}, 0, 0.5f},
        {"both regions", {{0, "red"}, {1, "blue"}}, 0, 1},
        {"both, and a tenth of the error area", {{0, "red"}, {1, "blue"}}, 2, 0.5f},
        {"both, and a fifth of the error area", {{0, "red"}, {1, "blue"}}, 4, 0},
        {"only the error area", {}, 20, 0},
        {"each region in the other's colour", {{0, "blue"}, {1, "red"}}, 0, 0},
        {"the right colour over the wrong one", {{0, "blue"}, {0, "red"}, {1, "blue"}}, 0, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Tattoo& canvas = NewCanvas();
        for (const auto& [region, ink] : test.regions)
            Fill(canvas, {10 + 40 * region, 30}, {50 + 40 * region, 70}, Ink(ink));
        // With 0 rows the rectangle is empty and nothing is painted.
        Fill(canvas, {0, 0}, {100, test.errorRows}, Ink("black"));
        EXPECT_NEAR(canvas.GetScore(), test.score, 1e-5f);
        // The canvas is removed and a frame run before the next case makes its own.
        Destroy(canvas.object());
        RunFrames(1);
    }
}

TEST_F(TattooCanvasTest, PaintOnTheDesignIsSeenAndKeptPaintOutsideItIsSeenAndCountedAndAPausedCanvasTakesNone) {
    Tattoo& canvas = NewCanvas();
    EXPECT_FALSE(canvas.Activated());
    // Compares addresses: the canvas hands out the loaded asset itself and not a copy of it.
    EXPECT_EQ(canvas.GetFinalSprite(), &Load<const Texture>("test-art/final"));

    // The same fill would give the red region in full if it were taken, so a score of 0 shows that
    // the pause held.
    canvas.SetPaintable(false);
    Fill(canvas, {10, 30}, {90, 70}, Ink("red"));
    EXPECT_FALSE(canvas.Activated()) << "paused";
    EXPECT_EQ(canvas.GetScore(), 0);

    canvas.SetPaintable(true);
    Stroke(canvas, {5, 40}, {30, 40}, 3, Ink("red"));  // from the error area onto the red region
    // A single dab, as both ends are the same point. With a radius of 3 around y 5 it stays within
    // the ten error rows at the top.
    Stroke(canvas, {50, 5}, {50, 5}, 3, Ink("red"));
    EXPECT_TRUE(canvas.Activated());
    const std::shared_ptr<const Texture> painted = canvas.GetVisualTexture();
    ASSERT_TRUE(painted);
    const Pixel red = Pixel::From(Ink("red"));
    EXPECT_EQ(painted->Pixels().At(20, 40), red) << "on the design";
    EXPECT_EQ(painted->Pixels().At(6, 40), red) << "on the margin, between the design and the error area";
    EXPECT_EQ(painted->Pixels().At(50, 5).a, 0) << "the error area is not part of the picture that is kept";
    // The outline's stroke is 2 wide around y 30 and covers the rows 29 and 30. Its #1b1b1b has to
    // equal the game's black ink for this comparison to hold.
    EXPECT_EQ(painted->Pixels().At(30, 30), Pixel::From(Ink("black"))) << "the outline lies over the paint";
    EXPECT_EQ(painted->Pixels().At(60, 30), Pixel::From(Ink("black"))) << "and over bare skin";
    Destroy(canvas.object());
    RunFrames(2);
    // The shared pointer keeps the texture alive after the canvas is destroyed, and its pixels
    // must not be cleared along with it.
    EXPECT_EQ(painted->Pixels().At(20, 40), red) << "the kept picture outlives the canvas";
}

TEST_F(TattooCanvasTest, RegionsReportOnceNearlyWholeAndTheRevealFadesThePaintIntoTheFinishedDesign) {
    Tattoo& canvas = NewCanvas();
    // One layer stands for both regions of the design: with red whole and blue at 92.5 % it is
    // still not complete.
    TattooLayer& layer = *canvas.layers.front();
    int completions = 0;
    layer.OnCompleted.Subscribe(this, [&] { ++completions; });
    Fill(canvas, {10, 30}, {50, 70}, Ink("red"));
    // 37 of the 40 rows are 1480 of 1600 pixels. The limit for a finished region therefore lies
    // above this share.
    Fill(canvas, {50, 30}, {90, 67}, Ink("blue"));  // 92.5 %: not yet
    EXPECT_FALSE(layer.completed);
    Fill(canvas, {50, 67}, {90, 70}, Ink("blue"));
    EXPECT_TRUE(layer.completed);
    // Fill paints row by row, so strokes go on landing on the regions while the shares rise, and
    // the event must still come a single time.
    EXPECT_EQ(completions, 1);

    SpriteRenderer& final = *layer.finalLayer;
    EXPECT_FALSE(final.object().IsActive()) << "hidden until the reveal";
    bool revealed = false;
    canvas.RevealFinal().OnComplete(this, [&] { revealed = true; });
    // The fade has to be over within this time, as the alphas below are compared with their end
    // values.
    RunSeconds(0.35f);
    EXPECT_TRUE(revealed);
    EXPECT_TRUE(final.object().IsActive());
    EXPECT_FLOAT_EQ(final.GetColor().a, 1);
    EXPECT_FLOAT_EQ(layer.outlineLayer->GetColor().a, 0);
    EXPECT_FLOAT_EQ(layer.visualLayer->SpriteRenderer->GetColor().a, 0);
    EXPECT_FLOAT_EQ(layer.errorLayer->SpriteRenderer->GetColor().a, 0) << "stray paint goes with the rest";
}

TEST_F(TattooCanvasTest, TheSkinIsTheCustomersBodyPartInItsPose) {
    // The values differ from axis to axis and from the defaults, so a part of the pose that is not
    // applied shows up.
    content.Write("data/part.json", R"({ "type": "TattooBodyPartData", "Sprite": "art/skin/calf",
        "LocalPosition": [0.1, -0.2, 0], "LocalEulerAngles": [0, 0, 30], "LocalScale": [1.2, 1.1, 1] })");
    Tattoo& canvas = NewCanvas("test-art/halves", &Load<TattooBodyPartData>("data/part"));
    const Transform& skin = canvas.bodyRenderer->transform();
    EXPECT_EQ(canvas.bodyRenderer->sprite.get(), &Load<const Texture>("art/skin/calf"));
    EXPECT_NEAR(skin.LocalPosition().y, -0.2f, 1e-6f);
    EXPECT_NEAR(skin.LocalEulerAngles().z, 30, 1e-3f);
    EXPECT_NEAR(skin.LocalScale().x, 1.2f, 1e-6f);
    EXPECT_EQ(canvas.Data(), &Load<TattooData>("test-art/halves"));
}

/// Every shipped design on the game's canvas, painted as a careful player would: each region in its colour with the
/// largest shipped brush that fits, down to the finest, never touching another region or the error area.
TEST_F(TattooCanvasTest, EveryShippedDesignCanBePaintedToNinetyFivePercentWithTheShippedBrushes) {
    // The shipped sizes are used directly as radii in pixels of the design.
    std::vector<float> radii;
    for (const std::string& path : Service<Content>().List("data/tattoos/sizes", ".json")) {
        radii.push_back(Load<BrushSizeData>(path).Value());
    }
    // Sorting through reverse iterators puts the largest first: 2, 8, 4 becomes 8, 4, 2. Large
    // stamps fill the open areas, and the finer ones then reach the corners that are left.
    std::sort(radii.rbegin(), radii.rend());
    const std::vector<std::string> designs = Service<Content>().List("data/tattoos/designs", ".json");
    ASSERT_GE(designs.size(), 16u);
    for (const std::string& path : designs) {
        SCOPED_TRACE(path);
        const TattooData& design = Load<TattooData>(path);
        Tattoo& canvas = NewCanvas(path);
        const Image& error = Load<const Texture>(design.ErrorMaskAsset()).Pixels();
        const IVec2 size = error.Size();
        const auto inside = [](const Image& mask, int x, int y) { return mask.At(x, y).a >= 128; };
        for (const TattooCorrectLayerData& region : design.CorrectLayers()) {
            const Image& mask = Load<const Texture>(region.SpriteAsset).Pixels();
            std::vector<bool> forbidden(size_t(size.x) * size_t(size.y));
            for (int y = 0; y < size.y; ++y) {
                for (int x = 0; x < size.x; ++x) {
                    bool other = inside(error, x, y);
                    // The region is told from the others by its address in the list. Lines and
                    // margin belong to no mask tested here, so a stamp may lie over them.
                    for (const TattooCorrectLayerData& another : design.CorrectLayers()) {
                        if (&another != &region)
                            other = other || inside(Load<const Texture>(another.SpriteAsset).Pixels(), x, y);
                    }
                    forbidden[size_t(y) * size.x + x] = other;
                }
            }
            for (const float radius : radii) {
                const int reach = static_cast<int>(std::ceil(radius));
                // Stamps are set half a radius apart so that they overlap, but at least 2 pixels
                // apart to limit their number. A radius of 6.5 gives a reach of 7 and a step of 3.
                const int step = std::max(2, reach / 2);
                // Tells whether a whole stamp fits at a pixel. It must not touch a forbidden pixel
                // or stick out of the picture.
                const auto clear = [&](int cx, int cy) {
                    for (int y = cy - reach; y <= cy + reach; ++y) {
                        for (int x = cx - reach; x <= cx + reach; ++x) {
                            // The corners of the square that lie outside the round stamp are
                            // skipped first, so they may be forbidden or beyond the picture.
                            if (float((x - cx) * (x - cx) + (y - cy) * (y - cy)) > radius * radius) continue;
                            if (x < 0 || y < 0 || x >= size.x || y >= size.y || forbidden[size_t(y) * size.x + x])
                                return false;
                        }
                    }
                    return true;
                };
                for (int y = 0; y < size.y; y += step) {
                    for (int x = 0; x < size.x; x += step) {
                        // Half a pixel is added because whole coordinates are the corners of
                        // pixels, and the stamp is tested around a pixel's middle.
                        const Vec2 centre{float(x) + 0.5f, float(y) + 0.5f};
                        if (inside(mask, x, y) && clear(x, y))
                            Stroke(canvas, centre, centre, radius, region.Color->Value());
                    }
                }
            }
        }
        // No stamp touches the error area, so nothing should be taken off and the score is the
        // mean painted share of the regions.
        EXPECT_GE(canvas.GetScore(), 0.95f);
        Destroy(canvas.object());
        RunFrames(1);
    }
}

}  // namespace
}  // namespace ink

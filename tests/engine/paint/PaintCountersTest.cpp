#include <random>

#include <gtest/gtest.h>

#include "PaintFixture.h"
#include "engine/paint/PaintCounters.h"

namespace ink {
namespace {

/// A picture with a change counter, a colour counter and a range event, each through a mask of its own.
class PaintCountersTest : public PaintKitTest {
protected:
    PaintCountersTest() {
        canvas = &AddCanvas(size, clearPixel);
        change = &canvas->AddComponent<ChangeCounter>();
        color = &canvas->AddComponent<ColorCounter>();
        color->tolerance = 0.05f;
        marker = &canvas->AddComponent<ColorMarker>();
        marker->color = redPixel.ToColor();
    }

    PaintTexture& texture() { return TextureOf(*canvas); }

    /// The counts worked out from the pixels alone.
    size_t Inside(const Texture* mask) {
        size_t inside = 0;
        ForEachInside(mask, [&](int, int) { ++inside; });
        return inside;
    }
    size_t Differing(const Texture* mask) {
        size_t count = 0;
        ForEachInside(mask, [&](int x, int y) { count += texture().Pixels().At(x, y) != texture().Start().At(x, y); });
        return count;
    }
    size_t Near(const Texture* mask, Pixel wanted, int most) {
        size_t count = 0;
        ForEachInside(mask, [&](int x, int y) {
            const Pixel p = texture().Pixels().At(x, y);
            count += std::abs(p.r - wanted.r) <= most && std::abs(p.g - wanted.g) <= most &&
                     std::abs(p.b - wanted.b) <= most && std::abs(p.a - wanted.a) <= most;
        });
        return count;
    }
    template <class Visit>
    void ForEachInside(const Texture* mask, Visit visit) {
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                if (!mask || mask->Pixels().At(x, y).a >= 128) visit(x, y);
            }
        }
    }

    static constexpr IVec2 size{48, 40};
    SceneObject* canvas = nullptr;
    ChangeCounter* change = nullptr;
    ColorCounter* color = nullptr;
    ColorMarker* marker = nullptr;
};

TEST_F(PaintCountersTest, AfterManyStampsTheCountsEqualAFullRecount) {
    const Texture& ring = MaskOf(size, [](int x, int y) {
        const int dx = x - 24, dy = y - 20;
        return dx * dx + dy * dy < 18 * 18 && dx * dx + dy * dy > 6 * 6;
    });
    const Texture& lower = MaskOf(size, [](int, int y) { return y >= 25; });
    change->SetMask(&ring);
    color->SetMask(&lower);
    texture().SetMask(&MaskOf(size, [](int x, int) { return x < 40; }));

    // Strokes that cross each other and themselves, in colours that the counter looks for and others.
    const Pixel palette[] = {redPixel, bluePixel, Pixel{235, 35, 25, 250}, clearPixel, greenPixel};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-5, 53), y(-5, 45), radius(0.5f, 7);
    for (int i = 0; i < 300; ++i) {
        const Vec2 from{x(random), y(random)};
        const Vec2 to = i % 3 ? Vec2{x(random), y(random)} : from;
        texture().Paint(from, to, radius(random), palette[random() % 5]);
        if (i == 150) {
            // Asking in the middle starts the count of a new colour, which the stamps then keep up to date.
            EXPECT_NEAR(color->Ratio(bluePixel.ToColor()), float(Near(&lower, bluePixel, 13)) / Inside(&lower), 1e-6);
        }
    }
    EXPECT_EQ(change->Counted(), Inside(&ring));
    EXPECT_EQ(change->Changed(), Differing(&ring));
    EXPECT_GT(change->Changed(), 0u);
    EXPECT_FLOAT_EQ(change->Ratio(), float(Differing(&ring)) / float(Inside(&ring)));
    for (const Pixel wanted : {redPixel, bluePixel}) {
        EXPECT_FLOAT_EQ(color->Ratio(wanted.ToColor()), float(Near(&lower, wanted, 13)) / float(Inside(&lower)));
    }
    EXPECT_FLOAT_EQ(color->Ratio(*marker), color->Ratio(redPixel.ToColor()));

    // A new mask counts again from the pixels as they are.
    change->SetMask(&lower);
    EXPECT_EQ(change->Changed(), Differing(&lower));
}

TEST_F(PaintCountersTest, PaintingOverTheSamePlaceCountsItOnce) {
    texture().Paint({10, 10}, {30, 10}, 4, redPixel);
    const size_t once = change->Changed();
    texture().Paint({30, 10}, {10, 10}, 4, redPixel);  // back over the same stroke
    texture().Paint({20, 10}, {20, 10}, 4, redPixel);  // and a dot inside it
    EXPECT_EQ(change->Changed(), once);
    EXPECT_EQ(change->Changed(), Differing(nullptr));
    EXPECT_FLOAT_EQ(color->Ratio(*marker), float(once) / float(size.x * size.y));

    // Painted back to the starting colour, the pixels no longer count as changed.
    texture().Paint({0, 0}, {48, 40}, 80, clearPixel);
    EXPECT_EQ(change->Ratio(), 0);
    EXPECT_EQ(color->Ratio(*marker), 0);
}

TEST_F(PaintCountersTest, AlphaCountsAndTheToleranceDecidesWhatCountsAsAColour) {
    // The same colour, only opaque, is a change; and a colour that differs only in alpha is another colour.
    const Pixel seeThroughRed{redPixel.r, redPixel.g, redPixel.b, 0};
    texture().Paint({0, 0}, {48, 40}, 80, seeThroughRed);
    EXPECT_EQ(change->Ratio(), 1) << "clear black to clear red";
    texture().Paint({0, 0}, {48, 0}, 80, redPixel);
    EXPECT_EQ(color->Ratio(seeThroughRed.ToColor()), 0);

    struct Case {
        Pixel painted;
        bool counts;
    };
    const Case cases[] = {
        {{242, 30, 30, 255}, true},   // 12 steps off in one channel: within 0.05
        {{230, 30, 30, 242}, true},   // the same in alpha
        {{244, 30, 30, 255}, false},  // 14 steps off
        {{230, 30, 30, 240}, false},
    };
    for (const Case& shade : cases) {
        texture().Paint({0, 0}, {48, 40}, 80, shade.painted);
        EXPECT_EQ(color->Ratio(*marker), shade.counts ? 1 : 0) << int(shade.painted.r) << " " << int(shade.painted.a);
    }
    color->tolerance = 0.1f;
    EXPECT_EQ(color->Ratio(*marker), 1) << "a wider tolerance counts again";
}

TEST_F(PaintCountersTest, TheRangeEventIsRaisedOnceOnEnteringTheRange) {
    ChangeCounterEvent& range = canvas->AddComponent<ChangeCounterEvent>();
    range.minRatio = 0.5f;
    range.maxRatio = 0.8f;
    int raised = 0;
    range.onInsideRange.Subscribe(this, [&] { ++raised; });

    // Fill the picture row by row from the top: each row is 1/40 of it.
    const auto paintRows = [&](int from, int to, Pixel color) {
        for (int row = from; row < to; ++row) {
            texture().Paint({0, row + 0.5f}, {48, row + 0.5f}, 0.5f, color);
        }
    };
    paintRows(0, 19, redPixel);
    EXPECT_EQ(raised, 0) << change->Ratio();
    paintRows(19, 20, redPixel);  // reaches exactly 0.5
    EXPECT_EQ(raised, 1);
    paintRows(20, 30, redPixel);
    EXPECT_EQ(raised, 1) << "staying inside raises nothing";
    paintRows(30, 40, redPixel);  // out through the top
    paintRows(30, 40, bluePixel);
    EXPECT_EQ(raised, 1) << "a change that stays above the range raises nothing";
    paintRows(30, 40, clearPixel);  // back in from above
    EXPECT_EQ(raised, 2);

    texture().Reset();
    EXPECT_EQ(change->Ratio(), 0);
    paintRows(0, 24, greenPixel);
    EXPECT_EQ(raised, 3) << "a reset picture enters the range again";
}

}  // namespace
}  // namespace ink

#include <functional>

#include <gtest/gtest.h>

#include "playtest/PaintPlan.h"

namespace ink::playtest {
namespace {

constexpr int side = 160;
const std::vector<float> needles{6, 12, 20, 32};  // as the game's needles, in canvas pixels

using Shape = std::function<bool(int x, int y)>;

/// A design of the canvas's size from its regions' shapes, with a margin of `margin` pixels around them where
/// paint is no error.
PaintDesign Design(const std::vector<Shape>& shapes, int margin) {
    PaintDesign design;
    design.size = {side, side};
    const size_t count = size_t(side * side);
    for (const Shape& shape : shapes) {
        std::vector<bool> mask(count);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) mask[size_t(y * side + x)] = shape(x, y);
        }
        design.regions.push_back(std::move(mask));
    }
    design.outside.assign(count, true);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            for (int dy = -margin; dy <= margin; ++dy) {
                for (int dx = -margin; dx <= margin; ++dx) {
                    const int px = x + dx, py = y + dy;
                    if (px < 0 || py < 0 || px >= side || py >= side) continue;
                    for (const auto& region : design.regions) {
                        if (region[size_t(py * side + px)]) design.outside[size_t(y * side + x)] = false;
                    }
                }
            }
        }
    }
    return design;
}

/// Paints the strokes by the brush's rule, on its own: each pixel whose centre lies within the radius of a stroke's
/// line takes the stroke's colour.
PaintOutcome Paint(const PaintDesign& design, const std::vector<PaintStroke>& strokes) {
    std::vector<int> colour(design.outside.size(), -1);
    std::vector<bool> touched(design.outside.size());
    for (const PaintStroke& stroke : strokes) {
        const float radius = needles.at(size_t(stroke.needle));
        for (size_t i = 0; i < stroke.points.size(); ++i) {
            const Vec2 a = stroke.points[i > 0 ? i - 1 : 0], b = stroke.points[i];
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    const Vec2 c{float(x) + 0.5f, float(y) + 0.5f};
                    const Vec2 ab = b - a;
                    const float t =
                        glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(c - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0;
                    if (glm::distance(c, a + ab * t) > radius) continue;
                    colour[size_t(y * side + x)] = stroke.region;
                    touched[size_t(y * side + x)] = true;
                }
            }
        }
    }
    PaintOutcome outcome;
    for (size_t region = 0; region < design.regions.size(); ++region) {
        int inside = 0, right = 0;
        for (size_t i = 0; i < colour.size(); ++i) {
            inside += design.regions[region][i];
            right += design.regions[region][i] && colour[i] == int(region);
        }
        outcome.regionShares.push_back(float(right) / float(inside));
    }
    int outside = 0, hit = 0;
    for (size_t i = 0; i < touched.size(); ++i) {
        outside += design.outside[i];
        hit += design.outside[i] && touched[i];
    }
    outcome.errorShare = float(hit) / float(outside);
    return outcome;
}

TEST(PaintPlanTest, FillsEachRegionInItsColourAndKeepsOffTheSkin) {
    const auto disc = [](int cx, int cy, int r) {
        return [=](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; };
    };
    struct Case {
        const char* name;
        std::vector<Shape> shapes;
        int margin;
    };
    const Case cases[] = {
        {"two blocks side by side",
         {[](int x, int y) { return x >= 20 && x < 80 && y >= 30 && y < 130; },
          [](int x, int y) { return x >= 80 && x < 140 && y >= 30 && y < 130; }},
         3},
        // The small region inside the large one is painted last, so the large one's paint over it is covered.
        {"an island in a disc",
         {[=](int x, int y) { return disc(80, 80, 60)(x, y) && !disc(80, 80, 18)(x, y); }, disc(80, 80, 18)},
         4},
        {"a thin bar beside a wide one",
         {[](int x, int y) { return x >= 20 && x < 140 && y >= 40 && y < 100; },
          [](int x, int y) { return x >= 20 && x < 140 && y >= 100 && y < 114; }},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PaintDesign design = Design(c.shapes, c.margin);
        const PaintPlan plan = PlanPainting(design, needles);
        ASSERT_FALSE(plan.strokes.empty());
        const PaintOutcome painted = Paint(design, plan.strokes);
        for (size_t region = 0; region < c.shapes.size(); ++region) {
            EXPECT_GE(painted.regionShares[region], 0.9f) << "region " << region;
            // What the plan says it paints is what its strokes paint.
            EXPECT_NEAR(painted.regionShares[region], plan.expected.regionShares[region], 0.01f);
        }
        EXPECT_EQ(painted.errorShare, 0.0f);
        // The wide needles do the bulk: a fine needle alone would take hundreds of strokes.
        EXPECT_LT(plan.strokes.size(), 40u);
    }
}

TEST(PaintPlanTest, LeavesARegionTooThinForEveryNeedleUnpainted) {
    // One pixel wide, with no margin: each stamp would reach the skin beside it.
    const PaintDesign design = Design({[](int x, int y) { return x == 80 && y >= 20 && y < 140; }}, 0);
    const PaintPlan plan = PlanPainting(design, needles);
    EXPECT_TRUE(plan.strokes.empty());
    EXPECT_EQ(Paint(design, plan.strokes).errorShare, 0.0f);
}

}  // namespace
}  // namespace ink::playtest

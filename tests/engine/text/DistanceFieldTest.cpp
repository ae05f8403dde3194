/*
 * Holds DistanceField to a slow reference that is written straight from the definition. Each case
 * supplies a coverage bitmap and a margin, both functions compute the field, and the two results
 * must be equal. The field is larger than the bitmap by the margin on all four sides, positive
 * where coverage is at least a half and negative elsewhere.
 */
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/DistanceField.h"

namespace ink {
namespace {

/// The field by its definition: every pixel looks at every neighbour within the margin.
std::vector<float> Plainly(const std::vector<float>& coverage, int width, int height, int margin) {
    // Takes field coordinates, shifts them by the margin into the bitmap and reads whatever lies
    // outside as clear, so the search below needs no bounds checks of its own.
    const auto at = [&](int x, int y) {
        x -= margin, y -= margin;
        return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : coverage[size_t(y) * width + x];
    };
    std::vector<float> field;
    for (int y = 0; y < height + 2 * margin; ++y) {
        for (int x = 0; x < width + 2 * margin; ++x) {
            const float own = at(x, y);
            // Starting at the margin caps the result: an all-clear bitmap gives -margin
            // everywhere.
            float distance = float(margin);
            // A partly covered pixel holds the edge itself, so its own coverage decides: 0.75
            // gives 0.25 and 0.25 gives -0.25.
            if (own > 0 && own < 1) {
                distance = std::fabs(own - 0.5f);
            } else {
                for (int dy = -margin; dy <= margin; ++dy) {
                    for (int dx = -margin; dx <= margin; ++dx) {
                        const float other = at(x + dx, y + dy);
                        if (own >= 1 ? other >= 1 : other <= 0) continue;
                        // Moves the edge within the neighbour by its coverage. A clear pixel
                        // beside a full one gets 1 - 0.5 = 0.5; a full one beside 0.25 gets 1 -
                        // 0.25 = 0.75.
                        const float beyond = own >= 1 ? other - 0.5f : 0.5f - other;
                        distance = std::min(distance, std::sqrt(float(dx * dx + dy * dy)) + beyond);
                    }
                }
                distance = std::max(distance, 0.0f);
            }
            field.push_back(own >= 0.5f ? distance : -distance);
        }
    }
    return field;
}

/// A ring with soft edges, as a rasterised "o" has, touching the bitmap's border on one side.
std::vector<float> Ring(int width, int height) {
    std::vector<float> coverage;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float r = std::hypot(x - width * 0.5f, y - height * 0.6f);
            // Coverage ramps over one pixel at both rims: a radius of 6.25 gives 0.25, as does
            // 13.75.
            coverage.push_back(std::clamp(std::min(r - 6.0f, 14.0f - r), 0.0f, 1.0f));
        }
    }
    return coverage;
}

TEST(DistanceFieldTest, AgreesWithItsDefinition) {
    struct Case {
        const char* name;
        int width, height, margin;
        std::vector<float> coverage;
    };
    std::mt19937 random{7};
    std::vector<float> speckled(23 * 17);
    for (float& c : speckled) c = std::uniform_int_distribution<int>{0, 3}(random) == 0 ? 0.0f : 1.0f;
    std::vector<float> grey(9 * 5);
    for (float& c : grey) c = std::uniform_real_distribution<float>{0.0f, 1.0f}(random);
    const std::vector<Case> cases{
        {"a soft ring", 30, 28, 6, Ring(30, 28)},
        {"speckles of full and clear", 23, 17, 6, speckled},
        {"random greys, a margin wider than the bitmap", 9, 5, 11, grey},
        {"all clear", 4, 4, 3, std::vector<float>(16, 0.0f)},
        {"all full", 4, 3, 2, std::vector<float>(12, 1.0f)},
        {"one pixel", 1, 1, 6, {1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> field = DistanceField(c.coverage, c.width, c.height, c.margin);
        // Compares without tolerance, and the length must match too, so a change in the order of
        // float operations can already fail here.
        EXPECT_EQ(field, Plainly(c.coverage, c.width, c.height, c.margin));
    }
}

}  // namespace
}  // namespace ink

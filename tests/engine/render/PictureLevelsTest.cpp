#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/PictureLevels.h"

namespace ink {
namespace {

TEST(PictureLevelsTest, ALevelMadeAgainInPartsEqualsOneMadeFromScratch) {
    // Odd sides, so that the last row and column of a level take in fewer pixels.
    Image picture({37, 20}, {40, 220, 60, 255});
    PictureLevels levels(picture);
    ASSERT_EQ(levels.Levels().size(), 5u);  // 18x10, 9x5, 4x2, 2x1, 1x1: as many as the card keeps
    EXPECT_EQ(levels.Levels().back().Size(), IVec2(1, 1));
    EXPECT_EQ(levels.Levels()[0].At(0, 0), (Pixel{40, 220, 60, 255})) << "one colour stays that colour";

    for (const PixelRect area : {PixelRect{{3, 4}, {9, 7}}, PixelRect{{30, 15}, {37, 20}}, PixelRect{{0, 0}, {1, 1}}}) {
        for (int y = area.min.y; y < area.max.y; ++y) {
            for (int x = area.min.x; x < area.max.x; ++x) picture.At(x, y) = {230, uint8_t(x * 6), 30, uint8_t(y * 12)};
        }
        const std::vector<PixelRect> parts = levels.Update(picture, area);
        EXPECT_EQ(parts.size(), levels.Levels().size());
        const PictureLevels fresh(picture);
        for (size_t i = 0; i < fresh.Levels().size(); ++i) {
            EXPECT_TRUE(std::ranges::equal(levels.Levels()[i].Pixels(), fresh.Levels()[i].Pixels()))
                << "level " << i + 1;
        }
    }
    // Black and white make a grey that is half as bright in light, not in bytes.
    Image checks({2, 2}, {0, 0, 0, 255});
    checks.At(0, 0) = checks.At(1, 1) = {255, 255, 255, 255};
    EXPECT_NEAR(PictureLevels(checks).Levels()[0].At(0, 0).r, 188, 1);
}

TEST(PictureLevelsTest, HalvingInPlaceGivesEachLevelInThePicturesOwnMemory) {
    // Each level is written over the one above it as it is read: a wrong order shows as smeared rows or columns.
    for (const IVec2 size : {IVec2{37, 20}, IVec2{5, 1}, IVec2{1, 6}, IVec2{64, 64}}) {
        Image picture(size);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x)
                picture.At(x, y) = {uint8_t(x * 7), uint8_t(y * 11), uint8_t((x * y) % 256), uint8_t(255 - x - y)};
        }
        const PictureLevels levels(picture);
        IVec2 levelSize = size;
        for (const Image& level : levels.Levels()) {
            levelSize = PictureLevels::HalveInPlace(picture.Pixels(), levelSize);
            ASSERT_EQ(levelSize, level.Size());
            EXPECT_TRUE(std::ranges::equal(picture.Pixels().first(level.Pixels().size()), level.Pixels()))
                << size.x << "x" << size.y << ", level of " << levelSize.x << "x" << levelSize.y;
        }
        EXPECT_EQ(levelSize, IVec2(1, 1));
    }
}

}  // namespace
}  // namespace ink

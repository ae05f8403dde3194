/*
 * Checks how Texture answers which area has changed since a given revision, so that a reader can
 * refresh just that part. Each edit raises the revision, and a caller remembers one number and
 * later passes it to ChangedSince. The answer is a rectangle around the changes, an empty one if
 * there were none, or no value once the whole picture was edited.
 */
#include <gtest/gtest.h>

#include "engine/image/Texture.h"

namespace ink {
namespace {

// A union with something already inside changes nothing, so equality means that inner lies within
// outer.
bool Holds(const PixelRect& outer, const PixelRect& inner) {
    return outer.Union(inner) == outer;
}

TEST(TexturePartTest, APartialEditTellsWhatChangedUntilTheWholePictureIsEdited) {
    Texture texture(Image({64, 64}));
    const uint32_t start = texture.Revision();
    texture.Edit(PixelRect{{2, 3}, {5, 6}});
    const uint32_t first = texture.Revision();
    texture.Edit(PixelRect{{10, 1}, {12, 4}});
    texture.Edit(PixelRect{{60, 60}, {80, 70}});  // reaches past the picture
    // The corners are the smallest and largest of the three edits: x from 2, y from 1, and the far
    // corner cut from (80, 70) to the picture's 64.
    EXPECT_EQ(texture.ChangedSince(start), (PixelRect{{2, 1}, {64, 64}}));
    EXPECT_EQ(texture.ChangedSince(first), (PixelRect{{10, 1}, {64, 64}}));
    EXPECT_EQ(texture.ChangedSince(texture.Revision()), PixelRect{}) << "nothing since the latest";

    // Many small edits: the answer may grow, but it always holds every change since.
    std::vector<std::pair<uint32_t, PixelRect>> edits;
    for (int i = 0; i < 20; ++i) {
        const PixelRect area{{i * 3, i}, {i * 3 + 2, i + 2}};
        texture.Edit(area);
        edits.emplace_back(texture.Revision(), area);
    }
    for (size_t since = 0; since < edits.size(); ++since) {
        // The revision was read after the edit, so one less is the state just before it, and the
        // answer has to include that edit too.
        const auto changed = texture.ChangedSince(edits[since].first - 1);
        ASSERT_TRUE(changed);
        for (size_t later = since; later < edits.size(); ++later) EXPECT_TRUE(Holds(*changed, edits[later].second));
    }
    EXPECT_EQ(texture.ChangedSince(edits.back().first - 1), edits.back().second) << "the recent ones exactly";

    const uint32_t beforeWhole = texture.Revision();
    texture.Edit();
    texture.Edit(PixelRect{{0, 0}, {1, 1}});
    EXPECT_FALSE(texture.ChangedSince(beforeWhole)) << "the whole picture changed since";
    // The whole edit took exactly one revision, so this asks from just after it and gets the small
    // edit alone.
    EXPECT_EQ(texture.ChangedSince(beforeWhole + 1), (PixelRect{{0, 0}, {1, 1}}));
}

}  // namespace
}  // namespace ink

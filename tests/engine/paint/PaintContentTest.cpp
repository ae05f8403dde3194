/*
 * Checks how paint components are read from authored JSON. Broken settings must throw an error
 * that names the culprit and leave no object behind. Good settings must arrive in the component's
 * fields, and masks named by content path must limit both the painting and the counting. Objects
 * are spawned from text, so the tests take the same path as authored content.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentValue.h"
#include "engine/paint/DecalBrush.h"
#include "engine/paint/PaintCounters.h"
#include "engine/paint/PaintPointer.h"
#include "engine/paint/PaintTexture.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

struct BrokenCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from the others.
    const char* name;
    const char* components;
    const char* named;  // what the message must name
};

class BrokenPaintContent : public WorldTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPaintContent, IsRejectedWithAMessageThatNamesTheProblem) {
    try {
        // The case supplies the value of `components`, and the last brace closes the object around
        // it.
        Spawn(std::string(R"({"name": "Broken", "components": )") + GetParam().components + "}");
        // This returns from the test at once, so the check below runs only after a rejection. An
        // exception of another type is not caught here and fails the test.
        FAIL() << "accepted";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr(GetParam().named));
    }
    EXPECT_EQ(FindObject("Broken"), nullptr);
}

// In the inverted range and the equal fingers each value would do alone, and only the pair is
// wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPaintContent,
    testing::Values(
        BrokenCase{"missingMask", R"({"PaintTexture": {"mask": "art/no-such-mask"}})", "no-such-mask"},
        BrokenCase{"negativeRadius", R"({"DecalBrush": {"radius": -2}})", "radius"},
        BrokenCase{"wideTolerance", R"({"ColorCounter": {"tolerance": 1.5}})", "tolerance"},
        BrokenCase{"invertedRange", R"({"ChangeCounterEvent": {"minRatio": 0.8, "maxRatio": 0.2}})", "minRatio"},
        BrokenCase{"unknownKey", R"({"PaintPointer": {"keys": ["<Mouse>/thumb"]}})", "<Mouse>/thumb"},
        BrokenCase{"sameFingers", R"({"PaintPointer": {"previewFinger": 2, "paintFinger": 2}})", "paintFinger"},
        BrokenCase{"unknownField", R"({"ColorMarker": {"colour": "#ff0000"}})", "colour"}),
    [](const auto& info) { return std::string(info.param.name); });

class PaintContentTest : public WorldTest {};

TEST_F(PaintContentTest, AnAuthoredPictureIsPaintedThroughItsAuthoredMask) {
    content.Write("art/test/sheet.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                  "<rect width='20' height='10' fill='#28c83c'/></svg>");
    // Opaque over the left ten columns and clear over the rest, so the mask's edge runs between
    // columns 9 and 10.
    content.Write("art/test/left.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                  "<rect width='10' height='10' fill='#fff'/></svg>");
    SceneObject& sheet = Spawn(R"({"name": "Sheet", "components": {
        "SpriteRenderer": {"sprite": "art/test/sheet"}, "PaintTexture": {"mask": "art/test/left"},
        "ChangeCounter": {"mask": "art/test/left"}}})");
    PaintTexture& texture = *sheet.GetComponent<PaintTexture>();
    ASSERT_EQ(texture.Size(), IVec2(20, 10));
    EXPECT_EQ(texture.Start().At(3, 3), (Pixel{0x28, 0xc8, 0x3c, 255}));
    // A radius of 20 covers the whole picture, which leaves the mask alone to decide what changes.
    EXPECT_TRUE(texture.Paint({0, 5}, {20, 5}, 20, {0, 0, 0, 255}));
    EXPECT_EQ(texture.Pixels().At(9, 5), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(texture.Pixels().At(10, 5), texture.Start().At(10, 5)) << "outside the authored mask";
    // The counter has the same mask, so all 100 pixels it counts have changed. Over the whole
    // picture it would be 100 of 200, or 0.5.
    EXPECT_EQ(sheet.GetComponent<ChangeCounter>()->Ratio(), 1);
}

TEST_F(PaintContentTest, AuthoredSettingsArrive) {
    SceneObject& object = Spawn(R"({"name": "Kit", "components": {
        "DecalBrush": {"radius": 12, "color": "#ff000080"},
        "ColorCounter": {"tolerance": 0.1}, "ColorMarker": {"color": "#00ff00"},
        "ChangeCounterEvent": {"minRatio": 0.4, "maxRatio": 0.6},
        "PaintPointer": {"keys": ["<Keyboard>/space"], "preview": false, "previewFinger": 3, "paintFinger": 4}}})");
    EXPECT_EQ(object.GetComponent<DecalBrush>()->radius, 12);
    // 0x80 is 128 of 255, about 0.502, hence the tolerance.
    EXPECT_NEAR(object.GetComponent<DecalBrush>()->color.a, 0.5f, 0.01f);
    EXPECT_EQ(object.GetComponent<ColorCounter>()->tolerance, 0.1f);
    EXPECT_EQ(object.GetComponent<ColorMarker>()->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(object.GetComponent<ChangeCounterEvent>()->minRatio, 0.4f);
    const PaintPointer& pointer = *object.GetComponent<PaintPointer>();
    EXPECT_EQ(pointer.keys, std::vector<std::string>{"<Keyboard>/space"});
    EXPECT_FALSE(pointer.preview);
    EXPECT_EQ(pointer.paintFinger, 4);
}

}  // namespace
}  // namespace ink

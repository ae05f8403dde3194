/*
 * Checks where widgets end up, in pixels, for anchors, rows, columns, grids and wrapping labels,
 * and which of them a raycast finds. Each test spawns a canvas from JSON, with sizes in dp, and
 * compares screen rects with values worked out by hand. Screen coordinates start at the bottom
 * left with y running up. Rects are read straight after a spawn, resize or text change, without
 * running a frame, so the layout has to be brought up to date on demand.
 */
#include <gtest/gtest.h>

#include "InterfaceFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

namespace ink {
namespace {

struct ScreenCase {
    const char* name;
    IVec2 pixels;
    float scale;  // pixels to a dp
};

class AnchorTest : public InterfaceTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(AnchorTest, AnchorsHoldOnEveryScreenShape) {
    const ScreenCase& screen = GetParam();
    world->SetScreenSize(screen.pixels);
    Spawn(R"({"name": "Screen", "components": {"Canvas": {}}, "children": [
        {"name": "Corner", "components": {"Widget": {"anchor": "TopRight", "size": [100, 40], "margin": 10}}},
        {"name": "Side", "components": {"Widget": {"anchor": "LeftEdge", "width": 60, "margin": [0, 20]}}},
        {"name": "Bar", "components": {"Widget": {"anchor": "BottomEdge", "height": 30, "offset": [0, 5]}}},
        {"name": "Middle", "components": {"Widget": {"size": [200, 100]}}},
        {"name": "Half", "components": {"Widget": {"area": [0.5, 0, 1, 1]}}}]})");
    const float s = screen.scale;
    const Vec2 size(screen.pixels);
    EXPECT_FLOAT_EQ(Canvas::ScreenScale(), s);
    const auto expectRect = [](const char* path, Rect wanted) {
        const Rect rect = WidgetAt(path).ScreenRect();
        EXPECT_NEAR(rect.min.x, wanted.min.x, 0.01f) << path;
        EXPECT_NEAR(rect.min.y, wanted.min.y, 0.01f) << path;
        EXPECT_NEAR(rect.max.x, wanted.max.x, 0.01f) << path;
        EXPECT_NEAR(rect.max.y, wanted.max.y, 0.01f) << path;
    };
    // Both the size and the margin scale. On 1024 by 768 at 0.8 the corner widget spans (936, 728)
    // to (1016, 760): 110 dp is 88 pixels, 50 dp is 40 and 10 dp is 8.
    expectRect("Corner", {size - Vec2{110, 50} * s, size - Vec2{10} * s});
    // A margin of two numbers is horizontal first, so the side strip touches the left edge and
    // stays 20 dp clear of the top and bottom.
    expectRect("Side", {{0, 20 * s}, {60 * s, size.y - 20 * s}});
    // The offset moves the bar up without resizing it, so its 30 dp run from 5 to 35.
    expectRect("Bar", {{0, 5 * s}, {size.x, 35 * s}});
    expectRect("Middle", {size / 2.0f - Vec2{100, 50} * s, size / 2.0f + Vec2{100, 50} * s});
    // An area is given in shares of the parent, so no scale enters here.
    expectRect("Half", {{size.x / 2, 0}, size});
}

// The expected scale is the smaller of width / 1280 and height / 720, so a layout made for the
// reference screen still fits. For 2520 by 1080 the ratios are about 1.97 and 1.5, which gives
// 1.5; for 720 by 1280 the width decides with 0.5625.
INSTANTIATE_TEST_SUITE_P(Screens, AnchorTest,
                         testing::Values(ScreenCase{"reference", {1280, 720}, 1},
                                         ScreenCase{"fourByThree", {1024, 768}, 0.8f},
                                         ScreenCase{"ultraWide", {2520, 1080}, 1.5f},
                                         ScreenCase{"phoneUpright", {720, 1280}, 0.5625f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterfaceTest, ResizingTheWindowLaysOutAgain) {
    Spawn(R"({"name": "Screen", "components": {"Canvas": {}}, "children": [
        {"name": "Corner", "components": {"Widget": {"anchor": "TopRight", "size": [100, 40]}}}]})");
    EXPECT_EQ(WidgetAt("Corner").ScreenRect().max, Vec2(1280, 720));
    world->SetScreenSize({2560, 1440});
    EXPECT_EQ(WidgetAt("Corner").ScreenRect().max, Vec2(2560, 1440));
    // Twice the reference size gives a scale of 2, so 100 by 40 dp become 200 by 80 pixels.
    EXPECT_EQ(WidgetAt("Corner").ScreenRect().Size(), Vec2(200, 80));
}

TEST_F(InterfaceTest, RowsGrowColumnsStretchAndGridsWrap) {
    Spawn(R"({"name": "Screen", "components": {"Canvas": {}}, "children": [
        {"name": "Row", "components": {"Widget": {"anchor": "TopLeft", "size": [500, 60]}, "Row": {"gap": 10, "align": "Stretch"}},
         "children": [{"name": "Fixed", "components": {"Widget": {"width": 100}}},
                      {"name": "One", "components": {"Widget": {"grow": 1}}},
                      {"name": "Two", "components": {"Widget": {"grow": 2}}},
                      {"name": "Empty", "components": {"Label": {}}}]},
        {"name": "Column", "components": {"Widget": {"anchor": "BottomLeft", "width": 300}, "Column": {"padding": 10, "gap": 5}},
         "children": [{"name": "A", "components": {"Widget": {"height": 40}}},
                      {"name": "B", "components": {"Widget": {"size": [100, 20]}}}]},
        {"name": "Grid", "components": {"Widget": {"anchor": "BottomRight", "width": 320}, "Grid": {"columns": 3, "cell": [0, 50], "gap": 10}},
         "children": [{"name": "G0"}, {"name": "G1"}, {"name": "G2"}, {"name": "G3"}]}]})");
    const auto width = [](const char* path) { return WidgetAt(path).ScreenRect().Size().x; };
    EXPECT_FLOAT_EQ(width("Fixed"), 100);
    // From 500, the fixed 100 and two gaps of 10 leave 380, shared 1 to 2. A gap for the empty
    // label would leave only 370.
    EXPECT_NEAR(width("One"), 380 / 3.0f, 0.01f);  // an empty label takes no room and no gap
    EXPECT_NEAR(width("Two"), 760 / 3.0f, 0.01f);
    EXPECT_NEAR(WidgetAt("Two").ScreenRect().max.x, 500, 0.01f);
    // Fixed names no height; the row's Stretch lets it reach the top of the screen.
    EXPECT_FLOAT_EQ(WidgetAt("Fixed").ScreenRect().max.y, 720);

    // The column fits its children: padding, 40, a gap, 20, padding.
    EXPECT_FLOAT_EQ(WidgetAt("Column").ScreenRect().Size().y, 85);
    // Counting down from the column's top at 85, the padding puts A's top at 75 and its 40 dp put
    // its bottom at 35. With no width of its own, A fills 300 less both paddings, which is 280.
    EXPECT_EQ(WidgetAt("A").ScreenRect().min, Vec2(10, 35));
    EXPECT_FLOAT_EQ(width("A"), 280);
    // B lies a gap of 5 below A, from 30 down to 10. Its left edge is 10 + (280 - 100) / 2 = 100.
    EXPECT_EQ(WidgetAt("B").ScreenRect().min, Vec2(100, 10));  // fixed width: centred across

    // Four cells in three columns make two rows: 50 + 10 + 50 = 110. A cell width of 0 shares out
    // the room, (320 - 2 * 10) / 3 = 100.
    EXPECT_FLOAT_EQ(WidgetAt("Grid").ScreenRect().Size().y, 110);
    EXPECT_NEAR(width("G0"), 100, 0.01f);
    // The fourth cell wraps to the start of the second row, at the grid's left edge of 1280 - 320
    // = 960 and on the bottom of the screen.
    EXPECT_NEAR(WidgetAt("G3").ScreenRect().min.x, 960, 0.01f);
    EXPECT_FLOAT_EQ(WidgetAt("G3").ScreenRect().min.y, 0);
}

TEST_F(InterfaceTest, ALabelWrapsAndTheColumnAroundItGrows) {
    Spawn(R"({"name": "Screen", "components": {"Canvas": {}}, "children": [
        {"name": "Box", "components": {"Widget": {"width": 400}, "Column": {}}, "children": [
            {"name": "Text", "components": {"Label": {"size": 24, "text": "A short line"}}}]}]})");
    const float oneLine = WidgetAt("Box").Size().y;
    FindObject("Text")->GetComponent<Label>()->SetText(
        "A much longer line of text that cannot possibly fit into four hundred dp on one line");
    const float wrapped = WidgetAt("Box").Size().y;
    // More than two and a half times the height means at least three lines, so the box followed
    // the text and did not keep its first height.
    EXPECT_GT(wrapped, 2.5f * oneLine);
    EXPECT_FALSE(FindObject("Text")->GetComponent<Label>()->Overflows());
    FindObject("Text")->GetComponent<Label>()->SetText("");
    EXPECT_FLOAT_EQ(WidgetAt("Box").Size().y, 0);  // an empty label leaves the column empty
}

TEST_F(InterfaceTest, RaycastReturnsEveryHitTopmostFirstWithItsLayer) {
    Spawn(R"({"name": "Over", "components": {"Canvas": {"order": 5}}, "children": [
        {"name": "Popup", "layer": 6, "components": {"Widget": {"size": [200, 200]}, "Panel": {}}}]})");
    // This screen is spawned second but has no order of its own, so the popup comes first only
    // because its canvas has order 5.
    Spawn(R"({"name": "Under", "components": {"Canvas": {}}, "children": [
        {"name": "Backdrop", "layer": 12, "components": {"Panel": {}}, "children": [
            {"name": "Card", "components": {"Widget": {"size": [400, 400]}, "Panel": {}}, "children": [
                {"name": "Frame", "components": {"Widget": {"size": [300, 300]}}},
                {"name": "Glass", "components": {"Widget": {"size": [300, 300]}, "Panel": {}, "Group": {"takesInput": false}}}]}]}]})");
    // The centre of the screen lies inside each of the boxes, so the result depends on stacking
    // and on what takes input, not on position.
    const std::vector<InterfaceHit> hits = ui().Raycast({640, 360});
    ASSERT_EQ(hits.size(), 3u);  // neither the bare frame nor the glass that lets pointers through
    EXPECT_EQ(hits[0].object->Name(), "Popup");
    EXPECT_EQ(hits[0].layer, 6);
    EXPECT_EQ(hits[1].object->Name(), "Card");
    EXPECT_EQ(hits[1].layer, 12);  // from the nearest ancestor with a layer
    EXPECT_EQ(hits[2].object->Name(), "Backdrop");
    // This point is 240 above the centre, beyond the popup's half height of 100 and the card's
    // 200.
    EXPECT_EQ(HitNames({640, 600}), std::vector<std::string>{"Backdrop"});

    FindObject("Over")->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(HitNames({640, 360}), (std::vector<std::string>{"Card", "Backdrop"}));
}

}  // namespace
}  // namespace ink

/*
 * Checks what the interface and world labels really draw, at two levels. The RenderTest cases draw
 * a frame, capture it and measure which share of a widget's rect has a given colour. The WorldTest
 * cases need no picture and inspect the vertices put into a DrawList. Shares are compared with
 * loose limits because smoothed edges and letter shapes leave mixed pixels.
 */
#include <gtest/gtest.h>

#include "../render/RenderFixture.h"
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Group.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WorldLabel.h"

namespace ink {
namespace {

/// The share of a region's pixels that lie near a colour.
float ShareNear(const Image& picture, Rect region, Pixel color) {
    int near = 0, all = 0;
    for (int y = int(region.min.y); y < int(region.max.y); ++y) {
        // The region is not cut to the picture here, so callers must pass one that lies on the
        // screen. The far edges are left out, so neighbouring regions share no pixels.
        for (int x = int(region.min.x); x < int(region.max.x); ++x) {
            ++all;
            // Image rows run down, screen rows up.
            near += ColorDistance(picture.At(x, picture.Height() - 1 - y), color) < 24;
        }
    }
    // An empty region gives 0 instead of a division by zero.
    return all ? float(near) / float(all) : 0;
}

TEST_F(RenderTest, TheExhibitPanelIsPaintedWithItsTextAndTabs) {
    world->SetScreenSize({640, 360});
    AddCamera({0, 1.6f, -1.5f}, {0, 1.6f, 5});
    Instantiate(Load<Template>("exhibits/panel"));
    RunFrames(1);
    const Image picture = DrawAndCapture();
    ASSERT_EQ(picture.Size(), IVec2(640, 360));
    const Pixel cream{255, 246, 230, 255}, ink{35, 32, 46, 255}, teal{27, 127, 124, 255};
    const auto rectOf = [](const char* path) { return Widget::Of(*FindObject(path)).ScreenRect(); };
    // The window's cream shows between its rows and its edge; its title is inked; the chosen tab is teal.
    EXPECT_GT(ShareNear(picture, rectOf("PanelExhibit/Window/Note"), cream), 0.5f);
    const float titleInk = ShareNear(picture, rectOf("PanelExhibit/Window/Header/Title"), ink);
    EXPECT_GT(titleInk, 0.05f);
    // The upper limit matters as well: a title box filled solid with ink would pass the check
    // above, but letters leave most of it uncovered.
    EXPECT_LT(titleInk, 0.6f);
    EXPECT_GT(ShareNear(picture, rectOf("Shop"), teal), 0.4f);
    // Only the chosen tab may be teal, so the other one serves as the counterexample.
    EXPECT_LT(ShareNear(picture, rectOf("Studio"), teal), 0.05f);
}

TEST_F(RenderTest, TheFocusRingShowsAroundItsControlButAScreenAboveCoversIt) {
    world->SetScreenSize({640, 360});
    AddCamera({0, 1.6f, -1.5f}, {0, 1.6f, 5});
    Spawn(R"({"name": "Below", "components": {"Canvas": {}}, "children": [
        {"name": "A", "components": {"Widget": {"size": [120, 60]}, "Panel": {"color": "#ffffff"}, "Button": {}}}]})");
    Spawn(R"({"name": "Cover", "components": {"Canvas": {"order": 10}}, "children": [
        {"name": "Backdrop", "components": {"Panel": {"color": "#3a1650"}}}]})");
    Service<Interface>().Focus(FindObject("A")->GetComponent<Button>());
    RunFrames(1);
    const Rect button = Widget::Of(*FindObject("A")).ScreenRect();
    // At 640 by 360 the scale is 0.5, so the button covers 60 by 30 pixels. Eight more on each
    // side give 76 by 46, enough to take in a ring drawn outside the button's edge.
    const Rect around{button.min - Vec2{8}, button.max + Vec2{8}};
    const Pixel ring = Pixel::From(Theme::Current().focus.color);
    // The covering backdrop must hide the ring along with the button, so nearly the whole region
    // has the backdrop's colour. A ring painted after all the canvases would fail here.
    EXPECT_GT(ShareNear(DrawAndCapture(), around, {0x3a, 0x16, 0x50, 255}), 0.99f);

    FindObject("Cover")->SetActive(false);
    RunFrames(1);
    // The ring is a thin line, so 3 percent of the region, about 105 of 3496 pixels, is enough to
    // show that it is there.
    EXPECT_GT(ShareNear(DrawAndCapture(), around, ring), 0.03f);
}

TEST_F(WorldTest, AWorldLabelDrawsInsideItsBox) {
    SceneObject& sign =
        Spawn(R"({"name": "Sign", "components": {"WorldLabel": {"size": [1.2, 0.4], "text": "Open"}}})");
    WorldLabel& label = *sign.GetComponent<WorldLabel>();
    const Camera& camera = SceneObject::Create("Eye").AddComponent<Camera>();
    DrawList list(DrawList::Space::World);
    label.Draw(list, camera);
    ASSERT_EQ(list.Vertices().size(), 4u * 4);  // a quad for each letter
    const Bounds bounds = label.LocalBounds();
    for (const DrawList::Vertex& vertex : list.Vertices()) {
        // The absolute value tests both sides at once, which relies on the box being centred on
        // the label's own origin.
        EXPECT_LE(std::abs(vertex.position.x), bounds.extents.x);
        EXPECT_LE(std::abs(vertex.position.y), bounds.extents.y);
    }
    label.SetText("");
    list.Clear();
    label.Draw(list, camera);
    EXPECT_TRUE(list.Vertices().empty());
}

}  // namespace
}  // namespace ink

namespace ink {
namespace {

/// The bounds and the largest alpha of what a list holds.
struct Drawn {
    // The bounds start inside out so that the first vertex replaces both corners. For an empty
    // list they stay that way and alpha stays 0.
    Rect bounds{Vec2{1e9f}, Vec2{-1e9f}};
    float alpha = 0;
};

Drawn DrawnBy(const DrawList& list) {
    Drawn drawn;
    for (const DrawList::Vertex& vertex : list.Vertices()) {
        drawn.bounds.min = glm::min(drawn.bounds.min, Vec2{vertex.position});
        drawn.bounds.max = glm::max(drawn.bounds.max, Vec2{vertex.position});
        drawn.alpha = std::max(drawn.alpha, vertex.color.a);
    }
    return drawn;
}

TEST_F(WorldTest, FillsShowTheirShareAndGroupsFade) {
    SceneObject& screen = Spawn(R"({"name": "Screen", "components": {"Canvas": {}}, "children": [
        {"name": "Bar", "components": {"Widget": {"anchor": "BottomLeft", "size": [400, 100]},
                                       "Panel": {"fillAmount": 0.25}}}]})");
    DrawList list;
    Service<Interface>().Paint(list);
    // A quarter of the 400 dp bar is 100, at one pixel to a dp, and the fill starts from the left
    // edge. The height stays whole.
    EXPECT_NEAR(DrawnBy(list).bounds.max.x, 100, 1);  // the edge is smoothed over a pixel
    EXPECT_NEAR(DrawnBy(list).bounds.max.y, 100, 1);

    Panel& bar = *FindObject("Bar")->GetComponent<Panel>();
    // NaN has to count as an empty bar and must not reach the vertices as a coordinate.
    bar.SetFillAmount(std::nanf(""));
    // The list is emptied before each new paint, so the old vertices cannot count towards the next
    // check.
    list.Clear();
    Service<Interface>().Paint(list);
    EXPECT_TRUE(list.Vertices().empty());  // nothing filled, nothing drawn

    // An amount above 1 is held to a full bar, hence the width of 400 expected below.
    bar.SetFillAmount(7);
    Group& group = screen.AddComponent<Group>();
    group.alpha = 0.5f;
    list.Clear();
    Service<Interface>().Paint(list);
    EXPECT_NEAR(DrawnBy(list).bounds.max.x, 400, 1);
    // The group on the root halves the alpha of the panel below it, while the bar still takes
    // hits.
    EXPECT_FLOAT_EQ(DrawnBy(list).alpha, 0.5f);
    EXPECT_FALSE(Service<Interface>().Raycast({50, 50}).empty());

    group.alpha = 0;  // fully faded: neither drawn nor hit
    list.Clear();
    Service<Interface>().Paint(list);
    EXPECT_TRUE(list.Vertices().empty());
    EXPECT_TRUE(Service<Interface>().Raycast({50, 50}).empty());
}

}  // namespace
}  // namespace ink

#include <gtest/gtest.h>

#include "../render/RenderFixture.h"
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WorldLabel.h"

namespace ink {
namespace {

/// The share of a region's pixels that lie near a colour.
float ShareNear(const Image& picture, Rect region, Pixel color) {
    int near = 0, all = 0;
    for (int y = int(region.min.y); y < int(region.max.y); ++y) {
        for (int x = int(region.min.x); x < int(region.max.x); ++x) {
            ++all;
            // Image rows run down, screen rows up.
            near += ColorDistance(picture.At(x, picture.Height() - 1 - y), color) < 24;
        }
    }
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
    EXPECT_LT(titleInk, 0.6f);
    EXPECT_GT(ShareNear(picture, rectOf("Shop"), teal), 0.4f);
    EXPECT_LT(ShareNear(picture, rectOf("Studio"), teal), 0.05f);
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

/*
 * Runs four tweens at once on one object, for a widget's offset and the fades of a group, a panel
 * and a mesh renderer, and checks that each changes only its own value. All are linear over 0.5
 * seconds, which is 30 frames, so the checks fall at the halfway point and at the end.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Group.h"
#include "engine/ui/InterfaceTweens.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class InterfaceTweensTest : public WorldTest {};

TEST_F(InterfaceTweensTest, OffsetsAndEveryKindOfFadeMoveTheirOwnValue) {
    SceneObject& card = Spawn(R"({"name": "Card", "components": {
        "Widget": {"size": [100, 50], "offset": [10, 0]}, "Group": {}, "Panel": {"color": "#ff000080"}}})");
    auto& widget = *card.GetComponent<Widget>();
    auto& group = *card.GetComponent<Group>();
    auto& panel = *card.GetComponent<Panel>();
    TweenOffset(widget, {30, -20}, 0.5f).SetEase(Ease::Linear);
    TweenFade(group, 0, 0.5f).SetEase(Ease::Linear);
    // Passes the panel as its Graphic base, whose fade changes the colour's alpha.
    TweenFade(static_cast<Graphic&>(panel), 1, 0.5f).SetEase(Ease::Linear);
    auto& mesh = card.AddComponent<MeshRenderer>();  // a renderer in the world fades by its colour's alpha
    mesh.SetColor(Color{0, 1, 0, 1});
    TweenFade(mesh, 0.5f, 0.5f).SetEase(Ease::Linear);
    RunFrames(15);
    EXPECT_LT(glm::length(widget.Offset() - Vec2{20, -10}), 1e-3);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-3);
    // Alpha 0x80 is 128/255, about 0.502, so halfway to 1 it is 0.751; red must stay untouched.
    EXPECT_NEAR(panel.GetColor().a, 0.75f, 0.01f);
    EXPECT_EQ(panel.GetColor().r, 1);
    EXPECT_EQ(mesh.GetColor(), Color(0, 1, 0, 0.75f));
    RunFrames(15);
    // Exact comparison, as a finished tween must land on its target and not merely near it.
    EXPECT_EQ(widget.Offset(), Vec2(30, -20));
    EXPECT_EQ(group.alpha, 0);
    EXPECT_EQ(panel.GetColor().a, 1);
    EXPECT_EQ(mesh.GetColor().a, 0.5f);
}

}  // namespace
}  // namespace ink

#include "engine/content/Content.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/SceneUtilities.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class SceneUtilitiesTest : public WorldTest {};

TEST_F(SceneUtilitiesTest, APlacingLookGivesBackTheOwnMaterialButNoOutline) {
    content.Write("materials/Wood.json", R"({ "type": "Material", "color": "#a0522d" })");
    content.Write("materials/OutlineGlow.json", R"({ "type": "Material", "emission": 1 })");
    content.Write("materials/Ghost.json", R"({ "type": "Material", "plain": true })");
    Reboot();
    const auto& ghost = Service<Content>().Load<Material>("materials/Ghost");
    for (const auto& [own, restored] :
         {std::pair{"materials/Wood", "materials/Wood"}, std::pair{"materials/OutlineGlow", ""}}) {
        SceneObject& piece = Spawn(fmt::format(R"({{ "components": {{ "MeshRenderer": {{ "material": "{}" }},
                                                    "MaterialSaver": {{}} }} }})",
                                               own));
        auto& renderer = *piece.GetComponent<MeshRenderer>();
        auto& saver = *piece.GetComponent<MaterialSaver>();
        saver.Init(renderer);
        saver.SetNewMaterial(&ghost);
        EXPECT_EQ(renderer.GetMaterial(), &ghost);
        saver.RestoreOriginal();
        EXPECT_EQ(renderer.GetMaterial() ? renderer.GetMaterial()->Path() : "", restored) << own;
    }
}

TEST_F(SceneUtilitiesTest, ARandomMaterialIsOneOfTheChoicesAndNoChoiceKeepsTheOwn) {
    content.Write("materials/Wood.json", R"({ "type": "Material", "color": "#a0522d" })");
    content.Write("materials/Tile.json", R"({ "type": "Material", "color": "#ffffff" })");
    Reboot();
    for (const auto& [options, worn] : {std::pair{R"(["materials/Tile"])", "materials/Tile"},
                                        std::pair{"[null]", "materials/Wood"}, std::pair{"[]", "materials/Wood"}}) {
        SceneObject& piece =
            Spawn(fmt::format(R"({{ "components": {{ "MeshRenderer": {{ "material": "materials/Wood" }},
                                                    "ApplyRandomMaterial": {{ "renderers": ["."],
                                                                              "materialsOptions": {} }} }} }})",
                              options));
        RunFrames(1);
        const Material* material = piece.GetComponent<MeshRenderer>()->GetMaterial();
        EXPECT_EQ(material ? material->Path() : "", worn) << options;
    }
}

TEST_F(SceneUtilitiesTest, APulseStoppedHalfwayStaysWhereItIs) {
    SceneObject& pulsing = Spawn(R"({ "scale": 2, "components": { "ScaledObject": { "ScaleTime": 0.4 } } })");
    auto& pulse = *pulsing.GetComponent<ScaledObject>();
    pulse.SetScaling(true);
    RunSeconds(0.6f);  // on the way back down
    const float reached = pulsing.transform().LocalScale().x;
    EXPECT_GT(reached, 2.0f);
    EXPECT_LT(reached, 2.2f);
    pulse.SetScaling(false);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(pulsing.transform().LocalScale().x, reached);
}

TEST_F(SceneUtilitiesTest, TheArrowPointsAtItsTargetAndRoundsTheDistanceToEven) {
    SceneObject& arrow = Spawn(R"({ "components": { "FollowingArrow": { "distanceText": "Text" } },
                                    "children": [ { "name": "Text", "components": { "WorldLabel": {} } } ] })");
    SceneObject& target = Spawn(R"({ "name": "Target" })");
    RunFrames(1);
    EXPECT_FALSE(arrow.IsActiveSelf()) << "hidden until it has something to follow";

    const auto* text = arrow.GetComponentInChildren<WorldLabel>();
    for (const auto& [distance, shown] : {std::pair{2.5f, "2m"}, std::pair{3.5f, "4m"}, std::pair{0.4f, "0m"}}) {
        target.transform().SetPosition({distance, 0, 0});
        FollowingArrow::Instance->SetFollowingObject(&target.transform());
        RunFrames(1);
        EXPECT_EQ(text->Text(), shown) << distance;
        EXPECT_NEAR(arrow.transform().Forward().x, 1, 1e-5f);
    }
    FollowingArrow::Instance->SetFollowingObject(nullptr);
    EXPECT_FALSE(arrow.IsActiveSelf());
}

TEST_F(SceneUtilitiesTest, ASignIsMadeOnceAndADoorKeepsItsTiltWhileItSwings) {
    content.Write("templates/sign.json", R"({ "name": "Sign", "position": [0, 5, 0] })");
    Reboot();
    SceneObject& client = Spawn(R"({ "components": { "IconClient": { "sign": "templates/sign" } } })");
    auto& icon = *client.GetComponent<IconClient>();
    icon.ShowSign(true);
    icon.ShowSign(true);
    ASSERT_EQ(client.transform().Children().size(), 1u);
    const SceneObject& sign = client.transform().Children()[0]->object();
    EXPECT_TRUE(sign.IsActiveSelf());
    EXPECT_EQ(sign.transform().LocalPosition(), Vec3(0));
    icon.ShowSign(false);
    EXPECT_FALSE(sign.IsActiveSelf());

    SceneObject& door = Spawn(R"({ "components": { "OpenDoor": { "doorTransform": "Leaf", "openRotation": 100 } },
                                   "children": [ { "name": "Leaf", "rotation": [0, 0, 10] } ] })");
    auto& opener = *door.GetComponent<OpenDoor>();
    const Transform& leaf = *door.transform().Children()[0];
    opener.SetDoorOpen(false);
    RunSeconds(0.25f);
    EXPECT_NEAR(leaf.LocalEulerAngles().y, 0, 1e-3f) << "it waits before it swings";
    RunSeconds(1.1f);
    EXPECT_NEAR(leaf.LocalEulerAngles().y, 100, 1e-3f);
    EXPECT_NEAR(leaf.LocalEulerAngles().z, 10, 1e-3f);
    opener.SetDoorClosed(true);
    EXPECT_NEAR(leaf.LocalEulerAngles().y, 0, 1e-3f);
}

TEST_F(SceneUtilitiesTest, ABobbingObjectGoesToAndFro) {
    SceneObject& bobbing = Spawn(R"({ "position": [0, 2, 0], "components": { "MovingObject": { "moveTime": 0.5 } } })");
    RunFrames(1);
    RunSeconds(0.5f);
    EXPECT_NEAR(bobbing.transform().LocalPosition().y, 1, 0.1f) << "down by the offset";
    RunSeconds(0.5f);
    EXPECT_NEAR(bobbing.transform().LocalPosition().y, 2, 0.1f) << "and back up";
}

}  // namespace
}  // namespace ink

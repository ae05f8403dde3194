#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/image/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/render/Lights.h"
#include "engine/render/Outline.h"

namespace ink {

namespace {

constexpr Pixel red{220, 40, 30, 255};

/// A sun high in the south-east, as in the game's day.
Light& AddSun(float intensity = Light::fullDaylight) {
    SceneObject& object = SceneObject::Create("Sun");
    object.transform().SetEulerAngles({50, 30, 0});
    Light& sun = object.AddComponent<Light>();
    sun.intensity = intensity;
    return sun;
}

bool Reddish(Pixel p) {
    return p.r > 120 && p.r > p.g * 2 && p.r > p.b * 2;
}

}  // namespace

TEST_F(RenderTest, LitSceneShowsSkyAboveAndTheRedBoxInTheMiddle) {
    AddSun();
    AddCamera({0, 1.6f, -1.5f}, {0, 1.6f, 5});
    const auto box = MakeBox(Vec3{1}, red);
    AddMesh(*box, {0, 1.6f, 3});

    const Image picture = DrawAndCapture();
    ASSERT_EQ(picture.Size(), screen);
    const Pixel sky = picture.At(screen.x / 2, 2);
    EXPECT_GT(sky.b, sky.r) << "the sky is blue";
    EXPECT_GT(sky.b, 150);
    EXPECT_TRUE(Reddish(picture.At(screen.x / 2, screen.y / 2)));
    EXPECT_FALSE(Reddish(picture.At(3, screen.y / 2))) << "the box does not fill the view";
}

}  // namespace ink

namespace ink {

namespace {

[[maybe_unused]] constexpr Pixel amber{255, 176, 0, 255};

/// Where a point of the world lands in a captured picture, whose rows count from the top.
[[maybe_unused]] IVec2 PixelOf(const Camera& camera, Vec3 point) {
    const Vec3 screenPoint = camera.WorldToScreenPoint(point);
    const IVec2 size = World::Current().ScreenSize();
    return {int(screenPoint.x), size.y - 1 - int(screenPoint.y)};
}

}  // namespace

TEST_F(RenderTest, CopiesOfOneModelAreOneDrawCallWhateverTheirTint) {
    AddSun();
    AddCamera({0, 30, -12}, {0, 0, 2});
    const auto box = MakeBox(Vec3{0.3f});
    AddMesh(*box, {0, 0, 0});
    DrawStats one;
    DrawAndCapture(&one);

    for (int i = 1; i < 1000; ++i) {
        MeshRenderer& copy = AddMesh(*box, {(i % 40 - 20) * 0.5f, 0, (i / 40 - 12) * 0.5f});
        copy.SetColor({float(i % 7) / 7, 0.5f, 1, 1});
    }
    DrawStats many;
    DrawAndCapture(&many);
    EXPECT_EQ(many.drawCalls, one.drawCalls);
    EXPECT_EQ(many.triangles - one.triangles, 999 * 12) << "every copy is in view and drawn";
}

TEST_F(RenderTest, CullingDropsWhatIsBehindOrBesideTheCamera) {
    AddSun();
    AddCamera({0, 1.6f, 0}, {0, 1.6f, 5});
    const auto ahead = MakeBox(Vec3{1});
    AddMesh(*ahead, {0, 1.6f, 5});
    DrawStats alone;
    DrawAndCapture(&alone);

    const auto elsewhere = MakeBox(Vec3{1});
    AddMesh(*elsewhere, {0, 1.6f, -5});   // behind
    AddMesh(*elsewhere, {-60, 1.6f, 5});  // far to the left
    AddMesh(*elsewhere, {0, 1.6f, 400});  // beyond the far plane
    DrawStats more;
    DrawAndCapture(&more);
    EXPECT_EQ(more.triangles, alone.triangles);
    EXPECT_EQ(more.drawCalls, alone.drawCalls);

    AddMesh(*elsewhere, {1, 1.6f, 6});  // in view: the same model now counts
    DrawAndCapture(&more);
    EXPECT_EQ(more.triangles, alone.triangles + 12);
}

TEST_F(RenderTest, StaticSceneryIsMergedAndFollowsChanges) {
    AddSun();
    AddCamera({3, 6, -6}, {3, 0, 2});
    std::vector<std::unique_ptr<Model>> models;
    const auto addPiece = [&](int i) -> MeshRenderer& {
        models.push_back(MakeBox(Vec3{0.2f + 0.01f * float(i)}));
        MeshRenderer& piece = AddMesh(*models.back(), {0.5f + float(i % 6), 0, float(i / 6) * 0.8f});
        piece.SetStatic(true);
        return piece;
    };
    MeshRenderer& first = addPiece(0);
    DrawStats one;
    DrawAndCapture(&one);
    for (int i = 1; i < 30; ++i) addPiece(i);
    DrawStats merged;
    DrawAndCapture(&merged);
    EXPECT_EQ(merged.drawCalls, one.drawCalls) << "thirty different models in one square are one draw call";
    EXPECT_EQ(merged.triangles - one.triangles, 29 * 12);

    first.transform().SetPosition({0, 0, -40});  // out of view
    DrawStats moved;
    DrawAndCapture(&moved);
    EXPECT_EQ(moved.triangles, merged.triangles - 12);
}

}  // namespace ink

/*
 * Builds small worlds from boxes, cards, sprites, lights and cameras, draws them with
 * DrawAndCapture, and checks single pixels of the returned picture or the counts in DrawStats.
 * Many tests draw twice around a single change and compare the two results, so the order of draws
 * and changes is part of each check. Captured pictures count their rows from the top, while screen
 * points and DrawList rectangles count from the bottom, hence the many `screen.y - n`. Models,
 * textures and profiles made here are locals that scene objects or draw handlers refer to by
 * address, so they have to live through the last draw that uses them.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/base/EnumNames.h"
#include "engine/content/Content.h"
#include "engine/image/Texture.h"
#include "engine/render/ContactShadow.h"
#include "engine/render/DrawList.h"
#include "engine/render/Lights.h"
#include "engine/render/Material.h"
#include "engine/render/Occluder.h"
#include "engine/render/Outline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Volume.h"

namespace ink {

namespace {

// Light and shading change this value on its way to the picture, so world pixels are tested with
// Reddish and not for equality.
constexpr Pixel red{220, 40, 30, 255};

/// A sun high in the south-east, as in the game's day.
Light& AddSun(float intensity = Light::fullDaylight) {
    SceneObject& object = SceneObject::Create("Sun");
    object.transform().SetEulerAngles({50, 30, 0});
    Light& sun = object.AddComponent<Light>();
    sun.intensity = intensity;
    return sun;
}

// Asks for a clear red instead of an exact one: (220, 40, 30) passes, since 220 exceeds 120, 80
// and 60. A white or grey pixel fails however bright it is, because its red is not twice its
// green.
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
    // Row 0 is the top one, so the height is turned over: in a picture 192 high, a point at height
    // 0.5 truncates to 0 and lands in row 191. Without the `- 1` the lowest points would fall in
    // row 192, outside the picture.
    return {int(screenPoint.x), size.y - 1 - int(screenPoint.y)};
}

}  // namespace

TEST_F(RenderTest, WhatLiesToTheRightInTheWorldShowsOnThePicturesRight) {
    AddSun();
    AddCamera({0, 1.6f, 0}, {0, 1.6f, 5});
    const auto box = MakeBox(Vec3{1}, red);
    // The box spans x 1 to 2, so no part of it crosses the middle of the view and a mirrored
    // picture would put all its red on the left.
    AddMesh(*box, {1.5f, 1.6f, 5});
    const Image picture = DrawAndCapture();
    int left = 0, right = 0;
    for (int x = 0; x < screen.x; ++x) {
        // The conditional picks which counter is incremented; the middle column itself counts as
        // right.
        if (Reddish(picture.At(x, screen.y / 2))) ++(x < screen.x / 2 ? left : right);
    }
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 5);
}

TEST_F(RenderTest, CopiesOfOneModelAreOneDrawCallWhateverTheirTint) {
    AddSun();
    AddCamera({0, 30, -12}, {0, 0, 2});
    const auto box = MakeBox(Vec3{0.3f});
    AddMesh(*box, {0, 0, 0});
    // The count for a single box is the baseline; later checks use differences from it, so
    // whatever else a frame draws cancels out.
    DrawStats one;
    DrawAndCapture(&one);

    for (int i = 1; i < 1000; ++i) {
        // Lays the copies on a grid of 40 columns half a metre apart, x from -10 to 9.5 and z from
        // -6 to 6. Copy 500 comes out at (0, 0, 0), on top of the first box, and must be counted
        // all the same.
        MeshRenderer& copy = AddMesh(*box, {(i % 40 - 20) * 0.5f, 0, (i / 40 - 12) * 0.5f});
        // Seven different tints go round among the copies, which must not split the draw call.
        copy.SetColor({float(i % 7) / 7, 0.5f, 1, 1});
    }
    DrawStats many;
    DrawAndCapture(&many);
    EXPECT_EQ(many.drawCalls, one.drawCalls);
    // A box has six faces of two triangles, so 999 further copies add 999 * 12.
    EXPECT_EQ(many.triangles - one.triangles, 999 * 12) << "every copy is in view and drawn";
    // One box lays its depth first; for a thousand, the triangles are too many for the pixels for that to pay.
    EXPECT_GT(one.depthCalls, 0);
    EXPECT_EQ(many.depthCalls, 0);
}

TEST_F(RenderTest, CullingDropsWhatIsBehindOrBesideTheCamera) {
    AddSun();
    AddCamera({0, 1.6f, 0}, {0, 1.6f, 5});
    const auto ahead = MakeBox(Vec3{1});
    AddMesh(*ahead, {0, 1.6f, 5});
    DrawStats alone;
    DrawAndCapture(&alone);

    // A separate model from the one ahead, so that equal draw calls also prove that a model with
    // all its copies culled adds no call of its own.
    const auto elsewhere = MakeBox(Vec3{1});
    AddMesh(*elsewhere, {0, 1.6f, -5});   // behind
    AddMesh(*elsewhere, {-60, 1.6f, 5});  // far to the left
    AddMesh(*elsewhere, {0, 1.6f, 400});  // beyond the far plane
    DrawStats more;
    DrawAndCapture(&more);
    EXPECT_EQ(more.triangles, alone.triangles);
    EXPECT_EQ(more.drawCalls, alone.drawCalls);

    AddMesh(*elsewhere, {1, 1.6f, 6});  // in view: the same model now counts
    // The statistics are written afresh and not added up: the expected count is one frame's worth,
    // although `more` was filled before.
    DrawAndCapture(&more);
    EXPECT_EQ(more.triangles, alone.triangles + 12);
}

TEST_F(RenderTest, OccludersLeaveOutOnlyWhatIsWhollyBehindThem) {
    AddSun();
    Camera& camera = AddCamera({0, 1.6f, 0}, {0, 1.6f, 5});
    const auto wallModel = MakeBox({3, 3, 0.2f}, {90, 90, 200, 255});
    MeshRenderer& wall = AddMesh(*wallModel, {0, 1.6f, 5}, "Wall");
    Occluder& occluder = wall.object().AddComponent<Occluder>();
    // Slightly smaller than the drawn wall in each dimension, 2.9 against 3 and 0.1 against 0.2,
    // so that what the occluder hides is also covered by the wall's own pixels. An occluder larger
    // than its wall could drop things that should still be seen round the edge.
    occluder.size = {2.9f, 2.9f, 0.1f};
    DrawStats alone;
    DrawAndCapture(&alone);

    const auto cube = MakeBox(Vec3{0.4f}, red);
    AddMesh(*cube, {0, 1.6f, 8}, "Hidden");
    DrawStats behind;
    DrawAndCapture(&behind);
    EXPECT_EQ(behind.triangles, alone.triangles) << "a cube wholly behind the wall is left out";
    EXPECT_EQ(behind.drawCalls, alone.drawCalls);

    // The wall's shadow ends 2.4 m to the side at 8 m: this one reaches 5 cm past it.
    AddMesh(*cube, {2.25f, 1.6f, 8}, "Peeking");
    DrawStats peeking;
    // At this point the wall and the peeking cube are drawn and the hidden one is left out. The
    // picture and the triangle count both serve as references below.
    const Image withOccluder = DrawAndCapture(&peeking);
    EXPECT_EQ(peeking.triangles, alone.triangles + 12) << "a cube that shows past the edge is drawn";
    occluder.SetEnabled(false);
    const Image withoutOccluder = DrawAndCapture();
    // Counts pixels that differ by more than 2, which leaves room for rounding but not for a
    // missing piece of a cube.
    int differing = 0;
    for (int y = 0; y < screen.y; ++y) {
        for (int x = 0; x < screen.x; ++x)
            differing += ColorDistance(withOccluder.At(x, y), withoutOccluder.At(x, y)) > 2;
    }
    EXPECT_EQ(differing, 0) << "leaving things out changes no pixel";
    occluder.SetEnabled(true);

    // Triangles drawn beyond those of the peeking frame. With the wall opaque the result is 0;
    // with it see-through the hidden cube adds 12; with it disabled the cube's 12 are gained and
    // the wall's 12 are lost, which gives 0 again.
    const auto drawnBehind = [&] {
        DrawStats stats;
        DrawAndCapture(&stats);
        return stats.triangles - peeking.triangles;
    };
    wall.SetAlpha(0.5f);
    EXPECT_EQ(drawnBehind(), 12) << "a see-through wall hides nothing";
    wall.SetAlpha(1);
    wall.SetEnabled(false);
    EXPECT_EQ(drawnBehind(), 0) << "nor does a wall that is not drawn: the cube's 12 take the place of its own";
    wall.SetEnabled(true);
    // Confirms that the wall hides the cube again before the camera moves, so that the next count
    // starts from a known state.
    ASSERT_EQ(drawnBehind(), 0);
    // From z 12 looking back, the cubes at z 8 stand between the camera and the wall at z 5, so
    // the occluder has nothing to hide and 2 * 12 triangles are added.
    camera.transform().SetPosition({0, 1.6f, 12});
    camera.transform().LookAt({0, 1.6f, 0});
    DrawStats fromBehind;
    DrawAndCapture(&fromBehind);
    EXPECT_EQ(fromBehind.triangles, alone.triangles + 24) << "seen from the other side, both cubes are in front of it";
}

TEST_F(RenderTest, StaticSceneryIsMergedAndFollowsChanges) {
    AddSun();
    AddCamera({3, 6, -6}, {3, 0, 2});
    // Holds pointers, so the models stay at their addresses when the vector grows; renderers made
    // for earlier pieces refer to those models.
    std::vector<std::unique_ptr<Model>> models;
    const auto addPiece = [&](int i) -> MeshRenderer& {
        // Each piece gets its own size, from 0.2 for piece 0 to 0.49 for piece 29, so no two share
        // a model and sharing cannot explain the single draw call.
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

    // The piece is already part of the merged geometry. If that geometry were kept as it was, the
    // piece would still be drawn in its old place and the count would not fall by 12.
    first.transform().SetPosition({0, 0, -40});  // out of view
    DrawStats moved;
    DrawAndCapture(&moved);
    EXPECT_EQ(moved.triangles, merged.triangles - 12);
}

TEST_F(RenderTest, SeeThroughSurfacesAreDrawnFromFarToNear) {
    AddSun();
    Camera& camera = AddCamera({0, 1.6f, -2}, {0, 1.6f, 5});
    // Black adds nothing, so the middle pixel holds just what the cards put there. Leaving light
    // aside, half-and-half blending gives about (84, 40, 135) with the blue card last and about
    // (138, 35, 79) with the red one last, so comparing blue with red tells the two orders apart.
    camera.background = colors::black;
    const auto nearCard = MakeCard(Vec2{2}, {40, 60, 255, 128}, true);
    const auto farCard = MakeCard(Vec2{2}, {255, 40, 30, 128}, true);
    // Made near first: drawing in the order of creation would put the far one on top.
    AddMesh(*nearCard, {0, 1.6f, 2});
    AddMesh(*farCard, {0, 1.6f, 4});

    // Drawn in the wrong order, the red card would lie on top and outweigh the blue one.
    const Pixel middle = DrawAndCapture().At(screen.x / 2, screen.y / 2);
    const auto rgb = [](Pixel p) { return fmt::format("rgb {} {} {}", p.r, p.g, p.b); };
    EXPECT_GT(middle.b, middle.r) << "the near blue card lies over the far red one: " << rgb(middle);
    EXPECT_GT(middle.r, 40) << "and the red one shows through it: " << rgb(middle);

    // A flat thing behind the glass is seen through it too.
    const Texture green(Image({4, 4}, {40, 220, 60, 255}));
    SceneObject& label = SceneObject::Create("Label");
    // At z 3 the label stands between the cards at 2 and 4. It is opaque and covers the red card,
    // so green has to come from the label and blue from the near card over it.
    label.transform().SetPosition({0, 1.6f, 3});
    // The sprite holds a plain pointer to the texture, which therefore has to outlive the draws.
    label.AddComponent<SpriteRenderer>().sprite = &green;
    const Pixel behindGlass = DrawAndCapture().At(screen.x / 2, screen.y / 2);
    EXPECT_GT(behindGlass.g, 90) << rgb(behindGlass);
    EXPECT_GT(behindGlass.b, 90) << "the blue glass lies over the green label: " << rgb(behindGlass);
}

TEST_F(RenderTest, TheLowerQualityLevelDrawsTheWorldAtHalfTheResolution) {
    AddSun();
    AddCamera({0, 1.6f, -1.5f}, {0, 1.6f, 5});
    const auto box = MakeBox(Vec3{1}, red);
    AddMesh(*box, {0, 1.6f, 3});
    // Goes down and then up again, so that a resolution that sticks at its lower value fails in
    // the third pass.
    for (const auto& [level, resolution] : {std::pair{1, screen}, std::pair{0, screen / 2}, std::pair{1, screen}}) {
        scene().qualityLevel = level;
        DrawStats stats;
        const Image picture = DrawAndCapture(&stats);
        EXPECT_EQ(stats.resolution, resolution) << "level " << level;
        EXPECT_EQ(picture.Size(), screen) << "the picture keeps the screen's size";
        EXPECT_TRUE(Reddish(picture.At(screen.x / 2, screen.y / 2))) << "level " << level;
    }
}

TEST_F(RenderTest, HeldThingsOfAnOverlayCameraAreDrawnOverTheWorld) {
    constexpr int held = 9;
    AddSun();
    Camera& eye = AddCamera({0, 1.6f, -1.5f}, {0, 1.6f, 5});
    // The two masks are complements, so each object is drawn by exactly one of the two cameras. If
    // the eye drew the held layer too, the thing would also take part in the world's own depth.
    eye.cullingMask = ~LayerMask::Of({held});
    // Stands and looks exactly like the eye, so the thing keeps its place in the view; only the
    // layer and the overlay differ.
    Camera& hands = AddCamera({0, 1.6f, -1.5f}, {0, 1.6f, 5});
    hands.overlay = true;
    hands.depth = 1;
    hands.main = false;
    hands.cullingMask = LayerMask::Of({held});

    const auto wall = MakeBox({4, 4, 0.2f}, {200, 200, 200, 255});
    AddMesh(*wall, {0, 1.6f, 0});
    const auto thing = MakeBox(Vec3{0.4f}, {40, 200, 60, 255});
    // It spans z 0.3 to 0.7, beyond the wall's far face at 0.1 as seen from z -1.5, so by depth
    // alone the wall would cover it.
    MeshRenderer& carried = AddMesh(*thing, {0, 1.6f, 0.5f});  // inside the wall
    carried.object().SetLayer(held);

    const Pixel middle = DrawAndCapture().At(screen.x / 2, screen.y / 2);
    EXPECT_GT(middle.g, middle.r + 60) << "the green thing shows through the wall";

    hands.SetEnabled(false);
    const Pixel hidden = DrawAndCapture().At(screen.x / 2, screen.y / 2);
    // Compares the pixel with a grey of its own red level, so the distance measures tint and not
    // brightness: however light or dark the wall is, a green remainder would show.
    EXPECT_LT(ColorDistance(hidden, {hidden.r, hidden.r, hidden.r, 255}), 40) << "only the grey wall is left";
}

TEST_F(RenderTest, LampsLightTheFloorMoreAtNight) {
    // A weak sun leaves the lamps room to brighten the floor before its pixels reach full white.
    AddSun(0.1f);
    AddCamera({0, 3, -3}, {0, 0, 2});
    const auto floor = MakeBox({12, 0.1f, 12}, {200, 200, 200, 255});
    // The floor is 0.1 thick and centred at -0.05, so its top lies at height 0, where the points
    // under the lamps are probed.
    AddMesh(*floor, {0, -0.05f, 2});
    // The channels are added as int, so the sum can reach 765 without wrapping.
    const auto brightness = [](Pixel p) { return p.r + p.g + p.b; };
    const int dark = brightness(DrawAndCapture().At(screen.x / 2, screen.y / 2));

    SceneObject& lamp = SceneObject::Create("Lamp");
    lamp.transform().SetPosition({0, 3, 2});
    lamp.AddComponent<Lamp>();
    const int lit = brightness(DrawAndCapture().At(screen.x / 2, screen.y / 2));
    EXPECT_GT(lit, dark + 90);

    // Lamps are drawn together: each still lights only the floor below itself, in its own colour.
    lamp.transform().SetPosition({-3, 3, 2});
    lamp.GetComponent<Lamp>()->color = {1, 0.2f, 0.1f};
    SceneObject& blue = SceneObject::Create("Blue Lamp");
    blue.transform().SetPosition({3, 3, 2});
    blue.AddComponent<Lamp>().color = {0.1f, 0.3f, 1};
    const Image picture = DrawAndCapture();
    const Camera& camera = *Camera::Main();
    // Finds the pixel of the floor point (x, 0, 2). Both lamps hang at z 2 with x at -3 and 3, so
    // x 0 is equally far from the two of them.
    const auto below = [&](float x) {
        const Vec3 at = camera.WorldToScreenPoint({x, 0, 2});
        return picture.At(int(at.x), screen.y - 1 - int(at.y));
    };
    const Pixel left = below(-3), right = below(3), between = below(0);
    EXPECT_GT(left.r, left.b + 30) << "the red pool";
    EXPECT_GT(right.b, right.r + 30) << "the blue pool";
    EXPECT_LT(brightness(between), std::min(brightness(left), brightness(right))) << "and dimmer between them";
}

TEST_F(RenderTest, ALightsColourTemperatureWarmsOrCoolsWhatItLights) {
    Light& sun = AddSun();
    AddCamera({0, 3, -3}, {0, 0, 2});
    const auto floor = MakeBox({12, 0.1f, 12}, {200, 200, 200, 255});
    AddMesh(*floor, {0, -0.05f, 2});
    // How much redder than blue the lit floor looks.
    const auto warmth = [&](float kelvin) {
        sun.colorTemperature = kelvin;
        const Pixel lit = DrawAndCapture().At(screen.x / 2, screen.y / 2);
        return int(lit.r) - int(lit.b);
    };
    const int candle = warmth(2000);
    const int daylight = warmth(6500);
    const int overcast = warmth(12000);
    // Light gets bluer as the kelvins rise, so the three values must fall from candle to overcast.
    // The numbers are printed on failure, as the margins depend on the shading.
    EXPECT_GT(candle, daylight + 40) << candle << " " << daylight;
    EXPECT_GT(daylight, overcast + 10) << daylight << " " << overcast;
}

TEST_F(RenderTest, OutlineModesDrawTheirLineAndSilhouetteInTheirColour) {
    // A box whose left half hides behind a grey wall, outlined in amber three pixels wide.
    world->SetScreenSize({320, 192});
    AddSun();
    const Camera& camera = AddCamera({0, 1.6f, -2}, {0, 1.6f, 5});
    const auto box = MakeBox(Vec3{1}, red);
    MeshRenderer& target = AddMesh(*box, {0, 1.6f, 3});
    const auto wall = MakeBox({3, 4, 0.1f}, {128, 128, 128, 255});
    // The wall spans x -3 to 0 and stands nearer than the box. The camera is at x 0, so the wall's
    // edge falls on the middle of the view and cuts the box exactly in half.
    AddMesh(*wall, {-1.5f, 1.6f, 1});
    Outline& outline = target.object().AddComponent<Outline>();
    outline.color = amber.ToColor();
    outline.width = 17;

    // Probes for the line lie two pixels outside the projected edges of the box's front face, at x
    // 0.5 and -0.5 on z 2.5. They have to be taken after the screen size is set, since PixelOf
    // depends on it.
    const IVec2 right = PixelOf(camera, {0.5f, 1.6f, 2.5f}) + IVec2{2, 0};
    const IVec2 left = PixelOf(camera, {-0.5f, 1.6f, 2.5f}) - IVec2{2, 0};
    // A quarter metre left of the middle: inside the box's outline but behind the wall, where only
    // a silhouette can change the grey.
    const IVec2 hiddenPart = PixelOf(camera, {-0.25f, 1.6f, 2.5f});
    const auto isLine = [](Pixel p) { return ColorDistance(p, amber) < 50; };
    // Warm but not amber itself. The grey wall has equal red and blue and fails the first half; a
    // pixel of the line fails the second.
    const auto isTinted = [](Pixel p) { return p.r - p.b > 60 && ColorDistance(p, amber) >= 50; };

    // What each mode should show at the three probes: line at the free edge, line at the covered
    // edge, fill over the covered half.
    struct Case {
        OutlineMode mode;
        bool lineRoundVisible, lineRoundHidden, filled;
    };
    for (const Case& c :
         {Case{OutlineMode::OutlineAll, true, true, false}, Case{OutlineMode::OutlineVisible, true, false, false},
          Case{OutlineMode::OutlineHidden, false, true, false},
          Case{OutlineMode::OutlineAndSilhouette, true, true, true},
          Case{OutlineMode::SilhouetteOnly, false, false, true}}) {
        outline.mode = c.mode;
        const Image picture = DrawAndCapture();
        const std::string mode{EnumName(c.mode)};
        EXPECT_EQ(isLine(picture.At(right.x, right.y)), c.lineRoundVisible) << mode;
        EXPECT_EQ(isLine(picture.At(left.x, left.y)), c.lineRoundHidden) << mode;
        EXPECT_EQ(isTinted(picture.At(hiddenPart.x, hiddenPart.y)), c.filled) << mode;
    }

    // With the outline off the same probes must find nothing, which shows that neither the red box
    // nor the wall passes for a line or a tint by itself.
    outline.SetEnabled(false);
    const Image plain = DrawAndCapture();
    EXPECT_FALSE(isLine(plain.At(right.x, right.y)));
    EXPECT_FALSE(isTinted(plain.At(hiddenPart.x, hiddenPart.y)));
}

TEST_F(RenderTest, TheInterfaceIsDrawnOverTheWorldInItsOwnColours) {
    AddSun();
    AddCamera({0, 1.6f, -1.5f}, {0, 1.6f, 5});
    const auto box = MakeBox(Vec3{1}, red);
    AddMesh(*box, {0, 1.6f, 3});
    // A square icon of a red block on a blue one, and a rounded green panel over the middle of the world.
    std::vector<Mesh> blocks;
    // Two slabs of half height, moved up and down by 0.25, form a cube of one metre: red from 0 to
    // 0.5 and blue from -0.5 to 0.
    for (const auto& [y, color] : {std::pair{0.25f, red}, std::pair{-0.25f, Pixel{40, 60, 230, 255}}}) {
        Mesh block = MakeBox({1, 0.5f, 1}, color)->Meshes()[0];
        for (Vertex& vertex : block.vertices) vertex.position.y += y;
        // The bounds have to move with the vertices, or they would no longer enclose the slab.
        block.bounds.center.y += y;
        blocks.push_back(std::move(block));
    }
    const Model stack(std::move(blocks));
    // The view points at `stack`, which is therefore declared first and outlives the icon.
    Texture icon(IconView{.model = &stack, .size = 32});
    // The handler runs during the draw and reaches `icon` by reference, so no draw may follow once
    // this test's locals are gone.
    scene().DrawingScreen.Subscribe(this, [&](DrawList& list) {
        list.AddRoundedRect({.rect = {{78, 46}, {118, 86}}, .color = {0.1f, 0.8f, 0.2f, 1}, .radius = 12});
        list.AddRect({{0, 0}, {32, 32}}, colors::white, &icon);
    });
    DrawStats stats;
    const Image picture = DrawAndCapture(&stats);
    EXPECT_EQ(picture.At(100, screen.y - 68), Pixel::From({0.1f, 0.8f, 0.2f, 1})) << "exact, as designed";
    // One pixel in from the panel's left and two up from its bottom. The corner's arc is centred
    // at (90, 58) with radius 12, and this pixel is about 15 away from it, so it is outside the
    // panel though inside its rectangle.
    EXPECT_TRUE(Reddish(picture.At(79, screen.y - 48))) << "the rounded corner leaves the world visible";

    // The icon covers the lowest 32 rows. Eight rows below its top lies the red slab, eight above
    // its bottom the blue one; an upside-down icon would swap them.
    const Pixel iconTop = picture.At(16, screen.y - 32 + 8), iconBottom = picture.At(16, screen.y - 8);
    EXPECT_TRUE(Reddish(iconTop)) << "the icon shows the model the right way up";
    EXPECT_GT(iconBottom.b, iconBottom.r + 60);
    const Pixel iconCorner = picture.At(0, screen.y - 1);
    EXPECT_FALSE(Reddish(iconCorner)) << "around the model the icon is clear";
    EXPECT_GE(stats.drawCalls, 4);
}

TEST_F(RenderTest, AnAuthoredSceneDrawsTheOutlinedExhibit) {
    world->SetScreenSize({320, 192});
    Spawn(R"({
        "name": "Scene",
        "children": [
            { "name": "Sun", "rotation": [50, 30, 0], "components": { "Light": { "colorTemperature": 5600 } } },
            { "name": "Eye", "position": [0, 0.9, -0.6], "rotation": [35, 0, 0],
              "components": { "Camera": { "main": true, "fieldOfView": 50, "background": "#3060c0" } } },
            { "name": "Box", "template": "exhibits/outlined", "position": [0, 0, 0.6] }
        ]
    })");
    // The scene gives the box no components, so the outline, its settings and the contact shadow
    // come from the template.
    const Outline* outline = FindObject("Scene/Box")->GetComponent<Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->mode, OutlineMode::OutlineVisible);
    EXPECT_EQ(outline->width, 4);

    // Coming in from the side along the middle row, the line is the first thing before the box. Its soft shadow
    // would blur the way in.
    FindObject("Scene/Box")->GetComponent<ContactShadow>()->SetEnabled(false);
    const Image picture = DrawAndCapture();
    const int y = picture.Height() / 2;
    // The rightmost pixel stands for the background, which holds as long as the box and its line
    // stay clear of that edge. The scan then walks left to the first pixel that differs by 8 or
    // more; if none does, it ends at 0 and the check for the right half fails.
    const Pixel background = picture.At(picture.Width() - 1, y);
    int x = picture.Width() - 1;
    while (x > 0 && ColorDistance(picture.At(x, y), background) < 8) --x;
    EXPECT_GT(x, picture.Width() / 2) << "the box lies in the middle";
    EXPECT_LT(ColorDistance(picture.At(x, y), Pixel::From(outline->color)), 30) << "at x " << x;
    // Three pixels further in, the scan must have left the line again, so a box filled with the
    // line's colour would fail.
    EXPECT_GT(ColorDistance(picture.At(x - 3, y), Pixel::From(outline->color)), 30) << "the box itself is no line";
}

TEST_F(RenderTest, AProfileGradesTheWorldButNotTheInterface) {
    AddSun();
    AddCamera({0, 1.6f, -1.5f}, {0, 1.6f, 5});
    const auto box = MakeBox(Vec3{1}, red);
    AddMesh(*box, {0, 1.6f, 3});
    const Rect badge{{0, 0}, {8, 8}};
    // Subscribed before the plain picture is taken, so the badge is in both pictures and can be
    // compared exactly.
    scene().DrawingScreen.Subscribe(this, [&](DrawList& list) { list.AddRect(badge, {0.2f, 0.6f, 1, 1}); });
    // The corner lies near the top left, where a vignette is strong; the badge is at the bottom
    // left, so the two probes do not touch.
    const IVec2 middle = screen / 2, corner{12, 4}, onBadge{4, screen.y - 4};
    const Image plain = DrawAndCapture();

    Volume& volume = SceneObject::Create("Grade").AddComponent<Volume>();
    const auto brightness = [](Pixel p) { return p.r + p.g + p.b; };
    // Holds plain function pointers, so the lambdas below may capture nothing, which is why they
    // add up the channels themselves and do not call `brightness`.
    struct Case {
        const char* name;
        void (*set)(VolumeProfile&);
        bool (*holds)(Pixel before, Pixel after, Pixel cornerBefore, Pixel cornerAfter);
    };
    const Case cases[] = {
        {"exposure", [](VolumeProfile& p) { p.exposure = 1; },
         [](Pixel b, Pixel a, Pixel, Pixel) { return a.r + a.g + a.b > b.r + b.g + b.b + 30; }},
        {"saturation", [](VolumeProfile& p) { p.saturation = 0; },
         [](Pixel, Pixel a, Pixel, Pixel) {
             // Without saturation the three channels must agree, so the pixel is compared with a
             // grey of its own green level.
             return ColorDistance(a, {a.g, a.g, a.g, 255}) < 6;
         }},
        {"vignette", [](VolumeProfile& p) { p.vignette = 1; },
         [](Pixel b, Pixel a, Pixel cb, Pixel ca) {
             // The middle must stay as it was while the corner falls below two thirds: a sum of
             // 300 has to drop under 200.
             return ColorDistance(a, b) < 6 && ca.r + ca.g + ca.b < (cb.r + cb.g + cb.b) * 2 / 3;
         }},
        {"tint",
         [](VolumeProfile& p) {
             p.tint = {0.5f, 1, 1, 1};
         },
         [](Pixel b, Pixel a, Pixel, Pixel) { return a.r < b.r - 40 && a.g + 10 >= b.g; }},
    };
    for (const Case& c : cases) {
        // A fresh profile in each pass, so one setting at a time is changed. The volume keeps a
        // pointer to this local, which must be replaced before the next draw; the next pass does
        // so, and after the last one the loaded profile takes its place.
        VolumeProfile profile;
        c.set(profile);
        volume.profile = &profile;
        const Image graded = DrawAndCapture();
        EXPECT_TRUE(c.holds(plain.At(middle.x, middle.y), graded.At(middle.x, middle.y), plain.At(corner.x, corner.y),
                            graded.At(corner.x, corner.y)))
            << c.name;
        EXPECT_EQ(graded.At(onBadge.x, onBadge.y), plain.At(onBadge.x, onBadge.y)) << c.name << ": the interface";
    }

    volume.profile = &Load<VolumeProfile>("profiles/close-up");
    // Checks the authored data first: the darker corner below rests on the close-up profile having
    // the stronger vignette.
    EXPECT_GT(Load<VolumeProfile>("profiles/close-up").vignette, Load<VolumeProfile>("profiles/default").vignette);
    const Image closeUp = DrawAndCapture();
    EXPECT_LT(brightness(closeUp.At(corner.x, corner.y)), brightness(plain.At(corner.x, corner.y)));
}

TEST_F(RenderTest, SpritesAreHiddenBehindSolidsAndLaidInTheirSortingOrder) {
    AddSun();
    AddCamera({0, 1.6f, -1.5f}, {0, 1.6f, 5});
    const Texture green(Image({4, 4}, {40, 220, 60, 255}));
    const Texture blue(Image({4, 4}, {40, 60, 230, 255}));
    const auto addSprite = [](const Texture& picture, float z, int order) -> SpriteRenderer& {
        SceneObject& object = SceneObject::Create("Sprite");
        object.transform().SetPosition({0, 1.6f, z});
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sprite = &picture;
        sprite.sortingOrder = order;
        return sprite;
    };
    addSprite(green, 3, 0);
    // Depth alone would put the green sprite at z 3 in front of this one at z 4, so a blue pixel
    // can only come from the sorting order.
    SpriteRenderer& later = addSprite(blue, 4, 1);  // farther, but later in order
    const Pixel both = DrawAndCapture().At(screen.x / 2, screen.y / 2);
    EXPECT_GT(both.b, both.g + 60) << "the later order is laid over the nearer sprite";

    later.SetEnabled(false);
    const Pixel alone = DrawAndCapture().At(screen.x / 2, screen.y / 2);
    EXPECT_GT(alone.g, alone.r + 60);

    // One still waiting for its picture, nearer and later in order, leaves the view as it was.
    SpriteRenderer& waiting = addSprite(green, 2.5f, 2);
    waiting.sprite = nullptr;
    // Exact equality is possible because nothing else in the scene changed since `alone` was
    // taken.
    EXPECT_EQ(DrawAndCapture().At(screen.x / 2, screen.y / 2), alone) << "no blank square";

    // Stands at z 2, nearer than the green sprite at z 3. Sorting order ranks sprites among
    // themselves and must not lift them over solid things.
    const auto wall = MakeBox({4, 4, 0.2f}, {200, 200, 200, 255});
    AddMesh(*wall, {0, 1.6f, 2});
    const Pixel hidden = DrawAndCapture().At(screen.x / 2, screen.y / 2);
    EXPECT_LT(ColorDistance(hidden, {hidden.r, hidden.r, hidden.r, 255}), 40) << "behind the wall";
}

TEST_F(RenderTest, AContactShadowDarkensTheFloorBesideAnUprightThing) {
    AddSun();
    const Camera& camera = AddCamera({0, 4, -2}, {0, 0, 0.5f});
    const auto floor = MakeBox({8, 0.1f, 8}, {230, 230, 230, 255});
    AddMesh(*floor, {0, -0.05f, 0});
    const auto box = MakeBox(Vec3{1}, red);
    MeshRenderer& thing = AddMesh(*box, {0, 0.5f, 0});
    ContactShadow& shadow = thing.object().AddComponent<ContactShadow>();
    // The box's side is at x 0.5, so this point is 15 cm beside it on the floor, while the far one
    // is two metres away.
    const IVec2 beside = PixelOf(camera, {0.65f, 0, 0});  // on the floor, clear of the box's smoothed edge
    const IVec2 far = PixelOf(camera, {2.5f, 0, 0});
    const auto brightness = [](Pixel p) { return p.r + p.g + p.b; };

    const Image shaded = DrawAndCapture();
    shadow.SetEnabled(false);
    const Image bare = DrawAndCapture();
    EXPECT_LT(brightness(shaded.At(beside.x, beside.y)), brightness(bare.At(beside.x, beside.y)) - 30);
    EXPECT_EQ(shaded.At(far.x, far.y), bare.At(far.x, far.y)) << "the patch is soft, not large";

    DrawStats without, upright, tipped;
    // Drawn while the shadow is still disabled from above, so this count has no patch in it;
    // enabling comes only afterwards.
    DrawAndCapture(&without);
    shadow.SetEnabled(true);
    DrawAndCapture(&upright);
    thing.transform().SetEulerAngles({0, 0, 40});  // tipped over
    DrawAndCapture(&tipped);
    EXPECT_EQ(upright.drawCalls, without.drawCalls + 1);
    EXPECT_EQ(tipped.drawCalls, without.drawCalls) << "no patch under a tilted thing";
}

TEST_F(RenderTest, MaterialsReplaceTheLookOfASlotOrOfTheWholeModel) {
    AddSun();
    AddCamera({0, 1.6f, -1.5f}, {0, 1.6f, 5});
    // Two cards side by side in one model; the right one is the surface named "paint".
    std::vector<Mesh> meshes;
    // Cards one metre wide centred at -0.6 and 0.6 leave a gap of 0.2 between them, so the probes
    // at their centres cannot hit the wrong one.
    for (const float x : {-0.6f, 0.6f}) {
        Mesh mesh = MakeCard(Vec2{1}, red, false)->Meshes()[0];
        for (Vertex& vertex : mesh.vertices) vertex.position.x += x;
        mesh.bounds.center.x += x;
        if (x > 0) mesh.slot = "paint";
        meshes.push_back(std::move(mesh));
    }
    const Model model(std::move(meshes));
    MeshRenderer& cards = AddMesh(model, {0, 1.6f, 3});
    const Camera& camera = *Camera::Main();
    const IVec2 left = PixelOf(camera, {-0.6f, 1.6f, 3}), right = PixelOf(camera, {0.6f, 1.6f, 3});

    Material blue;
    blue.color = {0.2f, 0.4f, 1, 1};
    blue.plain = true;  // drops the red of the model
    cards.SetSlotMaterial("paint", &blue);
    Image picture = DrawAndCapture();
    EXPECT_TRUE(Reddish(picture.At(left.x, left.y)));
    EXPECT_GT(picture.At(right.x, right.y).b, picture.At(right.x, right.y).r + 60) << "the painted slot";

    Material ghost;
    ghost.color = {0.3f, 1, 0.4f, 1};
    ghost.plain = true;
    // The slot's blue material is still set here, so a green right card also shows that the
    // renderer's own material takes precedence over a slot's.
    cards.SetMaterial(&ghost);
    picture = DrawAndCapture();
    for (const IVec2 at : {left, right}) {
        const Pixel p = picture.At(at.x, at.y);
        EXPECT_GT(p.g, p.r + 60) << "the renderer's own material covers every surface";
    }

    cards.SetMaterial(nullptr);
    // Both have to be cleared: with only the renderer's material gone, the right card would turn
    // blue again.
    cards.SetSlotMaterial("paint", nullptr);
    picture = DrawAndCapture();
    EXPECT_TRUE(Reddish(picture.At(right.x, right.y))) << "the modelled look is back";
}

TEST_F(RenderTest, AnEditedPictureIsFetchedAgain) {
    Texture picture(Image({2, 2}, {255, 0, 0, 255}));
    scene().DrawingScreen.Subscribe(this, [&](DrawList& list) {
        list.AddRect({{0, 0}, {16, 16}}, colors::white, &picture);
    });
    EXPECT_EQ(DrawAndCapture().At(8, screen.y - 8), (Pixel{255, 0, 0, 255}));
    // The texture has been drawn once by now, so the renderer may already hold a copy of the red
    // pixels; a change made through Edit() has to replace it by the next draw.
    for (Pixel& pixel : picture.Edit().Pixels()) pixel = {0, 0, 255, 255};
    EXPECT_EQ(DrawAndCapture().At(8, screen.y - 8), (Pixel{0, 0, 255, 255}));
    picture.Edit() = Image({4, 4}, {0, 255, 0, 255});  // a new size too
    EXPECT_EQ(DrawAndCapture().At(8, screen.y - 8), (Pixel{0, 255, 0, 255}));
}

TEST_F(RenderTest, DistanceFieldGlyphsAreSharpAndBolderBelowTheirThreshold) {
    // A round glyph: alpha falls from 1 in the middle to 0 at the picture's edge, so 0.5 is a circle of half the size.
    Image field({16, 16});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The distance from the centre of the 16 texels, where 1 is the middle of an edge. In
            // the corners it reaches about 1.33, so 1 - d turns negative and is clamped before it
            // becomes an alpha.
            const float d = glm::length(Vec2{float(x) - 7.5f, float(y) - 7.5f}) / 8;
            field.At(x, y) = {255, 255, 255, uint8_t(std::clamp(1 - d, 0.0f, 1.0f) * 255)};
        }
    }
    const Texture glyph(std::move(field));
    // Captured by reference, so a new value takes effect at the next draw without subscribing
    // again.
    float threshold = 0.5f;
    scene().DrawingScreen.Subscribe(this, [&](DrawList& list) {
        list.AddRect({{0, 0}, {64, 64}}, colors::black);
        list.AddDistanceField({{0, 0}, {64, 64}}, colors::white, glyph, wholeTexture, threshold);
    });
    const auto at = [](const Image& picture, float radius) { return picture.At(32 + int(radius), screen.y - 32).r; };
    const Image regular = DrawAndCapture();
    // The glyph is drawn four times its size. At threshold 0.5 the edge lies 4 texels from the
    // centre, or 16 pixels, so radius 12 is inside and 20 outside.
    EXPECT_EQ(at(regular, 0), 255);
    EXPECT_EQ(at(regular, 12), 255);
    EXPECT_EQ(at(regular, 20), 0);
    int edge = 0;  // the blend between is at most two pixels wide, however large the glyph
    // Counts the radii whose value is neither full white nor full black.
    for (int r = 0; r < 32; ++r) edge += at(regular, float(r)) != 0 && at(regular, float(r)) != 255;
    EXPECT_LE(edge, 2);

    threshold = 0.25f;
    // At threshold 0.25 the edge moves out to 6 texels, or 24 pixels, so radius 20 is now inside.
    EXPECT_EQ(at(DrawAndCapture(), 20), 255) << "bolder";
}

TEST_F(RenderTest, AnOrthographicCameraShowsTwiceItsSizeInHeight) {
    AddSun();
    Camera& closeUp = AddCamera({0, 1, -5}, {0, 1, 0});
    closeUp.orthographic = true;
    // Half the height of the view, which is then one metre high, just like the box. The box
    // therefore covers `screen.y` pixels each way, and its left edge lies at `screen.x / 2 -
    // screen.y / 2`; the last two probes sit 4 pixels outside and 3 inside it.
    closeUp.orthographicSize = 0.5f;
    const auto box = MakeBox({1, 1, 1}, red);
    AddMesh(*box, {0, 1, 0});
    const Image picture = DrawAndCapture();
    EXPECT_TRUE(Reddish(picture.At(screen.x / 2, 1))) << "the box fills the height";
    EXPECT_TRUE(Reddish(picture.At(screen.x / 2, screen.y - 2)));
    EXPECT_FALSE(Reddish(picture.At(screen.x / 2 - screen.y / 2 - 4, screen.y / 2))) << "and is as wide as high";
    EXPECT_TRUE(Reddish(picture.At(screen.x / 2 - screen.y / 2 + 3, screen.y / 2)));
}

TEST_F(RenderTest, TheWindowShowsPicturesOfAnySize) {
    Window& window = SharedWindow();
    EXPECT_EQ(window.Size(), screen);
    EXPECT_EQ(window.SizeInPoints(), screen) << "no dense display without a display";
    EXPECT_FALSE(window.IsFullscreen());
    AddSun();
    AddCamera({0, 1.6f, -1.5f}, {0, 1.6f, 5});
    // The world's screen may differ from the window for a moment while it is resized: the picture is scaled.
    world->SetScreenSize({200, 120});
    DrawAndCapture();
    renderer.Present();
    world->SetScreenSize(screen);
    EXPECT_EQ(DrawAndCapture().Size(), screen) << "and a graphics error would have been reported by now";
}

}  // namespace ink

namespace ink {

TEST_F(RenderTest, AModelsAtlasLeavesMainMemoryOnceDrawnAndStillShows) {
    AddSun();
    AddCamera({0, 1.6f, -1.5f}, {0, 1.6f, 5});
    // A white box with a red picture over all of its near face.
    const auto model = Model::Parse(R"({"parts": [
        {"box": [1, 1, 1], "color": "#ffffff"},
        {"decal": [1, 1], "at": [0, 0, -0.51], "turn": 180, "picture": {"paper": "#dc281e"}}]})");
    AddMesh(*model, {0, 1.6f, 3});
    // A pointer into the model, which stays alive to the end of the test.
    const Texture* atlas = model->Meshes()[0].texture;
    ASSERT_NE(atlas, nullptr);
    const IVec2 size = atlas->Size();
    // The pixels must be there before the first draw, or finding them empty afterwards would prove
    // nothing.
    ASSERT_FALSE(atlas->Pixels().IsEmpty());

    EXPECT_TRUE(Reddish(DrawAndCapture().At(screen.x / 2, screen.y / 2)));
    EXPECT_TRUE(atlas->Pixels().IsEmpty()) << "the graphics card has the pixels now";
    EXPECT_EQ(atlas->Size(), size);
    // The second draw has no pixels left in main memory to fall back on. The picture's paper,
    // #dc281e, is the same red as the boxes', and without it the white face would fail Reddish.
    EXPECT_TRUE(Reddish(DrawAndCapture().At(screen.x / 2, screen.y / 2))) << "and draws from its own copy";
}

}  // namespace ink

#include <gtest/gtest.h>

#include "engine/paint/PaintTexture.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace ink {
namespace {

TEST_F(RenderTest, PaintedPixelsReachTheScreenWhereTheyWerePainted) {
    const Camera& camera = AddCamera({0, 1.6f, -1.5f}, {0, 1.6f, 5});
    const Texture green(Image({16, 16}, {40, 220, 60, 255}));
    SceneObject& object = SceneObject::Create("Sheet");
    object.transform().SetPosition({0, 1.6f, 3});
    SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sprite = &green;
    sprite.size = Vec2{2};
    PaintTexture& texture = object.AddComponent<PaintTexture>();

    // Where the centre of a picture pixel shows, in a captured picture whose rows count from the top.
    const auto screenOf = [&](Vec2 pixel) {
        const Vec3 local{-1 + pixel.x / 8, 1 - pixel.y / 8, 0};
        const Vec3 point = camera.WorldToScreenPoint(object.transform().TransformPoint(local));
        return IVec2{int(point.x), screen.y - 1 - int(point.y)};
    };
    const auto isRed = [](Pixel p) { return p.r > 150 && p.g < 90; };
    EXPECT_FALSE(isRed(DrawAndCapture().At(screenOf({4.5f, 4.5f}).x, screenOf({4.5f, 4.5f}).y)));

    // Twice, so that the second goes through as a changed part of a picture that the card already holds.
    for (const Vec2 dot : {Vec2{4.5f, 10.5f}, Vec2{11.5f, 3.5f}}) {
        texture.Paint(dot, dot, 2.5f, {230, 30, 30, 255});
        RunFrames(1);
        const Image picture = DrawAndCapture();
        const auto at = [&](Vec2 pixel) { return picture.At(screenOf(pixel).x, screenOf(pixel).y); };
        EXPECT_TRUE(isRed(at(dot))) << dot.x;
        EXPECT_FALSE(isRed(at({dot.x, 16 - dot.y}))) << "not upside down";
        EXPECT_FALSE(isRed(at({16 - dot.x, dot.y}))) << "nor mirrored";
    }
}

}  // namespace
}  // namespace ink

#include <gtest/gtest.h>

#include "engine/paint/PaintTexture.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace ink {
namespace {

TEST_F(RenderTest, PaintedPixelsReachTheScreenWhereTheyWerePainted) {
    const Camera& camera = AddCamera({0, 1.6f, -1.5f}, {0, 1.6f, 5});
    // A small picture is shown larger than it is, a large one smaller: then the card samples its smaller levels.
    for (const int side : {16, 256}) {
        SCOPED_TRACE(side);
        const Texture green(Image({side, side}, {40, 220, 60, 255}));
        SceneObject& object = SceneObject::Create("Sheet");
        object.transform().SetPosition({0, 1.6f, 3});
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sprite = &green;
        sprite.size = Vec2{2};
        PaintTexture& texture = object.AddComponent<PaintTexture>();

        // Where a point of the picture (in sixteenths of its side) shows, in a capture whose rows count from the top.
        const auto screenOf = [&](Vec2 sixteenths) {
            const Vec3 local{-1 + sixteenths.x / 8, 1 - sixteenths.y / 8, 0};
            const Vec3 point = camera.WorldToScreenPoint(object.transform().TransformPoint(local));
            return IVec2{int(point.x), screen.y - 1 - int(point.y)};
        };
        const auto isRed = [](Pixel p) { return p.r > 150 && p.g < 90; };
        EXPECT_FALSE(isRed(DrawAndCapture().At(screenOf({4.5f, 4.5f}).x, screenOf({4.5f, 4.5f}).y)));

        // Twice, so that the second goes through as a changed part of a picture that the card already holds.
        const float scale = float(side) / 16;
        for (const Vec2 dot : {Vec2{4.5f, 10.5f}, Vec2{11.5f, 3.5f}}) {
            texture.Paint(dot * scale, dot * scale, 2.5f * scale, {230, 30, 30, 255});
            RunFrames(1);
            const Image picture = DrawAndCapture();
            const auto at = [&](Vec2 point) { return picture.At(screenOf(point).x, screenOf(point).y); };
            EXPECT_TRUE(isRed(at(dot))) << dot.x;
            EXPECT_FALSE(isRed(at({dot.x, 16 - dot.y}))) << "not upside down";
            EXPECT_FALSE(isRed(at({16 - dot.x, dot.y}))) << "nor mirrored";
        }
        Destroy(object);
        RunFrames(1);
    }
}

}  // namespace
}  // namespace ink

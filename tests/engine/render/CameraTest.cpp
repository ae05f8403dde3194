/*
 * Checks how a camera turns world points into screen points and back, and which camera counts as
 * the main one. The conversions are mostly tested as round trips from a moved and turned camera,
 * so few expected positions need writing out. A round trip alone would miss an axis flipped in
 * both directions, so the last checks of that test settle which way up and right point.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace ink {

using CameraTest = WorldTest;

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWaysForBothProjections) {
    world->SetScreenSize({200, 100});
    SceneObject& object = SceneObject::Create("Camera");
    object.transform().SetPosition({1, 2, 3});
    object.transform().SetEulerAngles({20, 30, 0});
    Camera& camera = object.AddComponent<Camera>();

    for (const bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        const Vec3 ahead = object.transform().Position() + object.transform().Forward() * 5.0f;
        const Vec3 middle = camera.WorldToScreenPoint(ahead);
        // The middle of a 200 by 100 screen is (100, 50), and a point straight ahead must land
        // there in either projection.
        EXPECT_NEAR(middle.x, 100, 1e-3) << orthographic;
        EXPECT_NEAR(middle.y, 50, 1e-3) << orthographic;
        EXPECT_NEAR(middle.z, 5, 1e-4) << "z is the distance in front";

        const Vec3 corner{13, 87, 7};
        const Vec3 there = camera.ScreenToWorldPoint(corner);
        const Vec3 back = camera.WorldToScreenPoint(there);
        EXPECT_NEAR(back.x, corner.x, 1e-2);
        EXPECT_NEAR(back.y, corner.y, 1e-2);
        EXPECT_NEAR(back.z, corner.z, 1e-3);

        const Ray ray = camera.ScreenPointToRay({13, 87});
        // A point anywhere along the ray must cover the pixel the ray was cast through, so the
        // distance of 10 is free to choose.
        const Vec3 onRay = camera.WorldToScreenPoint(ray.At(10));
        EXPECT_NEAR(onRay.x, 13, 1e-2);
        EXPECT_NEAR(onRay.y, 87, 1e-2);
        EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClip, 1e-4) << "it starts on the near plane";
    }
    // Screen y points up: a point above the camera's forward lands in the upper half.
    camera.orthographic = false;
    EXPECT_GT(camera.WorldToScreenPoint(camera.ScreenToWorldPoint({100, 50, 5}) + object.transform().Up()).y, 50);

    // Left-handed: looking along +z, +x lies to the right and +y above.
    object.transform().SetPosition({0, 0, 0});
    object.transform().SetEulerAngles({0, 0, 0});
    const Vec3 rightAndUp = camera.WorldToScreenPoint({1, 1, 5});
    EXPECT_GT(rightAndUp.x, 100);
    EXPECT_GT(rightAndUp.y, 50);
    EXPECT_NEAR(rightAndUp.z, 5, 1e-4);
}

TEST_F(CameraTest, MainIsTheEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& other = SceneObject::Create("Other").AddComponent<Camera>();
    Camera& player = SceneObject::Create("Player").AddComponent<Camera>();
    player.main = true;
    EXPECT_EQ(Camera::Main(), &player);
    player.SetEnabled(false);
    // The other camera is still enabled, but without the mark it is no substitute.
    EXPECT_EQ(Camera::Main(), nullptr);
    (void)other;
}

}  // namespace ink

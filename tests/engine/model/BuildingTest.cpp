/*
 * Instantiates the shop and street templates in a test world, then casts rays that start 1.6 m up
 * in the shop, on the pavements and over the road. The hit of each ray must lie on the expected
 * layer and within 2 cm of the expected point. A last ray, level through the entrance, must meet
 * nothing.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class BuildingTest : public WorldTest {};

// One ray and the hit expected of it; what names the surface in a failure message.
struct Probe {
    const char* what;
    Ray ray;
    int layer;
    Vec3 point;  // where the ray meets it
};

TEST_F(BuildingTest, TheShopAndTheStreetHoldThePlayerOnTheirLayers) {
    Instantiate(Load<Template>("templates/building/shop"));
    Instantiate(Load<Template>("templates/building/street"));
    RunFrames(1);
    const Probe probes[] = {
        {"shop floor", {{0, 1.6f, 5}, -worldUp}, 11, {0, 0, 5}},
        {"pavement at the start", {{0, 1.6f, -1.5f}, -worldUp}, 11, {0, 0, -1.5f}},
        {"road below the kerb", {{0, 1.6f, -6}, -worldUp}, 11, {0, -0.12f, -6}},
        {"far pavement", {{3, 1.6f, -11}, -worldUp}, 11, {3, 0, -11}},
        {"ceiling", {{0, 1.6f, 5}, worldUp}, 21, {0, 3.2f, 5}},
        {"right wall", {{0, 1.6f, 5}, worldRight}, 12, {6, 1.6f, 5}},
        {"left wall", {{0, 1.6f, 5}, -worldRight}, 12, {-6, 1.6f, 5}},
        {"back wall", {{0, 1.6f, 5}, worldForward}, 12, {0, 1.6f, 10}},
        {"shop window from inside", {{-3.5f, 1.6f, 1}, -worldForward}, 12, {-3.5f, 1.6f, 0}},
        {"house across the road", {{-8, 1.6f, -2}, -worldForward}, 12, {-8, 1.6f, -12}},
    };
    // Other layers are left out, so a collider on one of them can neither stop a ray nor stand in
    // for a missing wall.
    const LayerMask building = LayerMask::Of({11, 12, 21});
    for (const Probe& probe : probes) {
        const auto hit = Physics::Raycast(probe.ray, 30, building);
        // A miss ends the test here, because the lines below read through hit.
        ASSERT_TRUE(hit) << probe.what;
        EXPECT_EQ(hit->collider->object().Layer(), probe.layer) << probe.what;
        EXPECT_LT(Distance(hit->point, probe.point), 0.02f)
            << probe.what << ": " << hit->point.x << ", " << hit->point.y << ", " << hit->point.z;
    }
    // The door stays open to walk through.
    EXPECT_FALSE(Physics::Raycast({{0, 1, 2}, -worldForward}, 5, building)) << "the entrance";
}

}  // namespace
}  // namespace ink

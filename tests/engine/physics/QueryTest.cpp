/*
 * Asks the physics world what a ray meets and what a box or sphere overlaps, and compares the
 * answers with distances worked out by hand. Scenes come from the scenery helpers, and no test
 * runs a frame or a step: a query must see moves, layer changes, switches and scales made just
 * before it. Rays report their hits nearest first, while overlaps list colliders in the order they
 * were enabled.
 */
#include <cmath>

#include "Scenery.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using namespace scenery;

class QueryTest : public WorldTest {};

struct RayCase {
    const char* name;
    std::function<void()> build;  // one collider named "Target"
    Ray ray;
    float distance;
    Vec3 normal;
};

TEST_F(QueryTest, RaysMeetEachKindOfShapeAtItsSurfaceWithItsNormal) {
    // For the box turned by 30°: its near face lies 1 m from the centre along the normal (-s, 0,
    // -c), so a ray along z meets it 1 / c = 1.155 before the centre, at 3.845.
    const float s = std::sin(glm::radians(30.0f)), c = std::cos(glm::radians(30.0f));
    const RayCase cases[] = {
        {"box",
         [] {
             Block("Target", {0, 0, 5}, Vec3{2});
         },
         {{0, 0, 0}, {0, 0, 1}},
         4,
         {0, 0, -1}},
        {"turned box",
         [] {
             Block("Target", {0, 0, 5}, Vec3{2}).transform().SetEulerAngles({0, 30, 0});
         },
         {{0, 0, 0}, {0, 0, 1}},
         5 - 1 / c,
         {-s, 0, -c}},
        {"scaled box",
         [] {
             Block("Target", {0, 0, 5}, Vec3{1}).transform().SetLocalScale({1, 1, 4});
         },
         {{0, 0, 0}, {0, 0, 1}},
         3,
         {0, 0, -1}},
        {"sphere from above",
         [] {
             Place<SphereCollider>("Target", {0, 0, 5}).SetRadius(1);
         },
         {{0, 10, 5}, {0, -1, 0}},
         9,
         {0, 1, 0}},
        {"capsule side",
         [] {
             Place<CapsuleCollider>("Target", {0, 0, 5});
         },
         {{0, 0.4f, 0}, {0, 0, 1}},
         4.5f,
         {0, 0, -1}},
        {"capsule cap, slanted ray of any length",
         [] {
             // The capsule's top is at y 1, so the ray from y 6 travels 5 m. The direction has
             // length 3, which must not scale the distance.
             Place<CapsuleCollider>("Target", {0, 0, 5});
         },
         {{0, 6, 5}, {0, -3, 0}},
         5,
         {0, 1, 0}},
    };
    for (const RayCase& test : cases) {
        // Clears away the previous case's target, which would otherwise still stand in the ray's
        // path.
        Reboot();
        test.build();
        const auto hit = Physics::Raycast(test.ray);
        ASSERT_TRUE(hit) << test.name;
        EXPECT_EQ(hit->collider->object().Name(), "Target") << test.name;
        EXPECT_NEAR(hit->distance, test.distance, 1e-3) << test.name;
        EXPECT_NEAR(glm::distance(hit->point, test.ray.origin + Normalized(test.ray.direction) * test.distance), 0,
                    1e-3)
            << test.name;
        EXPECT_NEAR(glm::distance(hit->normal, test.normal), 0, 1e-3) << test.name;
    }
}

TEST_F(QueryTest, RaysKeepToTheirLayersLengthAndTriggerChoice) {
    Block("Trigger", {0, 0, 3}, Vec3{1}, 6).SetTrigger(true);
    Block("Shelf", {0, 0, 6}, Vec3{1}, 20);
    Block("Wall", {0, 0, 10}, Vec3{1}, 12);
    const Ray ahead{{0, 0, 0}, {0, 0, 1}};
    // Turns a miss into "-", so that hits and misses are compared in the same way.
    const auto name = [](const std::optional<RaycastHit>& hit) { return hit ? hit->collider->object().Name() : "-"; };

    EXPECT_EQ(name(Physics::Raycast(ahead)), "Trigger");
    EXPECT_EQ(name(Physics::Raycast(ahead, Physics::unlimited, LayerMask::All(), Triggers::Ignore)), "Shelf");
    EXPECT_EQ(name(Physics::Raycast(ahead, Physics::unlimited, LayerMask::Of({12}))), "Wall");
    // The wall's near face is at 9.5, just beyond the ray's length of 9.
    EXPECT_EQ(name(Physics::Raycast(ahead, 9, LayerMask::Of({12}))), "-");
    // A ray without a direction meets nothing.
    EXPECT_EQ(name(Physics::Raycast({{0, 0, 0}, Vec3{0}})), "-");

    const auto all = Physics::RaycastAll(ahead, 20, ~LayerMask::Of({20}));
    // The shelf's layer is masked out. The trigger counts, because triggers are left out only on
    // request.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->object().Name(), "Trigger");
    EXPECT_NEAR(all[0].distance, 2.5f, 1e-4);
    EXPECT_EQ(all[1].collider->object().Name(), "Wall");

    // A layer that changes counts at once.
    FindObject("Wall")->SetLayer(20);
    EXPECT_EQ(Physics::RaycastAll(ahead, 20, ~LayerMask::Of({20})).size(), 1u);
}

TEST_F(QueryTest, ARayIgnoresEveryColliderThatHoldsItsOrigin) {
    Block("Room", {0, 0, 0}, Vec3{10});
    Place<SphereCollider>("Ball", {0, 0, 0.5f}).SetRadius(1);
    Block("Crate", {0, 0, 3}, Vec3{1});
    const auto hits = Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}});
    // The room and the ball both hold the origin, and the ray does not report them on its way out
    // through their surfaces either.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->object().Name(), "Crate");
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4);
}

TEST_F(QueryTest, OverlapsSeeWhatWasJustMovedSwitchedOrTurnedWithoutAStep) {
    BoxCollider& crate = Block("Crate", {5, 0.5f, 5}, Vec3{1});
    SphereCollider& ball = Place<SphereCollider>("Ball", {0, 0.5f, 2});
    Block("Floor", {0, -0.1f, 5}, {12, 0.2f, 10}, 11);
    const auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> result;
        for (const Collider* collider : found) result.push_back(collider->object().Name());
        return result;
    };
    using testing::ElementsAre;

    // Flush with the floor is no overlap; the order is that of enabling.
    EXPECT_THAT(names(Physics::OverlapBox({0, 0.5f, 2}, Vec3{0.5f})), ElementsAre("Ball"));
    crate.transform().SetPosition({0, 0.5f, 2.9f});
    // The box reaches to z 2.5 and the moved crate now begins at 2.4. The crate was enabled first,
    // so it comes first.
    EXPECT_THAT(names(Physics::OverlapBox({0, 0.5f, 2}, Vec3{0.5f})), ElementsAre("Crate", "Ball"));
    // The sphere reaches below y 0 into the floor, but the floor is on layer 11 and the mask
    // admits layer 0 only.
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0.5f, 2}, 1, LayerMask::Of({0}), Triggers::Ignore)),
                ElementsAre("Crate", "Ball"));

    // A box turned by 45° reaches into the crate with its corner.
    crate.transform().SetPosition({0, 0.5f, 3.15f});
    EXPECT_THAT(names(Physics::OverlapBox({0, 0.5f, 2}, {0.5f, 0.5f, 0.5f})), ElementsAre("Ball"));
    // The crate begins at z 2.65. The straight box ends at 2.5, while the turned one reaches 2 +
    // 0.707 = 2.707 with its corner.
    EXPECT_THAT(names(Physics::OverlapBox({0, 0.5f, 2}, {0.5f, 0.5f, 0.5f}, FromEuler({0, 45, 0}))),
                ElementsAre("Crate", "Ball"));

    ball.SetEnabled(false);
    crate.SetTrigger(true);
    // The ball is off and the crate is now an ignored trigger, which leaves the floor.
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0.5f, 2}, 2, LayerMask::All(), Triggers::Ignore)),
                ElementsAre("Floor"));
    ball.SetEnabled(true);
    // The query sits at the ball's centre and is too small to reach the floor or the crate. Unlike
    // a ray's origin, a volume held inside a collider does count.
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0.5f, 2}, 0.2f)), ElementsAre("Ball"));
}

TEST_F(QueryTest, AColliderScaledToNothingIsPassedBy) {
    BoxCollider& crate = Block("Crate", {0, 0, 3}, Vec3{1});
    // At scale 0 the box has no volume, and both kinds of query must pass it by; setting the scale
    // back makes it count again at once.
    crate.transform().SetLocalScale(Vec3{0});
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 3}, 1).empty());
    crate.transform().SetLocalScale(Vec3{1});
    EXPECT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}));
}

}  // namespace
}  // namespace ink

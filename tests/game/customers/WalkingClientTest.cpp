/*
 * Sends a walker over a small navigation surface and checks which moves are accepted, where they
 * end and which callbacks fire. The fixture spawns the floor before the walker and runs two frames
 * before a test asks for a path. Callbacks append names to a shared list, so a missing, repeated
 * or outdated call shows up when the list is compared. Most walks are advanced by WalkFor, which
 * returns early once the walker reports that it is no longer moving.
 */
#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/customers/WalkingClient.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// A 12 by 10 m floor with a walled-in pen in its right-hand back corner, and a walker in the front left.
constexpr std::string_view floorPlan = R"({
  "name": "Floor",
  "children": [
    { "name": "Ground", "layer": 11, "position": [0, -0.1, 5], "components": { "BoxCollider": { "size": [12, 0.2, 10] } } },
    { "name": "PenSide", "layer": 12, "position": [4.5, 1.6, 7], "components": { "BoxCollider": { "size": [0.2, 3.2, 6] } } },
    { "name": "PenFront", "layer": 12, "position": [5.25, 1.6, 4], "components": { "BoxCollider": { "size": [1.5, 3.2, 0.2] } } },
    { "name": "Surface", "position": [0, 0, 5],
      "components": { "NavSurface": { "layers": [11, 12], "walkable": [11], "size": [14, 4, 12], "buildOnStart": true } } }
  ]
})";

// At 1.4 m/s the 7 m from here to z 8 take about 5 s, so half a second into that walk it is still
// well under way, and the 10 s limit is ample.
constexpr std::string_view walker = R"({
  "name": "Walker", "position": [-4, 0, 1],
  "components": { "NavAgent": { "speed": 1.4, "radius": 0.3 }, "WalkingClient": {} }
})";

class WalkingClientTest : public WorldTest {
protected:
    WalkingClientTest() {
        // The ground's top lies at y 0 and covers x -6 to 6 and z 0 to 10. The pen takes up x 4.5
        // to 6 from z 4 to the back edge, with no opening.
        Spawn(floorPlan);
        walking = Spawn(walker).GetComponent<WalkingClient>();
        RunFrames(2);
    }

    /// Lets the walk go on until nothing is under way, or the time is up.
    void WalkFor(float seconds) {
        // Running out of time is not a failure here, so callers check the callbacks or the
        // position themselves. If a callback starts another move, IsMoving stays true and the loop
        // carries on with it.
        for (float passed = 0; passed < seconds && walking->IsMoving(); passed += 0.1f) RunSeconds(0.1f);
    }

    Vec3 Position() const { return walking->transform().Position(); }

    WalkingClient* walking = nullptr;
    std::vector<std::string> calls;
};

TEST_F(WalkingClientTest, ARefusedMoveLeavesTheWalkUnderWayAndItsCallback) {
    ASSERT_TRUE(walking->TryMove({-4, 0, 8}, [this] { calls.push_back("first"); }));
    RunSeconds(0.5f);
    // The pen has walkable ground inside, so this is refused for want of a path; z 40 is refused
    // because it lies far outside the surface's volume, which ends at z 11.
    EXPECT_FALSE(walking->TryMove({5.3f, 0, 7}, [this] { calls.push_back("pen"); })) << "the pen is walled in";
    EXPECT_FALSE(walking->TryMove({0, 0, 40}, [this] { calls.push_back("off"); })) << "no floor there";
    WalkFor(10);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_LT(Distance(Position(), {-4, 0, 8}), WalkingClient::arrivalDistance + 0.05f);
    // Further time after arrival would expose a callback that fires again.
    RunSeconds(0.5f);
    EXPECT_EQ(calls.size(), 1u) << "called once only";
}

TEST_F(WalkingClientTest, ALaterAcceptedMoveReplacesTheEarlierOneAndOnlyItsCallbackFires) {
    ASSERT_TRUE(walking->TryMove({-4, 0, 8}, [this] { calls.push_back("first"); }));
    RunSeconds(0.3f);
    ASSERT_TRUE(walking->TryMove({0, 0, 2}, [this] { calls.push_back("second"); }));
    WalkFor(10);
    RunSeconds(0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_LT(Distance(Position(), {0, 0, 2}), 0.2f);
}

TEST_F(WalkingClientTest, TheCallbackMayStartTheNextMove) {
    ASSERT_TRUE(walking->TryMove({-3, 0, 1}, [this] {
        calls.push_back("first");
        // The new move is requested while the first callback is still running, so finishing the
        // first walk must not wipe out the second one or its callback.
        EXPECT_TRUE(walking->TryMove({-3, 0, 3}, [this] { calls.push_back("second"); }));
    }));
    WalkFor(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(WalkingClientTest, AWalkWhoseWayIsWalledOffMeanwhileStillEndsWithItsCallback) {
    ASSERT_TRUE(walking->TryMove({-4, 0, 8}, [this] { calls.push_back("first"); }));
    RunSeconds(0.5f);
    // A unit set down across the way, from wall to wall, while the walker is under way.
    SceneObject& unit = SceneObject::Create("Unit");
    // Layer 12 is collected by the surface but is not walkable, so the unit acts as a wall.
    unit.SetLayer(12);
    unit.transform().SetPosition({0, 1, 5});
    // 12.2 m reaches past both edges of the 12 m floor and leaves no gap to slip through.
    unit.AddComponent<BoxCollider>().SetSize({12.2f, 2, 0.4f});
    // The surface was built before the unit stood there, so it is built again for the barrier to
    // count in path finding.
    FindObject("Surface")->GetComponent<NavSurface>()->Rebuild();
    WalkFor(10);
    EXPECT_EQ(calls, std::vector<std::string>{"first"}) << "it stops as near as it can get, and says so";
    EXPECT_LT(Position().z, 5);
    EXPECT_FALSE(walking->TryMove({-4, 0, 8})) << "the far side is out of reach now";
}

TEST_F(WalkingClientTest, TheWalkingClipKeepsPaceWithTheAgent) {
    SceneObject& body = Spawn(R"({ "name": "Runner", "position": [-4, 0, 2],
      "components": { "Animator": { "clips": ["animations/person/Walk"] }, "NavAgent": { "speed": 2.8 },
                      "WalkingClient": {} } })");
    Animator& animator = *body.GetComponent<Animator>();
    ASSERT_TRUE(body.GetComponent<WalkingClient>()->TryMove({-4, 0, 9}));
    // Time enough to get up to speed, yet at 2.8 m/s at most 4.2 of the 7 m are covered, so the
    // clip is read in mid-walk.
    RunSeconds(1.5f);
    EXPECT_NEAR(animator.ClipSpeed("Walk"), 2, 0.05f) << "strides for 1.4 m/s, twice as fast at 2.8 m/s";
}

TEST_F(WalkingClientTest, StopWalkStopsOnTheSpotAndCallsNothing) {
    ASSERT_TRUE(walking->TryMove({-4, 0, 8}, [this] { calls.push_back("first"); }));
    RunSeconds(0.5f);
    walking->StopWalk();
    const Vec3 stoppedAt = Position();
    // A walk that went on would cover about 1.4 m in this second, far beyond the 0.05 m allowed.
    RunSeconds(1);
    EXPECT_FALSE(walking->IsMoving());
    EXPECT_TRUE(calls.empty());
    EXPECT_LT(Distance(Position(), stoppedAt), 0.05f);
}

TEST_F(WalkingClientTest, AnOffSurfaceDestinationNearTheFloorIsSwappedForTheNearestWalkablePoint) {
    // Starts at a value no case expects, so a target left unwritten would fail the checks.
    Vec3 target{1};
    ASSERT_TRUE(walking->TryMoveToOrClosest({-2, 0, -3}, target, [this] { calls.push_back("near"); }));
    EXPECT_NEAR(target.x, -2, 0.3f);
    EXPECT_GT(target.z, -0.1f) << "on the floor, which begins at z 0";
    EXPECT_LT(target.z, 0.6f);
    WalkFor(10);
    EXPECT_EQ(calls, std::vector<std::string>{"near"});
    EXPECT_LT(Distance(Position(), target), 0.2f);

    // A reachable destination is used as it is; one too far from any floor, or walled in, is refused.
    ASSERT_TRUE(walking->TryMoveToOrClosest({-1, 0, 3}, target));
    EXPECT_EQ(target, Vec3(-1, 0, 3));
    walking->StopWalk();
    EXPECT_FALSE(walking->TryMoveToOrClosest({-2, 0, -12}, target));
    EXPECT_EQ(target, Vec3(0));
    // Ground inside the pen is walkable but cannot be reached, and it is not swapped for a point
    // outside. A refusal also resets the target to zero.
    EXPECT_FALSE(walking->TryMoveToOrClosest({5.3f, 0, 7}, target));
    EXPECT_EQ(target, Vec3(0));
}

TEST_F(WalkingClientTest, LookTowardsTurnsLevelInAFewTenthsAndInstantMovesAndLinearWalksPlaceTheWalker) {
    // The point is 8 m to the side and 3 m up. A gaze tilted towards it would give a dot product
    // of about 0.94, so the tolerance proves that height is ignored.
    walking->LookTowards({4, 3, 1});
    RunSeconds(0.4f);
    EXPECT_NEAR(glm::dot(walking->transform().Forward(), Vec3(1, 0, 0)), 1, 1e-3);

    walking->MoveInstant({2, 0, 6});
    RunFrames(1);
    EXPECT_LT(Distance(Position(), {2, 0, 6}), 0.05f);

    walking->SetEnabled(false);
    EXPECT_FALSE(walking->Agent()->IsEnabled()) << "the agent goes off with the walker";
    walking->agentSpeed = 2;
    // Taken before the walk because the object is destroyed at its end; the reference then tests
    // false, while the plain pointer must no longer be used.
    Ref<SceneObject> body = &walking->object();
    // From z 6 to z 2 is 4 m, which takes 2 s at speed 2: z 4 after one second, and gone by 2.2 s.
    walking->GoToLinear({2, 0, 2});
    RunSeconds(1);
    EXPECT_NEAR(Position().z, 4, 0.1f) << "halfway at two metres a second";
    RunSeconds(1.2f);
    EXPECT_FALSE(body) << "gone at the end";
}

}  // namespace
}  // namespace ink

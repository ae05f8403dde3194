
/*
 * Builds a small shop from box colliders, bakes a navigation surface over it and checks the paths
 * found there and the agents that walk them. Tests place blocks, call Rebuild to take them into
 * the surface, and then ask for paths at once or run frames to let agents walk. Obstacles take
 * another way: they are carved out while frames run, without a call to Rebuild. Heights are
 * checked closely, since agents and path ends must lie on the floor itself.
 */
#include "engine/content/Fields.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Time.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// The shop: its floor, its four walls with the entrance in the front, and a surface over it.
class NavigationTest : public WorldTest {
protected:
    // The top of the floor lies at y 0, and the inside of the shop runs from x -6 to 6 and from z
    // 0 to 10. The two front walls end at x -1 and 1, which leaves an entrance 2 m wide. Floors
    // are on layer 11 and walls on layer 12; only the first is walkable for the surfaces below.
    NavigationTest() {
        Block("Floor", {0, -0.1f, 5}, {12, 0.2f, 10}, 11);
        Block("BackWall", {0, 1.6f, 10.1f}, {12.4f, 3.2f, 0.2f}, 12);
        Block("LeftWall", {-6.1f, 1.6f, 5}, {0.2f, 3.2f, 10}, 12);
        Block("RightWall", {6.1f, 1.6f, 5}, {0.2f, 3.2f, 10}, 12);
        Block("FrontLeft", {-3.6f, 1.6f, -0.1f}, {5.2f, 3.2f, 0.2f}, 12);
        Block("FrontRight", {3.6f, 1.6f, -0.1f}, {5.2f, 3.2f, 0.2f}, 12);
    }

    // The position is the middle of the box and the size its full extent, so a floor 0.2 thick has
    // to be placed at y -0.1 to have its top at 0.
    static BoxCollider& Block(const std::string& name, Vec3 position, Vec3 size, int layer) {
        SceneObject& object = SceneObject::Create(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    /// A surface with its fields as content sets them.
    static NavSurface& MakeSurface(Vec3 position, std::string_view fields) {
        SceneObject& object = SceneObject::Create("Surface");
        object.transform().SetPosition(position);
        NavSurface& made = object.AddComponent<NavSurface>();
        const ContentValue value = ContentValue::Parse(fields, "surface.json");
        ReadField(FieldSource{value}, made);
        return made;
    }

    // Makes the surface on first use but does not build it. A test places its blocks and then
    // calls Rebuild, and again after each change to the blocks.
    NavSurface& Surface() {
        if (!surface)
            surface = &MakeSurface({0, 0, 5}, R"({ "layers": [11, 12], "walkable": [11], "size": [14, 4, 12] })");
        return *surface;
    }

    static NavAgent& Agent(const std::string& name, Vec3 position) {
        SceneObject& object = SceneObject::Create(name);
        object.transform().SetPosition(position);
        return object.AddComponent<NavAgent>();
    }

    static NavObstacle& Obstacle(Vec3 position, Vec3 size) {
        SceneObject& object = SceneObject::Create("Counter");
        object.transform().SetPosition(position);
        NavObstacle& obstacle = object.AddComponent<NavObstacle>();
        obstacle.SetSize(size);
        // Raises the box by half its height, so that it stands on the given position and is not
        // sunk halfway into the floor.
        obstacle.SetCenter({0, size.y / 2, 0});
        return obstacle;
    }

    // Adds up the way from the given start through the corners. It does not matter whether the
    // path repeats the start as its first corner, since that adds 0. An empty path gives 0 too, so
    // its status has to be checked separately.
    static float Length(const NavPath& path, Vec3 from) {
        float length = 0;
        for (const Vec3& corner : path.corners) {
            length += Distance(from, corner);
            from = corner;
        }
        return length;
    }

    NavSurface* surface = nullptr;
};

TEST_F(NavigationTest, EightAgentsAllArriveWithinATenthOfOnePointAtFloorHeight) {
    Surface().Rebuild();
    const Vec3 goal{1, 0, 5};
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees spread the eight evenly on a circle 3.5 m round the goal, so they
        // come from all sides. The circle reaches x 4.5 and z 8.5 and stays inside the shop.
        const float angle = glm::radians(45.0f * i);
        agents.push_back(&Agent("Shopper", goal + Vec3{std::sin(angle), 0, std::cos(angle)} * 3.5f));
        ASSERT_TRUE(agents.back()->SetDestination(goal));
    }
    RunSeconds(6);
    for (const NavAgent* agent : agents) {
        const Vec3 at = agent->transform().Position();
        // Measured on the ground, so that an error in height shows in the next check alone.
        EXPECT_LT(glm::distance(Vec2(at.x, at.z), Vec2(goal.x, goal.z)), 0.1f);
        EXPECT_NEAR(at.y, 0, 0.005f);  // on the real floor, not on Recast's raised surface
        // Arriving does not drop the path; the agent still has one, with next to nothing left of
        // it.
        EXPECT_TRUE(agent->HasPath());
        EXPECT_NEAR(agent->RemainingDistance(), 0, 0.1f);
    }
}

TEST_F(NavigationTest, PathsAreCompletePartialOrInvalidAndLeaveTheCurrentMoveAlone) {
    // A walled-in corner that nobody can reach.
    Block("PenSide", {4.5f, 1.6f, 7}, {0.2f, 3.2f, 6}, 12);
    // Together with PenSide and the shop's own walls this closes off the corner beyond x 4.5 and z
    // 4.
    Block("PenFront", {5.25f, 1.6f, 4}, {1.5f, 3.2f, 0.2f}, 12);
    Surface().Rebuild();
    NavAgent& agent = Agent("Shopper", {-4, 0, 2});

    const NavPath complete = agent.CalculatePath({-4, 0, 8});
    EXPECT_EQ(complete.status, NavPathStatus::Complete);
    ASSERT_GE(complete.corners.size(), 2u);
    EXPECT_NEAR(complete.corners.back().z, 8, 1e-3);
    EXPECT_NEAR(complete.corners.back().y, 0, 1e-3);

    ASSERT_TRUE(agent.SetDestination({-4, 0, 8}));
    EXPECT_NEAR(agent.RemainingDistance(), Length(complete, {-4, 0, 2}), 0.05f);
    // Stops partway, so the requests that follow come while the agent is walking.
    RunSeconds(0.5f);

    const NavPath partial = agent.CalculatePath({5.3f, 0, 7});
    EXPECT_EQ(partial.status, NavPathStatus::Partial);
    ASSERT_FALSE(partial.corners.empty());
    // The path leads as near as it can and ends on the open side of the pen's wall.
    EXPECT_LT(partial.corners.back().x, 4.5f);

    const NavPath invalid = Navigation::CalculatePath({-4, 0, 2}, {0, 0, 30});
    EXPECT_EQ(invalid.status, NavPathStatus::Invalid);
    EXPECT_TRUE(invalid.corners.empty());
    // A refused path or destination must leave the old one in place, which the end of the walk
    // shows.
    EXPECT_FALSE(agent.SetPath(invalid));
    EXPECT_FALSE(agent.SetDestination({0, 8, 5}));  // above the ceiling, far from any floor

    // None of that disturbed the walk.
    RunSeconds(4);
    EXPECT_NEAR(agent.transform().Position().z, 8, 0.1f);
}

TEST_F(NavigationTest, FurnitureIsCarvedOutAndTakingItAwayFreesTheFloor) {
    Surface().Rebuild();
    NavObstacle& counter = Obstacle({0, 0, 5}, {6, 1, 1});
    RunFrames(2);  // it is carved once it stands still

    const NavPath around = Navigation::CalculatePath({0, 0, 2}, {0, 0, 8});
    EXPECT_EQ(around.status, NavPathStatus::Complete);
    // Straight through would be 6 m. Round the counter's end at x 3 it is at least 3.9 + 1 + 3.9,
    // about 8.8 m, so 6.5 tells the two apart.
    EXPECT_GT(Length(around, {0, 0, 2}), 6.5f);
    // This looks at the corners only; a straight stretch between two of them could still cross the
    // counter, which the walk below rules out.
    for (const Vec3& corner : around.corners) EXPECT_FALSE(std::abs(corner.x) < 3 && std::abs(corner.z - 5) < 0.5f);
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, 5}, 0.1f));

    // A walker goes round it, never through it.
    NavAgent& agent = Agent("Shopper", {0, 0, 2});
    ASSERT_TRUE(agent.SetDestination({0, 0, 8}));
    // The position is checked after each frame, because arriving at the goal would not show that
    // the agent had cut through on its way.
    for (int frame = 0; frame < 360; ++frame) {
        RunFrames(1);
        const Vec3 at = agent.transform().Position();
        ASSERT_FALSE(std::abs(at.x) < 3 && std::abs(at.z - 5) < 0.5f) << "frame " << frame;
    }
    EXPECT_NEAR(agent.transform().Position().z, 8, 0.1f);

    // Low things are stepped over; taking the counter away frees the floor.
    counter.SetSize({6, 0.2f, 1});
    // The surface follows a changed or removed obstacle only as frames run, so each change here is
    // followed by two.
    RunFrames(2);
    EXPECT_NEAR(Length(Navigation::CalculatePath({0, 0, 2}, {0, 0, 8}), {0, 0, 2}), 6, 0.05f);
    counter.SetSize({6, 1, 1});
    RunFrames(2);
    EXPECT_GT(Length(Navigation::CalculatePath({0, 0, 2}, {0, 0, 8}), {0, 0, 2}), 6.5f);
    Destroy(counter.object());
    RunFrames(2);
    EXPECT_NEAR(Length(Navigation::CalculatePath({0, 0, 2}, {0, 0, 8}), {0, 0, 2}), 6, 0.05f);
}

TEST_F(NavigationTest, AgentsKeepWalkingThroughARebuildAndAttachWhenTheSurfaceComes) {
    // Created before there is any surface, and 0.3 m above the floor, so attaching also has to
    // bring it down.
    NavAgent& early = Agent("Early", {-3, 0.3f, 2});
    EXPECT_FALSE(early.IsOnSurface());
    EXPECT_FALSE(early.SetDestination({3, 0, 8}));
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, 5}, 1));

    Surface().Rebuild();
    RunFrames(1);
    EXPECT_TRUE(early.IsOnSurface());
    EXPECT_NEAR(early.transform().Position().y, 0, 0.005f);
    ASSERT_TRUE(early.SetDestination({3, 0, 8}));
    RunSeconds(1);

    // A wall goes up across its way mid-walk; it goes round.
    Block("Partition", {1.5f, 1.6f, 6}, {9, 3.2f, 0.2f}, 12);
    // The partition runs from x -3 to the right wall at z 6, so the one way left to the goal is
    // round its left end.
    Surface().Rebuild();
    // Checked before another frame runs: the rebuild itself must not cost the agent its path.
    EXPECT_TRUE(early.HasPath());
    RunSeconds(8);
    const Vec3 at = early.transform().Position();
    EXPECT_NEAR(glm::distance(Vec2(at.x, at.z), Vec2(3, 8)), 0, 0.1f);
}

TEST_F(NavigationTest, WarpAndSamplingStandOnTheFloorOrSaySo) {
    Surface().Rebuild();
    const auto sampled = Navigation::SamplePosition({2, 0.5f, 5}, 1);
    ASSERT_TRUE(sampled);
    EXPECT_NEAR(glm::distance(*sampled, Vec3(2, 0, 5)), 0, 0.01f);
    // The floor is 5 m below, outside the search distance of 1 m.
    EXPECT_FALSE(Navigation::SamplePosition({2, 5, 5}, 1));
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, -5}, 1));  // out in the street

    NavAgent& agent = Agent("Shopper", {0, 0, 2});
    ASSERT_TRUE(agent.SetDestination({0, 0, 8}));
    // The warp starts 0.4 m up and ends on the floor, and it drops the path the agent was
    // following.
    EXPECT_TRUE(agent.Warp({-2, 0.4f, 3}));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_NEAR(glm::distance(agent.transform().Position(), Vec3(-2, 0, 3)), 0, 0.01f);
    EXPECT_FALSE(agent.Warp({0, 1.6f, -1.5f}));  // the pavement has no surface
    // Even when it fails, the warp moves the agent to exactly the point asked for, without pulling
    // it down to any floor.
    EXPECT_EQ(agent.transform().Position(), Vec3(0, 1.6f, -1.5f));
    EXPECT_FALSE(agent.IsOnSurface());
}

TEST_F(NavigationTest, ADoorwayOfEightyCentimetresLetsAgentsThrough) {
    // A partition across the shop at z 5 with one gap of 0.8 m at x 0.
    Block("PartitionLeft", {-3.2f, 1.6f, 5}, {5.6f, 3.2f, 0.2f}, 12);
    Block("PartitionRight", {3.2f, 1.6f, 5}, {5.6f, 3.2f, 0.2f}, 12);
    Surface().Rebuild();
    // Start and goal lie on either side of the partition, so a complete path has to use the gap
    // between x -0.4 and 0.4.
    const NavPath through = Navigation::CalculatePath({-4, 0, 2}, {4, 0, 8});
    EXPECT_EQ(through.status, NavPathStatus::Complete);

    Block("Door", {0, 1, 5}, {0.8f, 2, 0.1f}, 12);  // closed
    // The door is a plain collider and no obstacle, so it closes the way only once the surface is
    // built again.
    Surface().Rebuild();
    EXPECT_EQ(Navigation::CalculatePath({-4, 0, 2}, {4, 0, 8}).status, NavPathStatus::Partial);
}

TEST_F(NavigationTest, StoreysAreSurfacesOfTheirOwnThatNoPathJoins) {
    Block("Mezzanine", {4, 3.1f, 7.5f}, {4, 0.2f, 5}, 11);
    // This surface is 8 high where the usual one is 4, to take in the storey, whose top is at 3.1
    // + 0.1 = 3.2.
    MakeSurface({0, 0, 5}, R"({ "layers": [11, 12], "walkable": [11], "size": [14, 8, 12] })").Rebuild();

    const auto upstairs = Navigation::SamplePosition({4, 3.5f, 7.5f}, 0.5f);
    ASSERT_TRUE(upstairs);
    EXPECT_NEAR(upstairs->y, 3.2f, 0.005f);
    EXPECT_EQ(Navigation::CalculatePath({0, 0, 2}, {4, 0, 7.5f}).status, NavPathStatus::Complete);  // beneath it
    const NavPath up = Navigation::CalculatePath({0, 0, 2}, *upstairs);
    // Nothing leads from one floor to the other, so the path stops on the ground, as the height of
    // its last corner shows.
    EXPECT_EQ(up.status, NavPathStatus::Partial);
    ASSERT_FALSE(up.corners.empty());
    EXPECT_NEAR(up.corners.back().y, 0, 0.005f);
}

TEST_F(NavigationTest, ARebuildCostsOnlyTheTilesThatChanged) {
    // A 40 m square of floor: about 49 tiles.
    Block("Yard", {0, -0.1f, 5}, {40, 0.2f, 40}, 11);
    NavSurface& yard =
        MakeSurface({0, 0, 0}, R"({ "layers": [11, 12], "walkable": [11], "center": [0, 0, 5], "size": [40, 4, 40] })");
    // Builds again and returns how many tiles that build had to make.
    const auto rebuild = [&] {
        yard.Rebuild();
        return World::Current().Find<NavigationSystem>()->LastBuiltTiles();
    };
    EXPECT_GT(rebuild(), 40) << "the first build makes every tile";
    Block("Crate", {13, 0.5f, 13}, {1, 1, 1}, 12);
    const int one = rebuild();
    EXPECT_GE(one, 1);
    // The crate is 1 m wide; where it lies across a corner of the grid it touches four tiles at
    // once.
    EXPECT_LE(one, 4) << "a crate changes the tiles it stands in and no others";
    EXPECT_EQ(rebuild(), 0) << "nothing changed";
}

}  // namespace
}  // namespace ink

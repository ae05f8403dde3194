/*
 * Drops, pushes, teleports and reconfigures rigid bodies and checks where they end up. The scenes
 * are built in code from the scenery helpers, then time passes in one of two ways: RunSeconds and
 * RunFrames drive whole frames with their fixed steps, while Physics::Simulate takes an exact
 * number of physics steps. Tests that count steps first turn auto simulation off, or frames would
 * step the bodies as well. A step lasts 0.02 s, and the expected numbers follow from that.
 */
#include "Scenery.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using namespace scenery;

class DynamicsTest : public WorldTest {};

/// Writes down whom its object began to touch.
class Toucher final : public Component {
public:
    std::vector<std::string> touched;

private:
    // Repeats are kept, so a contact reported twice shows up as a second entry in the list.
    void OnCollisionEnter(Collider& other) override { touched.push_back(other.object().Name()); }
};

/// Counts its fixed steps, to show that script-driven steps leave them out.
class StepCounter final : public Component {
public:
    int steps = 0;

private:
    void FixedUpdate() override { ++steps; }
};

TEST_F(DynamicsTest, CratesFallStackAndGoToSleep) {
    Floor();
    RigidBody& bottom = Crate("Bottom", {0, 0.6f, 5});
    RigidBody& middle = Crate("Middle", {0.1f, 2, 5});
    RigidBody& top = Crate("Top", {-0.1f, 3.5f, 5.1f});
    RunSeconds(5);
    EXPECT_NEAR(bottom.transform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(middle.transform().Position().y, 1.5f, 0.05f);
    EXPECT_NEAR(top.transform().Position().y, 2.5f, 0.08f);
    EXPECT_TRUE(bottom.IsSleeping() && middle.IsSleeping() && top.IsSleeping());

    // Taking the floor away wakes them, and they fall.
    Destroy(*FindObject("Floor"));
    RunSeconds(0.5f);
    // Half a second of free fall is about 1.2 m, which takes the bottom crate from 0.5 to about
    // -0.7.
    EXPECT_LT(bottom.transform().Position().y, -0.5f);
    EXPECT_FALSE(bottom.IsSleeping());
}

TEST_F(DynamicsTest, ACollisionIsReportedOnceToBothSidesWhenItBegins) {
    Toucher& floor = Floor().object().AddComponent<Toucher>();
    RigidBody& crate = Crate("Crate", {0, 1, 5});
    Toucher& falling = crate.object().AddComponent<Toucher>();
    RunSeconds(0.3f);
    // The crate's underside starts 0.5 m above the floor and falls less than that in 0.3 s, so
    // there is no contact yet.
    EXPECT_TRUE(falling.touched.empty());
    RunSeconds(2);
    EXPECT_THAT(falling.touched, testing::ElementsAre("Floor"));
    EXPECT_THAT(floor.touched, testing::ElementsAre("Crate"));
}

TEST_F(DynamicsTest, AForceLastsOneStepAndAKinematicBodyIgnoresIt) {
    RigidBody& loose = Crate("Loose", {0, 5, 0});
    RigidBody& held = Crate("Held", {5, 5, 0});
    loose.SetUseGravity(false);
    held.SetKinematic(true);
    Physics::SetAutoSimulation(false);
    loose.AddForce({200, 0, 0});
    held.AddForce({200, 0, 0});
    Physics::Simulate(1);
    // One step of 0.02 s under a force of 200 on a mass of 1 gives a speed of 4. The second step
    // must leave it there, which shows that the force was dropped after the first.
    EXPECT_NEAR(loose.Velocity().x, 4, 1e-3);
    Physics::Simulate(1);
    EXPECT_NEAR(loose.Velocity().x, 4, 1e-3);
    // Both steps move the crate by 4 * 0.02 = 0.08, because a step changes the velocity first and
    // then moves by the new one.
    EXPECT_NEAR(loose.transform().Position().x, 0.16f, 1e-3);
    EXPECT_EQ(held.transform().Position(), Vec3(5, 5, 0));
}

TEST_F(DynamicsTest, ManualSteppingMovesBodiesOnlyWhenAskedAndSkipsFixedUpdate) {
    RigidBody& crate = Crate("Crate", {0, 10, 0});
    StepCounter& counter = crate.object().AddComponent<StepCounter>();
    Physics::SetAutoSimulation(false);
    RunSeconds(1);
    EXPECT_EQ(crate.transform().Position().y, 10);
    const int frameSteps = counter.steps;
    // Fixed updates go on with the frames even while auto simulation is off; only the bodies stand
    // still.
    EXPECT_GT(frameSteps, 40);

    Physics::Simulate(50);  // one second
    // Moving by the new velocity in every step falls slightly further than the formula, about 5.0
    // m instead of 4.9, and the tolerance leaves room for that.
    EXPECT_NEAR(crate.transform().Position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_EQ(counter.steps, frameSteps);

    Physics::SetAutoSimulation(true);
    const float before = crate.transform().Position().y;
    RunFrames(6);
    EXPECT_LT(crate.transform().Position().y, before - 0.5f);
}

TEST_F(DynamicsTest, BodiesComeAndGoAndTeleportAtRunTime) {
    Floor();
    BoxCollider& box = Block("Box", {0, 3, 5}, Vec3{1});
    RunFrames(10);
    EXPECT_EQ(box.transform().Position().y, 3);  // static without a body

    RigidBody& body = box.object().AddComponent<RigidBody>();
    RunSeconds(2);
    EXPECT_NEAR(box.transform().Position().y, 0.5f, 0.03f);

    box.transform().SetPosition({2, 4, 5});
    RunFrames(1);
    EXPECT_GT(box.transform().Position().y, 3.9f);
    EXPECT_NEAR(box.transform().Position().x, 2, 1e-3);

    Destroy(body);
    // Lets the removal take effect before the resting place is noted, since the comparison below
    // is exact.
    RunFrames(2);
    const Vec3 left = box.transform().Position();
    RunSeconds(1);
    EXPECT_EQ(box.transform().Position(), left);
}

TEST_F(DynamicsTest, ScriptMovesKinematicBodiesAndThePartsOfBodies) {
    Floor();
    RigidBody& crate = Crate("Crate", {0, 0.5f, 5});
    RigidBody& paddle = Crate("Paddle", {-2, 0.5f, 5});
    paddle.SetKinematic(true);
    for (int frame = 0; frame < 60; ++frame) {
        paddle.transform().SetPosition(paddle.transform().Position() + Vec3{0.05f, 0, 0});
        RunFrames(1);
    }
    // The paddle travels 60 * 0.05 = 3 m, from x -2 to 1. With half a metre for each box, the
    // crate's centre must then be near 2.
    EXPECT_GT(crate.transform().Position().x, 1.5f);  // pushed ahead of the paddle

    // A part that moves within its body changes the body's shape: lifted by 1 m, it lowers the body's origin.
    SceneObject& cart = SceneObject::Create("Cart");
    cart.transform().SetPosition({-4, 0.5f, 5});
    cart.AddComponent<RigidBody>();
    SceneObject& deck = SceneObject::Create("Deck", &cart.transform());
    deck.AddComponent<BoxCollider>();
    RunSeconds(1);
    EXPECT_NEAR(cart.transform().Position().y, 0.5f, 0.03f);
    deck.transform().SetLocalPosition({0, 1, 0});
    RunSeconds(1.5f);
    // The deck's box still rests with its centre at 0.5, and the origin is now 1 m below that
    // centre.
    EXPECT_NEAR(cart.transform().Position().y, -0.5f, 0.03f);
}

TEST_F(DynamicsTest, LayersFromThePhysicsFilePassThroughEachOther) {
    content.Write("physics.json", R"({ "gravity": [0, -20, 0], "passThrough": [[8, 11]] })");
    Floor(11);
    RigidBody& ghost = Crate("Ghost", {0, 1, 5}, 8);
    RigidBody& crate = Crate("Crate", {2, 1, 5}, 0);
    RunSeconds(1);
    EXPECT_LT(ghost.transform().Position().y, -1);
    EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(ghost.Velocity().y, -20, 0.5f);

    // A layer changed at run time counts from the next step, for bodies and for what they lie on.
    crate.object().SetLayer(8);
    RunSeconds(0.5f);
    EXPECT_LT(crate.transform().Position().y, 0);
    RigidBody& second = Crate("Second", {-2, 1, 5}, 8);
    // Short enough that the crate is still above the floor: it falls about 0.4 m of the 0.5 m
    // below it. The floor then moves to layer 0, which the file does not pair with 8, so the crate
    // lands.
    RunSeconds(0.2f);
    FindObject("Floor")->SetLayer(0);
    RunSeconds(1);
    EXPECT_NEAR(second.transform().Position().y, 0.5f, 0.03f);
}

TEST_F(DynamicsTest, ABrokenPhysicsFileNamesFileAndKeyAndKeepsTheDefaults) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\n  \"gravity\": [0, -20]\n}", "physics.json:2: \"gravity\""},
        {"{\n  \"gravity\": [0, -20, 0],\n  \"passThrough\": [[8, 40]]\n}", "physics.json:3: \"passThrough\""},
        {"{ \"gravity\": [0, -20, 0], \"gravitation\": 1 }", "physics.json:1: \"gravitation\""},
        {"{ \"gravity\": [0, -20, 0], ", "physics.json:1"},
    };
    for (const auto& [file, message] : cases) {
        content.Write("physics.json", file);
        Reboot();
        // Capturing starts before the first crate is made, so that the complaint about the file is
        // the first line caught.
        LogCapture log;
        RigidBody& crate = Crate("Crate", {0, 10, 0});
        Physics::SetAutoSimulation(false);
        Physics::Simulate(50);
        ASSERT_FALSE(log.lines.empty()) << file;
        EXPECT_THAT(log.lines[0], testing::HasSubstr(message));
        // One second at the default gravity. The second and third files hold a valid gravity of
        // -20 beside their bad key, so this also shows that one bad key discards the whole file.
        EXPECT_NEAR(crate.Velocity().y, -9.81f, 0.05f) << file;
    }
}

TEST_F(DynamicsTest, AHundredMovingCratesStayAwake) {
    Block("Ground", {0, -0.5f, 0}, {40, 1, 40});
    std::vector<RigidBody*> crates;
    for (int i = 0; i < 100; ++i) {
        // Ten columns and ten rows, 2 m apart, each row 0.3 m higher than the one before; i / 10
        // is an integer division. Crate 37 is column 7 of row 3 and starts at (5, 1.9, -3).
        crates.push_back(&Crate("Crate", {(i % 10) * 2.0f - 9, 1 + (i / 10) * 0.3f, (i / 10) * 2.0f - 9}));
        crates.back()->SetVelocity({1, 0, 0.5f});
    }
    Physics::SetAutoSimulation(false);
    Physics::Simulate(55);
    // What a step of them costs is the bench's to show.
    const auto moving =
        std::count_if(crates.begin(), crates.end(), [](RigidBody* crate) { return !crate->IsSleeping(); });
    EXPECT_EQ(moving, 100);
}

}  // namespace
}  // namespace ink

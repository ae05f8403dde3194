#include "Scenery.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using namespace scenery;

/// Walks its character at a steady velocity in every fixed step.
class Walker final : public Component {
public:
    Vec3 velocity{0};
    bool grounded = false;
    bool everyFrame = false;  // as the player walks, once a drawn frame instead of once a fixed step

private:
    void FixedUpdate() override {
        if (!everyFrame) grounded = GetComponent<CharacterController>()->SimpleMove(velocity);
    }
    void Update() override {
        if (everyFrame) grounded = GetComponent<CharacterController>()->SimpleMove(velocity);
    }
};

class CharacterTest : public WorldTest {
protected:
    CharacterTest() {
        Floor();
        Block("BackWall", {0, 1.6f, 10.1f}, {12, 3.2f, 0.2f}, 12);
    }

    /// The player: a capsule of 1.8 m with its origin at its feet.
    Walker& Player(Vec3 feet) {
        CharacterController& body = Place<CharacterController>("Player", feet, 8);
        body.SetRadius(0.3f);
        body.SetHeight(1.8f);
        body.SetCenter({0, 0.9f, 0});
        return body.object().AddComponent<Walker>();
    }
};

TEST_F(CharacterTest, FloorAndWallsHoldThePlayerWithItsColliderOnOrOff) {
    for (const bool colliderOn : {true, false}) {
        Reboot();
        Floor();
        Block("BackWall", {0, 1.6f, 10.1f}, {12, 3.2f, 0.2f}, 12);
        Walker& player = Player({0, 1, 8});
        player.GetComponent<CharacterController>()->SetEnabled(colliderOn);
        RunSeconds(1);  // falls to the floor
        EXPECT_TRUE(player.grounded) << colliderOn;
        EXPECT_NEAR(player.transform().Position().y, 0, 0.01f) << colliderOn;

        // Into the wall at a slant: it slides along it.
        player.velocity = {1, 0, 3};
        RunSeconds(2);
        const Vec3 at = player.transform().Position();
        EXPECT_NEAR(at.z, 10 - 0.3f, 0.01f) << colliderOn;
        EXPECT_NEAR(at.x, 2, 0.1f) << colliderOn;
        EXPECT_NEAR(at.y, 0, 0.01f) << colliderOn;
        EXPECT_TRUE(player.grounded) << colliderOn;

        // Rays see the player only while its collider is on.
        EXPECT_EQ(Physics::Raycast({{at.x, 1, 5}, worldForward}, 10, LayerMask::Of({8})).has_value(), colliderOn);
    }
}

TEST_F(CharacterTest, ClimbsStepsUpToItsStepOffsetAndFallsOffLedges) {
    struct Case {
        float step;
        bool climbs;
    };
    for (const Case test : {Case{0.12f, true}, Case{0.24f, true}, Case{0.4f, false}}) {
        Reboot();
        Floor();
        Block("Step", {0, test.step / 2, 6}, {12, test.step, 2}, 11);
        Walker& player = Player({0, 0, 3});
        player.velocity = {0, 0, 2};
        RunSeconds(1.5f);
        const Vec3 on = player.transform().Position();
        if (test.climbs) {
            EXPECT_NEAR(on.y, test.step, 0.01f) << test.step;
            EXPECT_GT(on.z, 5.5f) << test.step;
        } else {
            EXPECT_NEAR(on.y, 0, 0.01f) << test.step;
            EXPECT_NEAR(on.z, 5 - 0.3f, 0.01f) << test.step;
        }
        // Beyond the step it drops back to the floor.
        RunSeconds(1.5f);
        EXPECT_NEAR(player.transform().Position().y, 0, 0.01f) << test.step;
        EXPECT_TRUE(player.grounded);
    }
}

TEST_F(CharacterTest, ClimbsAKerbFromTheRoadAtAnyPaceButNotAHigherOne) {
    // The street's kerb: a pavement whose box reaches down past the road beside it. Walking once a drawn frame, the
    // foot sinks into the kerb's edge by a different depth at each pace; 3 m/s is the player's own.
    struct Case {
        float kerb;
        bool climbs;
    };
    for (const Case test : {Case{0.12f, true}, Case{0.24f, true}, Case{0.3f, false}}) {
        for (const float speed : {1.5f, 3.0f, 4.5f}) {
            Reboot();
            Block("Road", {0, -test.kerb - 0.19f, -6.5f}, {12, 0.38f, 7}, 11);
            Block("Pavement", {0, -0.2f, 1.5f}, {12, 0.4f, 9}, 11);
            Walker& player = Player({0, -test.kerb, -5});
            player.everyFrame = true;
            player.velocity = {0, 0, speed};
            RunSeconds(4 / speed);  // 4 m: to z -1 on the pavement
            const Vec3 at = player.transform().Position();
            if (test.climbs) {
                EXPECT_NEAR(at.y, 0, 0.01f) << test.kerb << " at " << speed;
                EXPECT_NEAR(at.z, -1, 0.1f) << test.kerb << " at " << speed;
            } else {
                EXPECT_NEAR(at.y, -test.kerb, 0.01f) << test.kerb << " at " << speed;
                EXPECT_NEAR(at.z, -3 - 0.3f, 0.01f) << test.kerb << " at " << speed;
            }
            EXPECT_TRUE(player.grounded) << test.kerb << " at " << speed;
        }
    }
}

TEST_F(CharacterTest, WalksUpGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case test : {Case{20, true}, Case{40, true}, Case{60, false}}) {
        Reboot();
        Floor();
        // A ramp whose upper face rises towards +z from z 4, turned about x.
        BoxCollider& ramp = Block("Ramp", {0, 0, 4}, {4, 0.2f, 8}, 11);
        ramp.SetCenter({0, -0.1f, 4});
        ramp.transform().SetEulerAngles({-test.degrees, 0, 0});
        Walker& player = Player({0, 0, 2});
        player.velocity = {0, 0, 1.5f};
        RunSeconds(2);
        const Vec3 at = player.transform().Position();
        // The round foot touches the ramp uphill of the origin, which therefore stands a little above the ramp.
        const float angle = glm::radians(test.degrees);
        const float rampTop = (at.z - 4) * std::tan(angle) + 0.3f * (1 / std::cos(angle) - 1);
        if (test.climbs) {
            EXPECT_GT(at.z, 4.5f) << test.degrees;
            EXPECT_NEAR(at.y, rampTop, 0.01f) << test.degrees;
            EXPECT_TRUE(player.grounded) << test.degrees;
        } else {
            EXPECT_LT(at.y, 0.3f) << test.degrees;
            EXPECT_LT(at.z, 4.3f) << test.degrees;
        }
    }
}

TEST_F(CharacterTest, LooseCratesMeetItsColliderAndPassThroughWhenItIsOff) {
    Walker& player = Player({0, 0, 3});
    RigidBody& crate = Crate("Crate", {0, 0.5f, 6});
    RigidBody& falling = Crate("Falling", {0, 4, 3});
    RunSeconds(1.5f);
    EXPECT_NEAR(falling.transform().Position().y, 1.8f + 0.5f, 0.1f);  // landed on the player's head

    player.velocity = {0, 0, 2};
    RunSeconds(1.5f);
    EXPECT_NEAR(player.transform().Position().z, crate.transform().Position().z - 0.8f, 0.01f);

    player.GetComponent<CharacterController>()->SetEnabled(false);
    RunSeconds(2);
    EXPECT_GT(player.transform().Position().z, crate.transform().Position().z + 0.5f);  // walked through it
}

}  // namespace
}  // namespace ink

/*
 * Puts the player template into a small physics world and checks walking, looking, head sway,
 * scripted moves, throws and tools by the positions and angles they lead to. The movement tests
 * write a stick value that stays in force until it is overwritten, let frames pass and read the
 * transforms back. A value of zero therefore has to be written before a step that needs a player
 * at rest. The expected numbers rest on 60 frames a second, 3 m/s of walking and a smoothed look
 * input.
 */
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/core/Utils.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerObject.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

constexpr const char* walkStick = "<Gamepad>/rightStick";
constexpr const char* lookStick = "<Gamepad>/leftStick";

/// A tool that the player's template does not hold.
class Torch final : public PlayerTool {
public:
    void StartUseAnimation() override {}
    void StopUseAnimation() override {}
};

/// The game's player on a floor, with a wall 5 m ahead.
class PlayerObjectTest : public WorldTest {
protected:
    PlayerObjectTest() {
        // The box is 0.2 m thick and centred at -0.1, so its upper face lies at height 0. The
        // player starts half a metre above it, which lets the first test tell whether it has
        // fallen.
        Spawn(R"({ "name": "Floor", "layer": 11,
                   "components": { "BoxCollider": { "size": [30, 0.2, 30], "center": [0, -0.1, 0] } } })");
        Spawn(R"({ "name": "Wall", "layer": 12, "position": [0, 1.5, 5],
                   "components": { "BoxCollider": { "size": [30, 3, 0.2] } } })");
        Spawn(R"({ "components": { "PlayerInputSystem": {} } })");
        player = Spawn(R"({ "template": "templates/player", "position": [0, 0.5, 0] })").GetComponent<PlayerObject>();
        RunFrames(1);
    }

    void Hold(const char* stick, Vec2 value) { Service<Input>().WriteControl(stick, value); }
    Vec3 Feet() const { return player->transform().Position(); }
    // The camera's world angle, signed: looking up reads as -80 and not as 280, so limits and
    // peaks can be compared by their absolute value.
    float Pitch() const { return Utils::GetEuler360Rotation(player->CameraTransform()->EulerAngles().x); }
    float Roll() const { return Utils::GetEuler360Rotation(player->HeadTransform()->LocalEulerAngles().z); }

    // Points into the current world. A test that reboots has to spawn the player again and set
    // this anew before using the helpers above.
    PlayerObject* player = nullptr;
};

TEST_F(PlayerObjectTest, FloorAndWallsHoldThePlayerWhoStandsStillWithoutInput) {
    RunSeconds(1);
    EXPECT_NEAR(Feet().y, 0.5f, 1e-4f) << "without input the capsule is not even moved down";

    Hold(walkStick, {0, 1});
    RunSeconds(3);
    EXPECT_NEAR(Feet().y, 0, 0.01f) << "walking, it fell onto the floor";
    // The wall's near face is at 5 - 0.1 = 4.9 m, and the capsule's radius of 0.3 m stops its
    // centre at 4.6 m.
    EXPECT_NEAR(Feet().z, 5 - 0.1f - 0.3f, 0.02f) << "and the wall stopped it";
    EXPECT_NEAR(Feet().x, 0, 1e-3f);

    Hold(walkStick, {-1, 0});
    RunSeconds(1);
    EXPECT_NEAR(Feet().x, -3, 0.1f) << "left at the base speed, along the wall";
}

TEST_F(PlayerObjectTest, TheFasterServiceSpeedsWalkingUpByHalf) {
    struct Case {
        bool faster;
        float metres;  // in one second
    };
    for (const Case test : {Case{true, 4.5f}, Case{false, 3}}) {
        // Each case starts from the same place: 4.5 m from -8 ends at -3.5, far from the wall at
        // 4.9, so only the speed limits the distance.
        player->transform().SetPosition({0, 0, -8});
        RunFrames(1);
        player->SetFasterMovement(test.faster);
        Hold(walkStick, {0, 1});
        RunSeconds(1);
        Hold(walkStick, Vec2{0});
        RunFrames(1);
        EXPECT_NEAR(Feet().z + 8, test.metres, 0.1f) << test.faster;
    }
}

TEST_F(PlayerObjectTest, LookingTurnsTheBodyAndPitchesTheCameraWithinItsLimit) {
    Hold(lookStick, {1, 0});
    // Half a second is 30 frames. Full input asks for 120 / 60 = 2 degrees a frame, of which 25 /
    // 60 is taken, about 0.83, and 30 of those make 25 degrees.
    RunSeconds(0.5f);
    const float heading = player->transform().EulerAngles().y;
    // 120 degrees a second at full input, of which the smoothing takes dt x 25 in each frame.
    EXPECT_NEAR(heading, 0.5f * 120 * 25 / 60, 0.5f) << "to the right";
    EXPECT_NEAR(Pitch(), 0, 1e-3f);

    // The second pass starts at the first one's limit, so it crosses the whole 160 degrees. The
    // extreme is taken in each frame, because an overshoot that is corrected later would not show
    // in the final pitch.
    for (const float up : {1.0f, -1.0f}) {
        Hold(lookStick, {0, up});
        float furthest = 0;
        for (int frame = 0; frame < 300; ++frame) {
            RunFrames(1);
            furthest = std::max(furthest, std::abs(Pitch()));
        }
        EXPECT_NEAR(Pitch(), -80 * up, 0.01f) << "up looks to a negative pitch";
        EXPECT_LE(furthest, 80.001f);
    }

    player->LockControls();
    const float locked = player->transform().EulerAngles().y;
    Hold(lookStick, {1, 0});
    RunSeconds(0.5f);
    // The comparison is exact on purpose: locked controls must not let even a smoothed remainder
    // of the turn through.
    EXPECT_EQ(player->transform().EulerAngles().y, locked);
}

TEST_F(PlayerObjectTest, LevellingTheViewTurnsTheCameraToTheHorizonAndKeepsTheHeading) {
    Hold(lookStick, {0.5f, -1});
    RunSeconds(0.5f);
    Hold(lookStick, {0, 0});
    RunFrames(1);
    const float heading = player->transform().EulerAngles().y;
    ASSERT_GT(Pitch(), 20) << "looking down first";
    player->LevelView(0.5f);
    // The two waits bracket the half second of levelling: at 0.25 s the camera is still under way,
    // at 0.6 s it has arrived.
    RunSeconds(0.25f);
    EXPECT_GT(Pitch(), 1) << "on its way";
    RunSeconds(0.35f);
    EXPECT_NEAR(Pitch(), 0, 0.01f);
    EXPECT_NEAR(player->transform().EulerAngles().y, heading, 1e-3f);
}

TEST_F(PlayerObjectTest, TheHeadSwaysToAlternateSidesByTheWalkingInput) {
    struct Case {
        float input;
        float tilt;  // at the peak of the sway, degrees
    };
    // The first sway tilts to the right (a negative roll), the next one to the left.
    for (const Case test : {Case{1, -1.2f}, Case{0.5f, 0.6f}}) {
        Hold(walkStick, {0, test.input});
        float peak = 0;
        // Fourteen frames last 0.233 s, just past the outward swing, so the peak is seen. It keeps
        // its sign, which tells the side.
        for (int frame = 0; frame < 14; ++frame) {  // 0.225 s out
            RunFrames(1);
            if (std::abs(Roll()) > std::abs(peak)) peak = Roll();
        }
        EXPECT_NEAR(peak, test.tilt, 1e-3f) << test.input;
        Hold(walkStick, Vec2{0});
        RunSeconds(0.5f);
        EXPECT_NEAR(Roll(), 0, 1e-3f);
    }
}

TEST_F(PlayerObjectTest, TheLeashAndTheHeadingRangesHoldThePlayerUntilCleared) {
    SceneObject& post = Spawn(R"({ "name": "Post" })");
    // A step is 3 / 60 = 0.05 m, so the last one that is kept ends between 1.45 and 1.5 m from the
    // post.
    player->SetRequiredPointDistance(post.transform(), 1.5f);
    Hold(walkStick, {0, 1});
    RunSeconds(2);
    EXPECT_LT(Feet().z, 1.5f) << "a step that reaches the leash's end is taken back";
    EXPECT_GT(Feet().z, 1.3f);
    player->ClearRequiredPoint();
    RunSeconds(0.5f);
    EXPECT_GT(Feet().z, 2.5f);
    Hold(walkStick, Vec2{0});

    // The two ranges meet at north and form one arc from 300 over 0 to 40. At about 50 degrees a
    // second, the three seconds to the right and the four to the left would both run far past its
    // ends.
    player->SetClampedYRotation({{0, 40}, {300, 360}});
    const auto heading = [this] { return player->transform().LocalEulerAngles().y; };
    Hold(lookStick, {1, 0});
    RunSeconds(3);
    EXPECT_GT(heading(), 35);
    EXPECT_LE(heading(), 40) << "a turn past every range is undone";
    Hold(lookStick, {-1, 0});
    RunSeconds(4);
    EXPECT_GE(heading(), 300) << "the second range lies past north";
    EXPECT_LT(heading(), 305);
    player->ResetClampedYRotation();
    RunSeconds(1);
    EXPECT_LT(heading(), 290);
}

TEST_F(PlayerObjectTest, AFixedMoveTakesTheLongerOfTheWalkAndTheTurn) {
    struct Case {
        Vec3 to;
        float yaw;
        float seconds;
    };
    for (const Case test : {Case{{0, 0, 6}, 90, 2}, Case{{0.3f, 0, 0}, 180, 1}}) {
        // A new world leaves the fixture's wall behind, which would stand in the way of the 6 m
        // walk.
        Reboot();
        Spawn(R"({ "components": { "PlayerInputSystem": {} } })");
        player = Spawn(R"({ "template": "templates/player" })").GetComponent<PlayerObject>();
        SceneObject& seat = Spawn(R"({ "name": "Seat" })");
        seat.transform().SetPosition(test.to);
        seat.transform().SetEulerAngles({0, test.yaw, 0});
        RunFrames(1);
        player->CameraTransform()->SetLocalEulerAngles({20, 0, 0});

        player->MoveTo(seat.transform());
        RunSeconds(test.seconds - 0.1f);
        // Metres and degrees are added only to ask whether either is still unfinished 0.1 s before
        // the end.
        EXPECT_GT(glm::distance(Feet(), test.to) + std::abs(player->transform().EulerAngles().y - test.yaw), 0.01f)
            << test.seconds;
        RunSeconds(0.15f);
        EXPECT_NEAR(glm::distance(Feet(), test.to), 0, 1e-3f) << test.seconds;
        EXPECT_NEAR(player->transform().EulerAngles().y, test.yaw, 0.01f) << test.seconds;
        EXPECT_NEAR(Pitch(), 0, 0.01f) << "the camera looks straight again";
    }
}

TEST_F(PlayerObjectTest, EachThrowSwitchesTheOwnColliderOffForASecond) {
    Collider& own = *player->GetComponent<Collider>();
    player->HandleThrow();
    RunSeconds(0.5f);
    player->HandleThrow();
    RunSeconds(0.45f);
    EXPECT_FALSE(own.IsEnabled());
    RunSeconds(0.1f);
    EXPECT_TRUE(own.IsEnabled()) << "one second after the first throw, although the second came later";
    // Switched off by hand at 1.05 s, the collider can only come back through the second throw's
    // own timer, due at 1.5 s.
    own.SetEnabled(false);
    RunSeconds(0.5f);
    EXPECT_TRUE(own.IsEnabled()) << "and the second throw's second ends too";
}

TEST_F(PlayerObjectTest, ToolsStayHiddenUntilShownAndTheWrenchRestsWhenStopped) {
    SceneObject& spray = *FindObject("Player/Head/PlayerCam/Tools/Spray");
    SceneObject& wrench = *FindObject("Player/Head/PlayerCam/Tools/Wrench");
    Transform& pivot = *wrench.transform().Find("WrenchPivot");
    EXPECT_FALSE(spray.IsActiveSelf());
    EXPECT_FALSE(wrench.IsActiveSelf());

    player->ShowTool<Torch>();
    EXPECT_EQ(player->CurrentTool(), nullptr) << "the player holds no torch";

    player->ShowTool<WrenchTool>();
    EXPECT_TRUE(wrench.IsActiveSelf());
    player->StartToolUse();
    RunSeconds(0.1f);
    EXPECT_GT(std::abs(Utils::GetEuler360Rotation(pivot.LocalEulerAngles().z)), 1);
    player->HideCurrentTool();
    EXPECT_FALSE(wrench.IsActiveSelf());
    EXPECT_EQ(player->CurrentTool(), nullptr);
    RunSeconds(0.1f);
    // The rest pose is compared exactly, after further frames, so an animation that still ran
    // would show.
    EXPECT_EQ(pivot.LocalRotation(), noRotation);

    SceneObject& pistol = *FindObject("Player/Head/PlayerCam/Tools/CleaningPistol");
    player->SetCleaningPistolActive(true);
    player->CleaningPistolPlayAnim();
    RunSeconds(0.08f);
    EXPECT_NEAR(Utils::GetEuler360Rotation(pistol.transform().LocalEulerAngles().x), -18, 0.5f) << "at the peak";
    RunSeconds(0.1f);
    EXPECT_NEAR(Utils::GetEuler360Rotation(pistol.transform().LocalEulerAngles().x), 0, 0.01f) << "and back";
}

}  // namespace
}  // namespace ink

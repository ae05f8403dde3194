/*
 * Spawns the game's control screen together with a PlayerInputSystem and moves fingers over it,
 * then checks the walk and look values that the system reports. Positions are screen pixels with y
 * growing upwards, so a rising finger gives a positive y. Frames run between finger events so that
 * the widgets can act on them before the values are read.
 */
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Group.h"
#include "engine/ui/Widget.h"
#include "game/core/Utils.h"
#include "game/player/JoystickControllerUI.h"
#include "game/player/PlayerControllersUI.h"
#include "game/player/PlayerInputSystem.h"
#include "game/ui/BaseUIScreen.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// The game's on-screen controls on a 1280 by 720 screen.
class ControlsTest : public WorldTest {
protected:
    ControlsTest() {
        system = Spawn(R"({ "components": { "PlayerInputSystem": {} } })").GetComponent<PlayerInputSystem>();
        controls = &Spawn(R"({ "template": "screens/controls" })");
        RunFrames(1);
    }

    // Paths are relative to the screen's root, named Controls. The result is dereferenced at once,
    // so the object must exist.
    SceneObject& Find(const char* path) { return *FindObject(std::string("Controls/") + path); }
    Input& input() { return Service<Input>(); }

    PlayerInputSystem* system = nullptr;
    SceneObject* controls = nullptr;
};

TEST_F(ControlsTest, EachSchemeShowsItsOwnControls) {
    SceneObject& standard = Find("StandardControls");
    SceneObject& alternative = Find("AlternativeControls");
    EXPECT_TRUE(standard.IsActiveSelf()) << "two sticks until the settings say otherwise";
    EXPECT_FALSE(alternative.IsActiveSelf());

    system->ChangeControllerType(true);
    EXPECT_FALSE(standard.IsActiveSelf());
    EXPECT_TRUE(alternative.IsActiveSelf());

    auto& ui = *controls->GetComponent<PlayerControllersUI>();
    ui.OnPlayerObjectStateChanged(false);
    EXPECT_FALSE(standard.IsActiveSelf());
    EXPECT_FALSE(alternative.IsActiveSelf());
    // Showing the controls again has to bring back the scheme chosen before, not the standard one
    // they started with.
    ui.OnPlayerObjectStateChanged(true);
    EXPECT_TRUE(alternative.IsActiveSelf());
}

TEST_F(ControlsTest, TheWalkingStickComesToTheThumbAndGoesBackWhenItLifts) {
    SceneObject& joystick = Find("StandardControls/MoveArea/Joystick");
    const auto& group = *joystick.GetComponent<Group>();
    Widget& widget = Widget::Of(joystick);
    // Taken before the touch, because the stick moves to the thumb and this place is needed to
    // check its return.
    const Vec2 resting = widget.ScreenRect().Center();

    input().OnFingerDown(1, {420, 300});
    RunFrames(1);
    // The finger climbs in steps from 300 to 380, 80 above where it landed, which is the distance
    // for a full push.
    for (const float y : {320.0f, 350.0f, 380.0f}) {
        input().OnFingerMove(1, {420, y});
        RunFrames(1);
    }
    const Vec2 walk = system->GetPlayerMovementInput();
    EXPECT_NEAR(walk.x, 0, 1e-4f);
    EXPECT_NEAR(walk.y, 1, 1e-4f) << "80 dp up is a full push";
    EXPECT_NEAR(glm::distance(widget.ScreenRect().Center(), Vec2(420, 300)), 0, 0.5f) << "under the thumb";
    EXPECT_FLOAT_EQ(group.alpha, 0.4f);
    EXPECT_EQ(system->GetPlayerRotationInput(), Vec2(0)) << "the other stick is untouched";

    input().OnFingerUp(1, {420, 380});
    RunFrames(1);
    EXPECT_EQ(system->GetPlayerMovementInput(), Vec2(0));
    EXPECT_NEAR(glm::distance(widget.ScreenRect().Center(), resting), 0, 0.5f);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_FALSE(group.interactable);
}

TEST_F(ControlsTest, HidingTheControlsLetsGoOfAHeldStick) {
    input().OnFingerDown(1, {420, 300});
    RunFrames(1);
    input().OnFingerMove(1, {420, 380});
    RunFrames(2);
    // Without a stick that is really pushed, the zeros expected below would prove nothing.
    ASSERT_GT(system->GetPlayerMovementInput().y, 0.9f);
    controls->GetComponent<BaseUIScreen>()->Hide();
    RunFrames(1);
    EXPECT_EQ(system->GetPlayerMovementInput(), Vec2(0));
    // The finger is still down from before the screen was hidden, so this would count as a drag if
    // the stick kept hold of it.
    input().OnFingerMove(1, {420, 300});
    RunFrames(1);
    EXPECT_EQ(system->GetPlayerMovementInput(), Vec2(0)) << "a hidden stick takes no drags";
    input().OnFingerUp(1, {420, 300});
    RunFrames(1);
}

TEST_F(ControlsTest, DraggingTheLookAreaLooksAndTapsStillReachTheWorld) {
    system->ChangeControllerType(true);
    RunFrames(1);
    // Everywhere on the controls, resting sticks included, a tap is no tap on the interface.
    for (const Vec2 at : {Vec2{180, 160}, Vec2{420, 300}, Vec2{1100, 160}, Vec2{900, 400}}) {
        // The pointer just moves here and presses nothing, as the check goes by its position.
        input().OnMouseMove(at);
        RunFrames(1);
        EXPECT_FALSE(Utils::IsInputOverUI()) << at.x << ", " << at.y;
    }

    input().OnFingerDown(1, {900, 300});
    RunFrames(1);
    input().OnFingerMove(1, {900, 340});
    RunFrames(1);
    // Reading uses up the drag, so both components are checked on one copy. A second call for y
    // would already return zero.
    const Vec2 look = system->GetPlayerRotationInput();
    EXPECT_NEAR(look.x, 0, 1e-4f);
    EXPECT_GT(look.y, 0) << "dragging up looks up";
    EXPECT_EQ(system->GetPlayerRotationInput(), Vec2(0)) << "used up";
    input().OnFingerUp(1, {900, 340});
    RunFrames(1);
}

}  // namespace
}  // namespace ink

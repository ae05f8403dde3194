/*
 * Feeds made-up device events into Input and checks what the game sees through polled keys, mapped
 * actions, finger notifications and the list of pointers. Events sent with the On functions become
 * visible when the next frame runs, so the tests queue events, run a frame and then read. The
 * action tests use the game's own map, in which the right stick and the WASD keys drive Move and
 * the left stick drives Rotate. Later tests cover holds, which keep input from the game, and
 * on-screen controls, which push a bound control directly.
 */
#include "engine/content/ContentValue.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/input/OnScreenControls.h"
#include "engine/input/Pointers.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

// Compares by the length of the difference, so the tolerance is a distance and not a limit per
// axis.
MATCHER_P2(IsNear, expected, tolerance, "") {
    return glm::length(arg - expected) <= tolerance;
}

/// The game's own action map, read by polling.
class InputTest : public WorldTest {
protected:
    // Sends the keys and runs one frame, since a key has no effect on the actions before that.
    // Passing false lets go of the keys instead.
    void Hold(std::initializer_list<std::string_view> keys, bool down = true) {
        for (std::string_view key : keys) input.OnKey(key, down);
        RunFrames(1);
    }

    Input& input = Service<Input>();
    // The two actions below are looked up in this map, so it must stay declared before them:
    // members are initialised in the order of declaration.
    InputActions& inputs = Load<InputActions>("input/Inputs");
    InputAction& move = inputs.Map("Player").Action("Move");
    InputAction& rotate = inputs.Map("Player").Action("Rotate");
};

TEST_F(InputTest, KeysWalkThroughTheCompositeAtFullSpeedInEveryDirection) {
    // Opposite keys cancel out, so a with d gives zero and s with a and w leaves just the a. Two
    // neighbouring directions are brought back to length 1: (1, 1) becomes (0.7071, 0.7071), so
    // walking diagonally is no faster.
    const struct {
        std::vector<std::string_view> keys;
        Vec2 move;
    } cases[] = {
        {{"w"}, {0, 1}},      {{"s"}, {0, -1}},           {{"a"}, {-1, 0}}, {{"w", "d"}, {0.7071f, 0.7071f}},
        {{"a", "d"}, {0, 0}}, {{"s", "a", "w"}, {-1, 0}}, {{"up"}, {0, 0}},  // not bound
    };
    for (const auto& each : cases) {
        for (std::string_view key : each.keys) input.OnKey(key, true);
        RunFrames(1);
        EXPECT_THAT(move.ReadVec2(), IsNear(each.move, 1e-4f)) << fmt::format("{}", fmt::join(each.keys, "+"));
        EXPECT_EQ(rotate.ReadVec2(), Vec2{0});
        // Each case must end with its keys up, or they would add to the next one.
        for (std::string_view key : each.keys) input.OnKey(key, false);
        RunFrames(1);
        EXPECT_EQ(move.ReadVec2(), Vec2{0});
    }
}

TEST_F(InputTest, SticksDriveTheirActionsPastTheDeadZoneUntilTheGamepadIsGone) {
    input.OnGamepadAxis(3, GamepadAxis::RightY, 0.1f);  // resting a little off centre
    RunFrames(1);
    EXPECT_EQ(move.ReadVec2(), Vec2{0});

    // Past the dead zone the travel is rescaled and not just cut off: a full push still reads 1,
    // but 0.525 reads 0.5.
    input.OnGamepadAxis(3, GamepadAxis::RightY, 1);
    input.OnGamepadAxis(3, GamepadAxis::LeftX, -0.525f);
    RunFrames(1);
    EXPECT_THAT(move.ReadVec2(), IsNear(Vec2{0, 1}, 1e-5f));
    EXPECT_THAT(rotate.ReadVec2(), IsNear(Vec2{-0.5f, 0}, 1e-5f));

    // Of a stick and the keys bound to one action, the stronger counts.
    input.OnGamepadAxis(3, GamepadAxis::RightY, 0.525f);
    RunFrames(1);
    EXPECT_THAT(move.ReadVec2(), IsNear(Vec2{0, 0.5f}, 1e-5f));
    // The key gives a full -1 against the stick's 0.5 and wins outright; a sum would have given
    // -0.5.
    Hold({"s"});
    EXPECT_THAT(move.ReadVec2(), IsNear(Vec2{0, -1}, 1e-5f));
    Hold({"s"}, false);
    EXPECT_THAT(move.ReadVec2(), IsNear(Vec2{0, 0.5f}, 1e-5f));
    // The key goes down again so that the removal below shows both effects: the stick's share
    // disappears while the key's remains.
    Hold({"s"});

    input.OnGamepadRemoved(3);
    RunFrames(1);
    EXPECT_THAT(move.ReadVec2(), IsNear(Vec2{0, -1}, 1e-5f));
    EXPECT_EQ(rotate.ReadVec2(), Vec2{0});
    EXPECT_EQ(input.GamepadCount(), 0);
}

TEST_F(InputTest, DisabledMapsReadZeroAndValueActionsNotifyTheirChanges) {
    Hold({"w"});
    // Disabling and enabling both take effect without a frame in between, and the key that stayed
    // down counts again as soon as the map is back.
    inputs.Map("Player").Disable();
    EXPECT_EQ(move.ReadVec2(), Vec2{0});
    inputs.Enable();
    EXPECT_EQ(move.ReadVec2(), Vec2(0, 1));
    Hold({"w"}, false);

    content.Write("input/Buttons.json", R"({
      "type": "InputActions",
      "maps": [{ "name": "Tools",
                 "actions": [{ "name": "Use", "type": "Button", "control": "Button" }],
                 "bindings": [{ "action": "Use", "path": "<Gamepad>/buttonSouth" },
                              { "action": "Use", "path": "<Mouse>/rightButton" }] }]
    })");
    InputAction& use = *Load<InputActions>("input/Buttons").FindAction("Tools/Use");
    std::vector<std::string> heard;
    use.Started.Subscribe(this, [&] { heard.push_back("started"); });
    use.Performed.Subscribe(this, [&] { heard.push_back("performed"); });
    use.Canceled.Subscribe(this, [&] { heard.push_back("canceled"); });

    // Two controls are bound to one action, and their presses overlap. The second press must not
    // start the action again, the extra frame must not repeat performed, and canceled comes once,
    // after both are up.
    input.OnMouseButton(MouseButton::Right, true, {5, 5});
    RunFrames(1);
    EXPECT_TRUE(use.IsPressed());
    input.OnGamepadButton(0, GamepadButton::South, true);
    RunFrames(2);
    input.OnMouseButton(MouseButton::Right, false, {5, 5});
    input.OnGamepadButton(0, GamepadButton::South, false);
    RunFrames(1);
    EXPECT_FALSE(use.IsPressed());
    EXPECT_THAT(heard, ElementsAre("started", "performed", "canceled"));
}

TEST_F(InputTest, BrokenBindingsNameTheFileAndWhatIsWrong) {
    const struct {
        const char* binding;
        const char* message;
    } cases[] = {
        {R"({ "action": "Go", "path": "<Keyboard>/ww" })", "\"<Keyboard>/ww\" names no control"},
        {R"({ "action": "Go", "path": "Keyboard/w" })", "names no control"},
        {R"({ "action": "Run", "path": "<Gamepad>/leftStick" })", "no action \"Run\""},
        {R"({ "action": "Go", "composite": "2DVector", "parts": { "forward": "<Keyboard>/w" } })",
         "no part \"forward\""},
        {R"({ "action": "Go", "composite": "Dial", "parts": {} })", "no composite \"Dial\""},
    };
    int file = 0;
    for (const auto& each : cases) {
        const std::string path = fmt::format("input/Broken{}", ++file);
        // In the format string the doubled braces turn into single ones, and the lone pair takes
        // the binding. Each case gets a path of its own, so the check on the message also proves
        // that the right file is named.
        content.Write(path + ".json", fmt::format(R"({{ "type": "InputActions", "maps": [{{ "name": "M",
            "actions": [{{ "name": "Go" }}], "bindings": [{}] }}] }})",
                                                  each.binding));
        try {
            Load<InputActions>(path);
            ADD_FAILURE() << each.binding << " was taken";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(path)) << each.binding;
            EXPECT_THAT(error.what(), testing::HasSubstr(each.message)) << error.what();
        }
    }
    // Asking for an unknown action or control in code throws standard exceptions, unlike a mistake
    // in a content file, which is a ContentError.
    EXPECT_THROW(inputs.Map("Player").Action("Jump"), std::out_of_range);
    EXPECT_THROW(input.ReadControl("<Gamepad>/wheel"), std::invalid_argument);
}

TEST_F(InputTest, KeysPressedAndReleasedInOneFrameShowBothForThatFrameOnly) {
    // Press and release are both kept for the frame, although the key is already up when the frame
    // reads it. Without that, a quick tap would be lost.
    input.OnKey("1", true);
    input.OnKey("1", false);
    input.OnKey("space", true);
    input.OnText("hé");
    RunFrames(1);
    EXPECT_TRUE(input.WasKeyPressed("1"));
    EXPECT_TRUE(input.WasKeyReleased("1"));
    EXPECT_FALSE(input.IsKeyHeld("1"));
    EXPECT_TRUE(input.WasKeyPressed("space"));
    EXPECT_TRUE(input.IsKeyHeld("space"));
    EXPECT_EQ(input.Text(), "hé");

    input.OnKey("space", true);  // a repeat is no new press
    RunFrames(1);
    EXPECT_FALSE(input.WasKeyPressed("1"));
    EXPECT_FALSE(input.WasKeyReleased("1"));
    EXPECT_FALSE(input.WasKeyPressed("space"));
    EXPECT_TRUE(input.IsKeyHeld("space"));
    EXPECT_EQ(input.Text(), "");

    // Letting go of everything counts as a real release: the next frame reports it for space,
    // which was still down.
    input.OnReleaseAll();
    RunFrames(1);
    EXPECT_TRUE(input.WasKeyReleased("space"));
    EXPECT_FALSE(input.IsKeyHeld("space"));
}

/// Records the finger notifications.
class FingerTest : public InputTest {
protected:
    // Writes each notification down as a letter, the finger's number and its position, in the
    // order heard, so that a test can compare the whole sequence at once.
    FingerTest() {
        input.FingerDown.Subscribe(this, [this](const Finger& f) { heard.push_back(Heard{'d', f.id, f.position}); });
        input.FingerMove.Subscribe(this, [this](const Finger& f) { heard.push_back(Heard{'m', f.id, f.position}); });
        input.FingerUp.Subscribe(this, [this](const Finger& f) { heard.push_back(Heard{'u', f.id, f.position}); });
    }

    // Lists the numbers in the order in which Pointers holds them, which the tests rely on.
    std::vector<int> PointerIds() {
        std::vector<int> ids;
        for (const PointerState& state : Service<Pointers>().All()) ids.push_back(state.id);
        return ids;
    }

    struct Heard {
        char what;
        int id;
        Vec2 position;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
};

TEST_F(FingerTest, FingersKeepTheirNumbersAndAFreedNumberWaitsForTheNextFrame) {
    // The device's own ids, such as 9001 and 42, are replaced by small numbers counted from 1 in
    // order of arrival.
    input.OnFingerDown(9001, {10, 10});
    input.OnFingerDown(42, {20, 20});
    RunFrames(1);
    input.OnFingerMove(42, {21, 20});
    input.OnFingerMove(42, {25, 22});
    input.OnFingerUp(9001, {10, 10});
    input.OnFingerDown(7, {30, 30});  // number 1 was let go in this very frame
    RunFrames(1);
    EXPECT_THAT(PointerIds(), ElementsAre(1, 2, 3));
    // A lifted finger stays in the list for the frame of its release, marked as released and no
    // longer down, so that a frame's reader can still notice it.
    const PointerState* released = Service<Pointers>().Find(1);
    ASSERT_TRUE(released);
    EXPECT_TRUE(released->released && !released->down);
    EXPECT_EQ(Service<Pointers>().Find(2)->position, Vec2(25, 22));
    EXPECT_EQ(Service<Pointers>().Find(2)->pressPosition, Vec2(20, 20));

    // Number 1 is free again by now, so the new finger takes it instead of 4. It is listed last
    // because the list follows arrival and not number.
    input.OnFingerDown(8, {40, 40});
    RunFrames(1);
    EXPECT_THAT(PointerIds(), ElementsAre(2, 3, 1));
    EXPECT_EQ(heard, (std::vector<Heard>{{'d', 1, {10, 10}},
                                         {'d', 2, {20, 20}},
                                         {'m', 2, {25, 22}},  // once a frame, at its last place
                                         {'u', 1, {10, 10}},
                                         {'d', 3, {30, 30}},
                                         {'d', 1, {40, 40}}}));
    EXPECT_EQ(input.Fingers().size(), 3u);
}

TEST_F(FingerTest, TheMouseIsFingerZeroAndATapInsideOneFrameStillShows) {
    // Moving the mouse or pressing its right button makes no finger and no pointer; only the
    // position is kept.
    input.OnMouseMove({5, 5});
    input.OnMouseButton(MouseButton::Right, true, {5, 5});
    RunFrames(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(Service<Pointers>().All().empty());
    EXPECT_EQ(input.MousePosition(), Vec2(5, 5));

    input.OnMouseButton(MouseButton::Left, true, {100, 50});
    input.OnMouseMove({110, 60});
    RunFrames(1);
    input.OnMouseMove({120, 70});
    input.OnMouseButton(MouseButton::Left, false, {120, 70});
    // The second press comes in the same frame as the release before it, yet it keeps number 0,
    // unlike touch fingers, whose freed number has to wait. The notifications tell of both presses
    // in order, while the pointer list shows just the latest.
    input.OnMouseButton(MouseButton::Left, true, {300, 300});
    input.OnMouseButton(MouseButton::Left, false, {300, 300});
    RunFrames(1);
    EXPECT_EQ(heard, (std::vector<Heard>{{'d', 0, {100, 50}},
                                         {'m', 0, {110, 60}},
                                         {'m', 0, {120, 70}},
                                         {'u', 0, {120, 70}},
                                         {'d', 0, {300, 300}},
                                         {'u', 0, {300, 300}}}));
    ASSERT_THAT(PointerIds(), ElementsAre(0));
    const PointerState& tap = Service<Pointers>().All()[0];
    EXPECT_TRUE(tap.pressed && tap.released && !tap.down);
    EXPECT_EQ(tap.pressPosition, Vec2(300, 300));

    // The tap was already over, so one more frame clears it from the list.
    RunFrames(1);
    EXPECT_TRUE(Service<Pointers>().All().empty());
}

TEST_F(FingerTest, AHoldKeepsEverythingButThePointersFromTheGameUntilItsOwnerLetsGoOrEnds) {
    // This key goes down before the hold begins and is hidden all the same: a hold covers what is
    // already down as well as what follows.
    input.OnKey("w", true);
    auto owner = std::make_unique<Trackable>();
    input.Hold(*owner);
    input.OnKey("1", true);
    input.OnText("x");
    input.OnFingerDown(3, {10, 10});
    RunFrames(1);
    EXPECT_FALSE(input.IsKeyHeld("w") || input.WasKeyPressed("1"));
    EXPECT_EQ(move.ReadVec2(), Vec2(0));
    EXPECT_EQ(input.Text(), "");
    EXPECT_TRUE(input.Fingers().empty());
    EXPECT_TRUE(heard.empty());
    EXPECT_THAT(PointerIds(), ElementsAre(1));  // the holder's own screen still sees it

    // A finger that was put down during the hold is not reported when it lifts either, so the game
    // never hears an up without its down.
    input.OnFingerUp(3, {10, 10});
    RunFrames(1);
    EXPECT_TRUE(heard.empty());
    // The end of the owner ends the hold, with no call to Release. The w key was followed
    // underneath all along, so it reads as held again without a new press.
    owner.reset();
    RunFrames(1);
    EXPECT_FALSE(input.IsHeld());
    EXPECT_TRUE(input.IsKeyHeld("w"));
    EXPECT_EQ(move.ReadVec2(), Vec2(0, 1));

    Trackable again;
    input.Hold(again);
    // The hold is given up before the finger lands, so the finger reaches the game as usual.
    input.Release(again);
    input.OnFingerDown(3, {10, 10});
    RunFrames(1);
    EXPECT_EQ(heard, (std::vector<Heard>{{'d', 1, {10, 10}}}));
}

TEST_F(InputTest, AKeyThatEndsAHoldIsTheHoldersAloneAndTheNextPressIsTheGames) {
    Trackable card, other;
    input.Hold(card);
    input.Hold(other);
    input.OnKey("enter", true);
    RunFrames(1);
    // Each holder counts separately, and input stays held until the last one has let go.
    input.Release(other);  // still held by the card
    {
        // While this object lives, reads see through the hold, which is how a holder gets at the
        // keys that the game may not see. The braces end it before the card lets go.
        const Input::Unheld unheld(input);
        ASSERT_TRUE(input.WasKeyPressed("enter"));  // the card reads it and lets go
    }
    // The press belongs to the frame in which input was still held, so it stays hidden after the
    // release. Otherwise the enter that closes a card would also act in the game behind it. That
    // the key is down is no secret any more, but a new press is needed to count as one.
    input.Release(card);
    EXPECT_FALSE(input.IsHeld());
    EXPECT_FALSE(input.WasKeyPressed("enter"));
    EXPECT_TRUE(input.IsKeyHeld("enter"));

    input.OnKey("enter", false);
    RunFrames(1);
    input.OnKey("enter", true);
    RunFrames(1);
    EXPECT_TRUE(input.WasKeyPressed("enter"));
}

TEST_F(InputTest, AnOnScreenStickPushesTheBoundControlAndCentresWhenLetGo) {
    // The knob starts off centre at height 5, which shows that the stick moves it relative to its
    // own resting place.
    SceneObject& stick = Spawn(R"({ "name": "Look", "components": {
        "OnScreenStick": { "controlPath": "<Gamepad>/leftStick", "range": 80, "knob": "Knob" } },
        "children": [{ "name": "Knob", "position": [0, 5, 0] }] })");
    OnScreenStick& control = *stick.GetComponent<OnScreenStick>();
    Transform& knob = FindObject("Look/Knob")->transform();

    ASSERT_EQ(world->ScreenSize(), IVec2(1280, 720));  // where a dp is a pixel
    const Vec2 press{200, 100};
    control.OnPointerDown({.position = press, .pressPosition = press});
    // The push is the distance from the press divided by the range: 40 of 80 gives 0.5, and the
    // knob moves by the same 40. Its value arrives as it is, without the rescaling that a real
    // stick gets, and without waiting for a frame.
    control.OnDrag({.position = press + Vec2{40, 0}, .pressPosition = press, .dragging = true});
    EXPECT_THAT(rotate.ReadVec2(), IsNear(Vec2{0.5f, 0}, 1e-5f));
    EXPECT_EQ(input.ReadControl("<Gamepad>/leftStick"), Vec2(0.5f, 0));
    EXPECT_EQ(knob.LocalPosition(), Vec3(40, 5, 0));

    // Dragging 400 with a range of 80 would give 5, but the push is limited to length 1.
    control.OnDrag({.position = press + Vec2{0, -400}, .pressPosition = press, .dragging = true});
    EXPECT_THAT(rotate.ReadVec2(), IsNear(Vec2{0, -1}, 1e-5f));
    EXPECT_EQ(move.ReadVec2(), Vec2{0});

    control.OnPointerUp({.position = press, .pressPosition = press});
    EXPECT_EQ(rotate.ReadVec2(), Vec2{0});
    EXPECT_EQ(knob.LocalPosition(), Vec3(0, 5, 0));

    // The stick is switched off at full push with no pointer up, and it has to centre itself, or
    // the game would go on turning.
    control.OnDrag({.position = press + Vec2{80, 0}, .pressPosition = press, .dragging = true});
    stick.SetActive(false);
    EXPECT_EQ(rotate.ReadVec2(), Vec2{0});

    LogCapture capture;
    // An unknown control path is refused when the object is made, not when the button is first
    // pressed.
    EXPECT_THROW(Spawn(R"({ "components": { "OnScreenButton": { "controlPath": "<Gamepad>/trigger" } } })"),
                 ContentError);
}

}  // namespace
}  // namespace ink

/*
 * Follows player input from keys, sticks and drags to the walk and look vectors of
 * PlayerInputSystem, and covers the parts along the way: the look area, the action wrapper with
 * its receivers, and the drag area that drives a stick. Input is written to the Input service and
 * picked up when a frame runs, whereas look drags are raised directly as events. Look drags are
 * used up by the first read, so the order of reads matters in these tests.
 */
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/ui/PointerEvents.h"
#include "game/player/ControllerRotationAreaUI.h"
#include "game/player/Inputs.h"
#include "game/player/OnScreenDragArea.h"
#include "game/player/PlayerInputSystem.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

constexpr const char* lookStick = "<Gamepad>/leftStick";

class PlayerInputTest : public WorldTest {
protected:
    PlayerInputTest() {
        system = Spawn(R"({ "components": { "PlayerInputSystem": {} } })").GetComponent<PlayerInputSystem>();
        RunFrames(1);  // it starts listening to the look area
    }

    Input& input() { return Service<Input>(); }

    PlayerInputSystem* system = nullptr;
};

TEST_F(PlayerInputTest, TwoKeysWalkDiagonallyAtFullSpeedAndTheGamepadSticksAreSwapped) {
    input().OnKey("w", true);
    input().OnKey("d", true);
    RunFrames(1);
    const Vec2 walk = system->GetPlayerMovementInput();
    // Both keys together give (1, 1), which is brought to length 1: 1 / sqrt(2) = 0.7071 on each
    // axis.
    EXPECT_NEAR(walk.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(walk.y, 0.7071f, 1e-3f);

    // The keys are let go first, so that the sticks alone account for the next values.
    input().OnKey("w", false);
    input().OnKey("d", false);
    input().WriteControl("<Gamepad>/rightStick", {0, -1});
    input().WriteControl(lookStick, {0.25f, 0});
    RunFrames(1);
    EXPECT_EQ(system->GetPlayerMovementInput(), Vec2(0, -1)) << "the right stick walks";
    EXPECT_EQ(system->GetPlayerRotationInput(), Vec2(0.25f, 0)) << "the left stick looks";

    // The right stick is still held at (0, -1), so the zero comes from switching the handling off
    // and not from missing input.
    system->HandleInputs(false);
    EXPECT_EQ(system->GetPlayerMovementInput(), Vec2(0));
}

TEST_F(PlayerInputTest, LookComesFromTheStickOrFromAWaitingDragByScheme) {
    struct Case {
        const char* name;
        bool alternative;
        std::vector<Vec2> drags;  // as the look area raises them, before the reads
        float sensitivity;
        Vec2 first, second;  // two reads in a row
    };
    const Vec2 stick{0.5f, 0};
    // A drag moves the waiting value half way towards itself, and the result is scaled by 1.3 and
    // the sensitivity. One drag of 10 gives 5 * 1.3 = 6.5, or 13 at sensitivity 2. Two drags go
    // from (0, 0) to (5, 0) to (7.5, 10), which gives (9.75, 13).
    const Case cases[] = {
        {"standard, no drag: the stick", false, {}, 1, stick, stick},
        {"standard: a drag wins for one read", false, {{10, 0}}, 1, {6.5f, 0}, stick},
        {"alternative, no drag: nothing, whatever the stick", true, {}, 1, Vec2{0}, Vec2{0}},
        {"alternative: the drag, once", true, {{10, 0}}, 1, {6.5f, 0}, Vec2{0}},
        {"two drags: each goes half way", true, {{10, 0}, {10, 20}}, 1, {9.75f, 13}, Vec2{0}},
        {"the sensitivity scales drags", true, {{10, 0}}, 2, {13, 0}, Vec2{0}},
    };
    // Written once and held through all the cases, so the stick is there to be read, or to be
    // ignored, in both schemes.
    input().WriteControl(lookStick, stick);
    RunFrames(1);
    for (const Case& test : cases) {
        system->ChangeControllerType(test.alternative);
        system->ChangeRotationSensitivity(test.sensitivity);
        // No frame runs between the drags and the reads, so the drags of a case pile up into one
        // waiting value.
        for (const Vec2 drag : test.drags) ControllerRotationAreaUI::e_OnPlayerRotationControllerDrag.Raise(drag);
        const Vec2 first = system->GetPlayerRotationInput();
        const Vec2 second = system->GetPlayerRotationInput();
        EXPECT_NEAR(first.x, test.first.x, 1e-4f) << test.name;
        EXPECT_NEAR(first.y, test.first.y, 1e-4f) << test.name;
        EXPECT_EQ(second, test.second) << test.name;
    }
    // The last case left the sensitivity at 2, and this is the value that belongs to it.
    EXPECT_FLOAT_EQ(system->RotationInputSensitivity(), 240);
}

TEST_F(PlayerInputTest, ChangingTheSchemeTellsTheControls) {
    std::vector<bool> heard;
    PlayerInputSystem::e_OnControllerTypeChanged.Subscribe(this,
                                                           [&](bool alternative) { heard.push_back(alternative); });
    system->ChangeControllerType(true);
    system->ChangeControllerType(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(system->IsAlternativeRotationControllerEnabled());
}

TEST_F(PlayerInputTest, TheLookAreaScalesDragsToTheScreensHeight) {
    struct Case {
        int height;
        float multiplier;
        Vec2 delta;
        Vec2 raised;
    };
    // The raised value is delta / height * 300 * multiplier, for x as well as y. So 36 pixels at
    // height 720 and multiplier 2 give 30, and 4.8 pixels at the fallback height of 480 give 3.
    const Case cases[] = {
        {720, 1, {0, 720}, {0, 300}},  // the whole height gives ScaleFactor
        {720, 2, {36, 0}, {30, 0}},
        {0, 1, {48, 0}, {30, 0}},  // a screen without a height counts as 480 pixels
        {-5, 1, {0, 4.8f}, {0, 3}},
    };
    for (const Case& test : cases) {
        world->SetScreenSize({1280, test.height});
        auto& area = *Spawn(R"({ "components": { "ControllerRotationAreaUI": { "multiplier": )" +
                            std::to_string(test.multiplier) + "} } }")
                          .GetComponent<ControllerRotationAreaUI>();
        RunFrames(1);
        // None of the expected values is negative, so an event that is not raised leaves -1 and
        // fails the check.
        Vec2 raised{-1};
        ControllerRotationAreaUI::e_OnPlayerRotationControllerDrag.Subscribe(this, [&](Vec2 value) { raised = value; });
        area.OnDrag(PointerEvent{.delta = test.delta});
        EXPECT_NEAR(raised.x, test.raised.x, 1e-4f) << test.height;
        EXPECT_NEAR(raised.y, test.raised.y, 1e-4f) << test.height;
        // The event is static and outlives this pass, while the handler refers to a local
        // variable, so it has to be taken off here.
        ControllerRotationAreaUI::e_OnPlayerRotationControllerDrag.Unsubscribe(this);
    }
}

// Keeps the values of moves, because their order and content are checked, but merely counts
// rotations.
class RecordingReceiver final : public IPlayerActions {
public:
    void OnMove(const InputAction& context) override { moves.push_back(context.ReadVec2()); }
    void OnRotate(const InputAction&) override { ++rotations; }

    std::vector<Vec2> moves;
    int rotations = 0;
};

TEST_F(PlayerInputTest, ReceiversHearEachChangeOnceUntilRemoved) {
    Inputs inputs;
    // The wrapper is given plain pointers to these locals. They go out of scope before it does,
    // but by then SetCallbacks has dropped the first and RemoveCallbacks the second.
    RecordingReceiver first, second;
    inputs.Player().AddCallbacks(&first);
    // Added twice, a receiver must still be called once per change, or the list of moves below
    // would have doubled entries. The null pointer after it must be ignored.
    inputs.Player().AddCallbacks(&first);  // known already
    inputs.Player().AddCallbacks(nullptr);
    input().OnKey("w", true);
    RunFrames(1);
    input().OnKey("w", false);
    RunFrames(1);
    EXPECT_EQ(first.moves, (std::vector<Vec2>{{0, 1}, {0, 0}})) << "the change and the return to rest, once each";

    inputs.Player().SetCallbacks(&second);
    input().WriteControl(lookStick, {1, 0});
    RunFrames(1);
    EXPECT_EQ(first.rotations, 0) << "SetCallbacks forgot the first";
    EXPECT_EQ(second.rotations, 1);

    inputs.Player().RemoveCallbacks(&second);
    // The stick's return to rest is a change that a receiver still registered would hear, so the
    // count staying at 1 proves the removal.
    input().WriteControl(lookStick, {0, 0});
    RunFrames(1);
    EXPECT_EQ(second.rotations, 1);

    EXPECT_TRUE(inputs.Contains(inputs.Player().Move()));
    // The system's Move action does the same job but belongs to another wrapper, so membership
    // goes by the action object and not by its name.
    EXPECT_FALSE(inputs.Contains(system->Inputs().Player().Move())) << "each wrapper has actions of its own";
    EXPECT_EQ(inputs.FindAction("867e7247-2381-45e1-83f0-109781c90db9"), &inputs.Player().Rotate());
    EXPECT_THROW(inputs.FindAction("Jump", true), std::out_of_range);
    InputAction* bound = nullptr;
    // The search returns the binding's index, or -1 when nothing matches, and hands back the
    // owning action through the second argument.
    EXPECT_EQ(inputs.FindBinding("<Keyboard>/w", bound), -1) << "a part of a composite is no binding of its own";
    EXPECT_EQ(inputs.FindBinding("WASD", bound), 1);
    EXPECT_EQ(bound, &inputs.Player().Move());
}

TEST_F(PlayerInputTest, AStartAreaIsHalfTheScreenWithoutItsMiddle) {
    struct Case {
        OnScreenAllowedArea area;
        float x;
        bool inside;
    };
    // The screen is 1280 wide, so its middle is 640, and that column belongs to neither side. The
    // last row casts a number that names no area: it must allow nothing, even at x = 100 in the
    // left half.
    const Case cases[] = {
        {OnScreenAllowedArea::WholeScreen, 640, true},  {OnScreenAllowedArea::LeftSide, 639.9f, true},
        {OnScreenAllowedArea::LeftSide, 640, false},    {OnScreenAllowedArea::RightSide, 640, false},
        {OnScreenAllowedArea::RightSide, 640.1f, true}, {static_cast<OnScreenAllowedArea>(7), 100, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(OnScreenAllowedAreaUtility::IsScreenPointInAllowedArea(test.area, {test.x, 300}), test.inside)
            << static_cast<int>(test.area) << " at " << test.x;
    }
}

TEST_F(PlayerInputTest, ADragAreaFollowsOneFingerAndRestsWhenItHoldsStillOrLifts) {
    const auto& area = *Spawn(R"({ "components": { "OnScreenDragArea": {
        "controlPath": "<Gamepad>/leftStick", "_startDragAllowedArea": "LeftSide", "_inputScale": [0.5, 2] } } })")
                            .GetComponent<OnScreenDragArea>();
    RunFrames(1);
    // Reads the control that the area writes to, so the checks see what the rest of the game would
    // get from the stick.
    const auto look = [&] { return input().ReadControl(lookStick); };

    input().OnFingerDown(1, {640, 300});  // on the middle: neither side
    RunFrames(1);
    // This takes the finger into the left half, but where it went down decides, so it is still not
    // followed.
    input().OnFingerMove(1, {600, 300});
    RunFrames(1);
    EXPECT_FALSE(area.IsTracking());
    EXPECT_EQ(look(), Vec2(0));
    input().OnFingerUp(1, {600, 300});

    input().OnFingerDown(2, {300, 300});
    RunFrames(1);
    input().OnFingerMove(2, {310, 305});
    RunFrames(1);
    // From (300, 300) to (310, 305) is a movement of (10, 5); times (0.5, 2) that makes (5, 10).
    // InputValue keeps the movement before scaling.
    EXPECT_EQ(look(), Vec2(5, 10)) << "the movement in pixels, scaled per axis";
    EXPECT_EQ(area.InputValue(), Vec2(10, 5));

    input().OnFingerDown(3, {100, 100});  // a second finger changes nothing
    RunFrames(1);
    EXPECT_EQ(look(), Vec2(0)) << "held still for a frame: back to rest";
    // The extra finger moves and lifts while finger 2 rests. Neither may show on the stick, nor
    // end the drag that is being followed.
    input().OnFingerMove(3, {150, 100});
    RunFrames(1);
    input().OnFingerUp(3, {150, 100});
    RunFrames(1);
    EXPECT_EQ(look(), Vec2(0));

    input().OnFingerMove(2, {300, 300});
    RunFrames(1);
    // Finger 2 is still the one followed: back from (310, 305) to (300, 300) is (-10, -5), scaled
    // to (-5, -10).
    EXPECT_EQ(look(), Vec2(-5, -10));
    input().OnFingerUp(2, {300, 300});
    RunFrames(1);
    EXPECT_EQ(look(), Vec2(0));
    EXPECT_FALSE(area.IsTracking());
}

}  // namespace
}  // namespace ink

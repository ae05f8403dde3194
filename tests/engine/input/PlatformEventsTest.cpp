/*
 * Sends made-up device events through the platform's queue and checks how they reach Input, the
 * pointers, the screen size, the focus and the request to quit. An event takes two steps: pumping
 * hands it from the queue to the world, and the next frame makes it visible to readers. Loss of
 * focus pauses the world, and with it the input, so releases show up after the focus has returned.
 * Closing and the end signals take the focus away first and ask to quit afterwards.
 */
#include <csignal>

#include "engine/audio/Audio.h"
#include "engine/content/Registry.h"
#include "engine/input/Input.h"
#include "engine/input/Pointers.h"
#include "engine/platform/DeviceEvents.h"
#include "engine/platform/Events.h"
#include "engine/scene/Component.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// Made-up device events through the platform's queue and the real pump.
class PlatformEventsTest : public WorldTest {
protected:
    // The order matters: the frame has to come after the pump, or the tests would read the state
    // from before the events.
    void Pump() {
        events.Pump();
        RunFrames(1);
    }

    PlatformEvents events;
    Input& input = Service<Input>();
};

// Used for finger and stick values, which are compared loosely, whereas mouse positions have to
// match exactly.
MATCHER_P(IsNear, expected, "") {
    return glm::length(arg - expected) <= 0.01f;
}

TEST_F(PlatformEventsTest, DevicesArriveWithTheirScreenPositionsInPixelsFromTheBottomLeft) {
    DeviceEvents::KeyDown("w");
    DeviceEvents::Text("ö");
    DeviceEvents::MouseButton(MouseButton::Left, true, {100, 200});
    DeviceEvents::FingerDown(77, {640, 180});
    DeviceEvents::GamepadAxis(2, GamepadAxis::LeftY, 1);
    DeviceEvents::GamepadButton(2, GamepadButton::North, true);
    Pump();
    EXPECT_TRUE(input.WasKeyPressed("w"));
    EXPECT_EQ(input.Text(), "ö");
    // The left mouse button counts as pointer 0 and the touch, whose device id is 77, becomes
    // pointer 1.
    ASSERT_EQ(Service<Pointers>().All().size(), 2u);
    EXPECT_EQ(Service<Pointers>().Find(0)->position, Vec2(100, 200));
    EXPECT_THAT(Service<Pointers>().Find(1)->position, IsNear(Vec2(640, 180)));
    EXPECT_THAT(input.ReadControl("<Gamepad>/leftStick"), IsNear(Vec2(0, 1)));
    EXPECT_EQ(input.ReadControl("<Gamepad>/buttonNorth"), Vec2(1, 0));

    DeviceEvents::KeyUp("w");
    DeviceEvents::MouseMove({150, 250});
    DeviceEvents::MouseButton(MouseButton::Left, false, {150, 250});
    DeviceEvents::FingerMove(77, {10, 700});
    DeviceEvents::FingerUp(77, {10, 700});
    // Unplugging must also centre the stick, which was last pushed fully up and never sent back.
    DeviceEvents::DisconnectGamepad(2);
    Pump();
    EXPECT_TRUE(input.WasKeyReleased("w"));
    EXPECT_EQ(Service<Pointers>().Find(0)->position, Vec2(150, 250));
    EXPECT_THAT(Service<Pointers>().Find(1)->position, IsNear(Vec2(10, 700)));
    EXPECT_TRUE(Service<Pointers>().Find(1)->released);
    EXPECT_EQ(input.ReadControl("<Gamepad>/leftStick"), Vec2(0));

    // Key names are case-sensitive, and a wrong one throws at the call itself, before anything is
    // pumped.
    EXPECT_THROW(DeviceEvents::KeyDown("W"), std::invalid_argument);
}

TEST_F(PlatformEventsTest, AGamepadIsOpenedWhenPluggedInAndForgottenWhenUnplugged) {
    // The number returned here names the gamepad in the later events. Input counts it after the
    // pump, before any button or stick has been touched.
    const int gamepad = DeviceEvents::ConnectGamepad();
    Pump();
    EXPECT_EQ(input.GamepadCount(), 1);
    DeviceEvents::GamepadAxis(gamepad, GamepadAxis::RightX, -1);
    DeviceEvents::GamepadButton(gamepad, GamepadButton::East, true);
    Pump();
    EXPECT_THAT(input.ReadControl("<Gamepad>/rightStick"), IsNear(Vec2(-1, 0)));
    EXPECT_EQ(input.ReadControl("<Gamepad>/buttonEast"), Vec2(1, 0));

    DeviceEvents::DisconnectGamepad(gamepad);
    Pump();
    EXPECT_EQ(input.GamepadCount(), 0);
    EXPECT_EQ(input.ReadControl("<Gamepad>/rightStick"), Vec2(0));
}

TEST_F(PlatformEventsTest, AResizeReachesTheWorldAndFingersScaleWithIt) {
    int resized = 0;
    world->ScreenResized.Subscribe(this, [&] { ++resized; });
    // The new size is pumped before the finger lands, so the touch is placed on the 800 by 600
    // screen and must come out at the same pixels.
    DeviceEvents::Resized({800, 600});
    Pump();
    DeviceEvents::FingerDown(1, {400, 150});
    Pump();
    EXPECT_EQ(world->ScreenSize(), IVec2(800, 600));
    EXPECT_EQ(resized, 1);
    EXPECT_THAT(Service<Pointers>().Find(1)->position, IsNear(Vec2(400, 150)));
}

TEST_F(PlatformEventsTest, LosingTheFocusPausesTheWorldAndItsSoundAndLetsGoOfWhatWasHeld) {
    const Audio& audio = world->Install(Audio::Loopback());
    DeviceEvents::KeyDown("d");
    DeviceEvents::FingerDown(3, {50, 50});
    Pump();
    // No key up or finger up is sent, since a window without focus may not get them. Whatever was
    // down has to be let go by the loss of focus itself.
    DeviceEvents::FocusLost();
    Pump();
    EXPECT_FALSE(world->IsFocused());
    EXPECT_TRUE(audio.IsPaused());
    EXPECT_TRUE(input.IsKeyHeld("d"));  // the world stands still, and so does its input

    DeviceEvents::FocusGained();
    Pump();
    EXPECT_TRUE(world->IsFocused());
    EXPECT_FALSE(audio.IsPaused());
    // The release shows in the first frame after the focus is back, so the game can react to it
    // like an ordinary one.
    EXPECT_TRUE(input.WasKeyReleased("d"));
    EXPECT_FALSE(input.IsKeyHeld("d"));
    EXPECT_TRUE(input.Fingers().empty());
    EXPECT_FALSE(events.QuitRequested());
}

/// Tells what the focus did, and whether the game had been asked to quit at that moment.
class FocusWatch final : public Component {
public:
    // Has to be set before the focus first changes, because calling an empty std::function throws.
    std::function<void(bool)> changed;

private:
    void OnFocusChanged(bool focused) override { changed(focused); }
};
// Registering the type lets Spawn create it by name from the JSON below.
INK_REGISTER(FocusWatch);

TEST_F(PlatformEventsTest, ClosingAndTheEndSignalsTakeTheFocusAwayBeforeAskingToQuit) {
    const struct {
        const char* name;
        std::function<void()> request;
    } cases[] = {
        {"close", [] { DeviceEvents::Close(); }},
        {"SIGTERM", [] { std::raise(SIGTERM); }},
        {"SIGINT", [] { std::raise(SIGINT); }},
    };
    for (const auto& each : cases) {
        // A case leaves the world without focus and its pump asked to quit, so the next one needs
        // a new world and a pump of its own.
        Reboot();
        PlatformEvents pump;
        std::vector<std::string> heard;
        // The watcher asks the pump from inside the focus change, in the middle of Pump. Hearing
        // false there and true afterwards proves the order, which gives components a chance to act
        // before the game is told to end.
        Spawn(R"({ "components": { "FocusWatch": {} } })").GetComponent<FocusWatch>()->changed = [&](bool focused) {
            heard.push_back(fmt::format("focused {}, quit asked {}", focused, pump.QuitRequested()));
        };
        // std::raise returns only after the signal's handler has run, so the request is already
        // waiting when the pump looks for it.
        each.request();
        pump.Pump();
        EXPECT_TRUE(pump.QuitRequested()) << each.name;
        EXPECT_FALSE(world->IsFocused()) << each.name;
        EXPECT_THAT(heard, testing::ElementsAre("focused false, quit asked false")) << each.name;
    }
}

}  // namespace
}  // namespace ink

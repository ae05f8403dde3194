#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/World.h"

namespace ink {

class InputActionMap;

/// One finger on the screen. The mouse's left button counts as finger 0, so that code written for touch works with
/// the mouse on a desktop. Positions are pixels from the bottom left of the screen.
struct Finger {
    int id = 0;  // the mouse is 0; fingers count from 1, and an id is free again once its finger is up
    Vec2 position{0};
    Vec2 pressPosition{0};
};

enum class MouseButton { Left, Right, Middle };

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

enum class GamepadButton {
    South,
    East,
    West,
    North,
    Select,
    Start,
    LeftStickPress,
    RightStickPress,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

/// The state of every input device in this frame: `Service<Input>()`.
///
/// The platform hands it raw events between frames; at the start of a frame it takes them all in order, so a key
/// pressed and released inside one frame shows as both pressed and released. It then fills `Service<Pointers>()`,
/// raises the finger notifications and the enabled actions' notifications.
///
/// A control path names one control of a kind of device: "<Keyboard>/w", "<Mouse>/leftButton",
/// "<Gamepad>/leftStick", "<Gamepad>/buttonSouth". Every control reads as a two-axis value: a button or a key is
/// (1, 0) while down, a trigger gives x. Every gamepad drives the "<Gamepad>" controls, and so do the on-screen
/// controls, which write their value into a control path; the strongest of them wins.
class Input final : public System {
public:
    Input();
    ~Input() override;

    // Keys by name: "a".."z", "0".."9", "space", "enter", "escape", "leftShift", "up", "f1", "numpad1"; see KeyNames.

    bool IsKeyHeld(std::string_view key) const;
    /// It went down in this frame.
    bool WasKeyPressed(std::string_view key) const;
    /// It went up in this frame.
    bool WasKeyReleased(std::string_view key) const;
    /// The text typed in this frame, UTF-8.
    const std::string& Text() const { return IsHeld() ? nothing : text; }

    /// Pixels, y up; also while no button is held.
    Vec2 MousePosition() const { return mousePosition; }
    bool IsMouseHeld(MouseButton button) const { return !IsHeld() && mouseHeld[static_cast<int>(button)]; }
    /// Wheel steps in this frame; y is positive away from the user.
    Vec2 MouseScroll() const { return IsHeld() ? Vec2{0} : scroll; }

    /// The fingers on the screen, the mouse included while its left button is held.
    std::span<const Finger> Fingers() const { return IsHeld() ? std::span<const Finger>{} : fingers; }
    Event<const Finger&> FingerDown;
    /// At most once a frame for each finger that moved, with its last position.
    Event<const Finger&> FingerMove;
    Event<const Finger&> FingerUp;

    /// The gamepads connected, and any that sent an event without being announced.
    int GamepadCount() const { return static_cast<int>(gamepads.size()); }

    /// The present value of a control; zero for one that is not there. Throws std::invalid_argument for a path that
    /// names no control.
    Vec2 ReadControl(std::string_view path) const;
    /// Sets the value that an on-screen control gives a control path until it writes another. Throws
    /// std::invalid_argument for a path that names no control.
    void WriteControl(std::string_view path, Vec2 value);
    static bool IsControl(std::string_view path);
    /// Every key name, for menus and messages.
    static std::span<const std::string_view> KeyNames();

    // The raw events, for the platform and for tests. They take effect at the start of the next frame.

    void OnKey(std::string_view key, bool down);
    void OnText(std::string_view typed);
    void OnMouseMove(Vec2 pixels);
    void OnMouseButton(MouseButton button, bool down, Vec2 pixels);
    void OnMouseWheel(Vec2 steps);
    /// `finger` is the platform's own number for the finger.
    void OnFingerDown(int64_t finger, Vec2 pixels);
    void OnFingerMove(int64_t finger, Vec2 pixels);
    void OnFingerUp(int64_t finger, Vec2 pixels);
    /// `value` is -1..1 with y up for a stick, 0..1 for a trigger.
    void OnGamepadAxis(int gamepad, GamepadAxis axis, float value);
    void OnGamepadButton(int gamepad, GamepadButton button, bool down);
    void OnGamepadAdded(int gamepad);
    void OnGamepadRemoved(int gamepad);
    /// Lets go of every key, button and finger, as when the window loses the focus and misses their release.
    void OnReleaseAll();

    /// While an owner holds the input, the world and the interface below get none of it: keys read as up, controls
    /// and actions as zero, the finger notifications and the wheel are still, and the text is empty. The pointers
    /// still reach `Service<Pointers>()`, so that the holder's own topmost screen can take them. A hold ends with
    /// Release or with its owner; the keys that went down in the frame of the last Release stay the holder's.
    void Hold(const Trackable& owner);
    void Release(const Trackable& owner);
    bool IsHeld() const;
    /// While one lives, every query reads the devices as if nothing held them: for the holder's own keys.
    class Unheld {
    public:
        explicit Unheld(Input& input) : input(input), before(std::exchange(input.bypassHold, true)) {}
        ~Unheld() { input.bypassHold = before; }
        Unheld(const Unheld&) = delete;
        Unheld& operator=(const Unheld&) = delete;

    private:
        Input& input;
        bool before;
    };

    void Step() override;

private:
    friend class InputActionMap;

    void Enable(InputActionMap& map);
    void Disable(InputActionMap& map);

    struct Gamepad {
        std::array<float, 6> axes{};
        std::array<bool, 14> buttons{};
    };
    struct Raw {
        enum Kind {
            Key,
            Text,
            MouseMove,
            MouseButton,
            Wheel,
            FingerDown,
            FingerMove,
            FingerUp,
            Axis,
            Button,
            Added,
            Removed
        };
        Kind kind;
        std::string name;  // key or text
        int64_t device = 0;
        int control = 0;
        bool down = false;
        Vec2 value{0};
    };
    struct Pointer {
        int64_t device;  // -1 for the mouse
        Finger finger;
        bool moved = false;
    };
    struct KeyState {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };

    void Queue(Raw event) { pending.push_back(std::move(event)); }
    void Apply(const Raw& event);
    void PointerDown(int64_t device, Vec2 pixels);
    void PointerMove(int64_t device, Vec2 pixels);
    void PointerUp(int64_t device, Vec2 pixels);
    Pointer* FindPointer(int64_t device);
    void RaiseMoves();
    Vec2 ReadGamepad(std::string_view control) const;

    std::vector<Raw> pending;
    std::map<std::string, KeyState, std::less<>> keys;
    std::string text;
    inline static const std::string nothing;
    Vec2 mousePosition{0};
    std::array<bool, 3> mouseHeld{};
    Vec2 scroll{0};
    std::map<int, Gamepad> gamepads;
    std::map<std::string, Vec2, std::less<>> written;
    std::vector<Pointer> pointers;  // down, in order of touching
    std::vector<Finger> fingers;
    struct EnabledMap {
        Lifetime asset;
        InputActionMap* map;
    };
    std::vector<EnabledMap> enabledMaps;
    std::vector<Lifetime> holders;
    bool bypassHold = false;
};

}  // namespace ink

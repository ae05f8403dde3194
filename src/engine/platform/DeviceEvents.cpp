/*
 * Builds SDL events from game-side values and queues them, undoing in advance the conversions that
 * PlatformEvents::Pump applies. Positions are flipped and scaled into SDL's units, key names
 * become scancodes, and stick y is negated, so the pump's own conversion brings the original value
 * back, up to rounding. Events built here leave through Push, which checks that SDL's event system
 * runs. Gamepads have two routes: one made by ConnectGamepad is a virtual SDL device whose state
 * is changed, while for another number the event is queued directly.
 */
#include "engine/platform/DeviceEvents.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/platform/Events.h"

namespace ink::DeviceEvents {
namespace {

// Made-up fingers come from a touch screen of their own, and made-up gamepads need no device behind them.
constexpr SDL_TouchID madeUpTouch = 0x1a1e;

// Takes the event by value, so the caller's copy keeps its own timestamp. SDL_PushEvent gives 0
// when an event filter drops the event; only a negative result, such as a full queue, throws.
void Push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    if (!SDL_WasInit(SDL_INIT_EVENTS)) throw std::logic_error("device events need a running PlatformEvents");
    if (SDL_PushEvent(&event) < 0) throw std::runtime_error(std::string("an event was not taken: ") + SDL_GetError());
}

void Key(std::string_view key, bool down) {
    const int code = platform::KeyCode(key);
    // An unknown name throws before anything is queued, so a misspelt key cannot pass as a press
    // that did nothing.
    if (code < 0) throw std::invalid_argument(fmt::format("no key is called \"{}\"", key));
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(code);
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    Push(event);
}

void Finger(Uint32 type, int finger, Vec2 pixels) {
    const Vec2 screen{World::Current().ScreenSize()};
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = madeUpTouch;
    event.tfinger.fingerId = finger;
    // SDL gives finger positions as fractions of the window with y down. On an 800x600 screen,
    // pixel (200, 150) becomes (0.25, 0.75), and the pump turns that back into (200, 150).
    event.tfinger.x = pixels.x / screen.x;
    event.tfinger.y = 1 - pixels.y / screen.y;
    event.tfinger.pressure = type == SDL_FINGERUP ? 0 : 1;
    Push(event);
}

/// The made-up gamepad of that number, or null.
SDL_Joystick* MadeUpGamepad(int gamepad) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Both tests matter: a real gamepad can have the number too, and its state must not be set
        // as a virtual one's. SDL_JoystickFromInstanceID finds only opened joysticks, which is why
        // ConnectGamepad keeps its handle open.
        if (SDL_JoystickGetDeviceInstanceID(i) == gamepad && SDL_JoystickIsVirtual(i)) {
            return SDL_JoystickFromInstanceID(gamepad);
        }
    }
    return nullptr;
}

// Leaves windowID at 0, which no SDL window has. The pump relies on that to read a resize's data
// as pixels instead of asking the real window.
void Window(SDL_WindowEventID id, IVec2 data = IVec2{0}) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    event.window.data1 = data.x;
    event.window.data2 = data.y;
    Push(event);
}

}  // namespace

void KeyDown(std::string_view key) {
    Key(key, true);
}

void KeyUp(std::string_view key) {
    Key(key, false);
}

void Text(std::string_view typed) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The limit counts bytes, not characters, and `>=` keeps one byte free: the zeroed event then
    // supplies the terminating null that the pump's reader needs.
    if (typed.size() >= sizeof(event.text.text)) throw std::invalid_argument("the text is too long for one event");
    typed.copy(event.text.text, typed.size());
    Push(event);
}

void MouseMove(Vec2 pixels) {
    const Vec2 points = platform::PixelsToPoints(pixels);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // Mouse events carry whole points, so on a dense screen a pixel may not survive exactly. At
    // two pixels per point, x = 301 gives 150.5, rounds to 151 and comes back as 302.
    event.motion.x = static_cast<Sint32>(std::lround(points.x));
    event.motion.y = static_cast<Sint32>(std::lround(points.y));
    Push(event);
}

void MouseButton(ink::MouseButton button, bool down, Vec2 pixels) {
    const Vec2 points = platform::PixelsToPoints(pixels);
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button == ink::MouseButton::Right    ? SDL_BUTTON_RIGHT
                          : button == ink::MouseButton::Middle ? SDL_BUTTON_MIDDLE
                                                               : SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(std::lround(points.x));
    event.button.y = static_cast<Sint32>(std::lround(points.y));
    Push(event);
}

void MouseWheel(Vec2 steps) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    // The pump reads the precise fields, so fractions of a step arrive intact. The whole-number
    // fields are cut towards zero: 0.5 becomes 0.
    event.wheel.preciseX = steps.x;
    event.wheel.preciseY = steps.y;
    event.wheel.x = static_cast<Sint32>(steps.x);
    event.wheel.y = static_cast<Sint32>(steps.y);
    Push(event);
}

void FingerDown(int finger, Vec2 pixels) {
    Finger(SDL_FINGERDOWN, finger, pixels);
}

void FingerMove(int finger, Vec2 pixels) {
    Finger(SDL_FINGERMOTION, finger, pixels);
}

void FingerUp(int finger, Vec2 pixels) {
    Finger(SDL_FINGERUP, finger, pixels);
}

int ConnectGamepad() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) throw std::logic_error("device events need a running PlatformEvents");
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.name = "Made-up gamepad";
    const int index = SDL_JoystickAttachVirtualEx(&description);
    // Held open until it is disconnected, so that its sticks can be moved before the pump has seen it.
    SDL_Joystick* joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (!joystick) throw std::runtime_error(std::string("no gamepad could be made up: ") + SDL_GetError());
    // The attach call gives a device index, which shifts as devices come and go. The instance
    // number stays with the device, so it is what callers keep and what later events carry.
    return SDL_JoystickInstanceID(joystick);
}

void DisconnectGamepad(int gamepad) {
    if (SDL_Joystick* joystick = MadeUpGamepad(gamepad)) {
        // Gives back the handle that ConnectGamepad opened; the pump holds and closes one of its
        // own. Detaching wants the current device index, so the list is searched again by instance
        // number.
        SDL_JoystickClose(joystick);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == gamepad) SDL_JoystickDetachVirtual(i);
        }
        return;
    }
    SDL_Event event{};
    event.type = SDL_CONTROLLERDEVICEREMOVED;
    event.cdevice.which = gamepad;
    Push(event);
}

void GamepadAxis(int gamepad, ink::GamepadAxis axis, float value) {
    const bool flip = axis == ink::GamepadAxis::LeftY || axis == ink::GamepadAxis::RightY;
    // Clamping before scaling keeps the result within Sint16. LeftY at 0.5 becomes -16383.5,
    // rounds to -16384, and the pump negates it again to about 0.50002.
    const auto raw = static_cast<Sint16>(std::lround(std::clamp(flip ? -value : value, -1.0f, 1.0f) * 32767));
    if (SDL_Joystick* joystick = MadeUpGamepad(gamepad)) {
        // Only the device's state changes here. SDL reports it as an event at its next joystick
        // update, so pushing one as well would deliver the movement twice.
        SDL_JoystickSetVirtualAxis(joystick, static_cast<int>(axis), raw);  // the axes are numbered alike
        return;
    }
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = gamepad;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = raw;
    Push(event);
}

void GamepadButton(int gamepad, ink::GamepadButton button, bool down) {
    // Indexed by the number of ink::GamepadButton, so the order must follow that enum and a value
    // must stay below the 14 entries. It is the reverse of the `buttons` table in Events.cpp; a
    // change to one needs the same change in the other.
    static constexpr SDL_GameControllerButton codes[] = {
        SDL_CONTROLLER_BUTTON_A,
        SDL_CONTROLLER_BUTTON_B,
        SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,
        SDL_CONTROLLER_BUTTON_BACK,
        SDL_CONTROLLER_BUTTON_START,
        SDL_CONTROLLER_BUTTON_LEFTSTICK,
        SDL_CONTROLLER_BUTTON_RIGHTSTICK,
        SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
        SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
        SDL_CONTROLLER_BUTTON_DPAD_UP,
        SDL_CONTROLLER_BUTTON_DPAD_DOWN,
        SDL_CONTROLLER_BUTTON_DPAD_LEFT,
        SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    };
    if (SDL_Joystick* joystick = MadeUpGamepad(gamepad)) {
        SDL_JoystickSetVirtualButton(joystick, codes[static_cast<int>(button)], down ? SDL_PRESSED : SDL_RELEASED);
        return;
    }
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = gamepad;
    event.cbutton.button = static_cast<Uint8>(codes[static_cast<int>(button)]);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(event);
}

void FocusLost() {
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
}

void FocusGained() {
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
}

void Resized(IVec2 pixels) {
    Window(SDL_WINDOWEVENT_SIZE_CHANGED, pixels);
}

void Close() {
    Window(SDL_WINDOWEVENT_CLOSE);
}

}  // namespace ink::DeviceEvents

/*
 * Drains SDL's queue and translates each event into calls on the current world and its Input. Pump
 * handles a quit request first, since that needs no world, then looks the world up anew for each
 * event and converts key codes, positions and axis values into the game's terms. Keys and mouse
 * positions go through the functions in `platform`, which DeviceEvents uses in the opposite
 * direction, so the two sides must stay exact inverses. The gamepad map owns the opened
 * controllers from their added event until removal or destruction.
 */
#include "engine/platform/Events.h"

#include <algorithm>
#include <stdexcept>

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace ink {
namespace {

// The constructor and destructor must pass the same mask: SDL counts the users of each subsystem,
// and an uneven pair would stop one that is still needed or leave it running.
constexpr Uint32 subsystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

// Input's key names follow the platform's key codes in order, with two gaps (see Input::KeyNames).
constexpr int firstModifier = 95;

// Index 0 gives scancode 4 (A) and 45 gives 49 (backslash). Scancode 50 is skipped, so 46 gives 51
// (semicolon) and 94 gives 99. From 95 on the codes start again at 224 (left control). Inserting a
// name in the middle of Input's list shifts all later keys.
int CodeAt(int index) {
    if (index < 46) return SDL_SCANCODE_A + index;                          // letters, digits, enter..backslash
    if (index < firstModifier) return SDL_SCANCODE_SEMICOLON + index - 46;  // after the non-US hash key
    return SDL_SCANCODE_LCTRL + index - firstModifier;
}

// Indexed by the platform's button number; the guide button has no counterpart.
constexpr int noButton = -1;
// Sized to end at the right d-pad button. SDL also numbers buttons beyond it, such as paddles, so
// the pump checks the range before it looks here.
constexpr int buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1] = {
    int(GamepadButton::South),        int(GamepadButton::East),           int(GamepadButton::West),
    int(GamepadButton::North),        int(GamepadButton::Select),         noButton,
    int(GamepadButton::Start),        int(GamepadButton::LeftStickPress), int(GamepadButton::RightStickPress),
    int(GamepadButton::LeftShoulder), int(GamepadButton::RightShoulder),  int(GamepadButton::DpadUp),
    int(GamepadButton::DpadDown),     int(GamepadButton::DpadLeft),       int(GamepadButton::DpadRight),
};

// Any button other than right and middle counts as left, the extra side buttons included.
MouseButton ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return MouseButton::Left;
    }
}

/// The game's window: the one that draws. Null before it exists, and in tests that have none.
SDL_Window* GameWindow() {
    return SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentWindow() : nullptr;
}

// The world's size comes first, so that mouse positions are flipped against the same height the
// game works with, even in a test without a window. With neither world nor window the size is
// zero.
IVec2 ScreenPixels() {
    if (World::Exists()) return World::Current().ScreenSize();
    IVec2 size{0};
    if (SDL_Window* window = GameWindow()) SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

/// Pixels for each point; 1 without a window.
Vec2 Density() {
    SDL_Window* window = GameWindow();
    if (!window) return Vec2{1};
    IVec2 points{0}, pixels{0};
    SDL_GetWindowSize(window, &points.x, &points.y);
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    // A window without area would make the division below divide by zero.
    if (points.x <= 0 || points.y <= 0) return Vec2{1};
    // A window of 800x600 points with a drawable of 1600x1200 pixels gives a density of 2 on each
    // axis.
    return Vec2{pixels} / Vec2{points};
}

float StickValue(Sint16 value) {
    // The raw range is lopsided: -32768 / 32767 is slightly below -1, and the clamp brings it back
    // to exactly -1.
    return std::clamp(value / 32767.0f, -1.0f, 1.0f);
}

// Audio is optional here: a world without it still has its focus changed.
void Focus(World& world, bool focused) {
    // The game stands still without the focus, and so does its sound.
    if (Audio* audio = world.Find<Audio>()) audio->SetPaused(!focused);
    world.SetFocused(focused);
}

}  // namespace

namespace platform {

// Searches the names in order and maps the index through CodeAt. KeyName uses the same mapping
// backwards, so a name turned into a code comes back as the same name.
int KeyCode(std::string_view key) {
    const auto names = Input::KeyNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == key) return CodeAt(static_cast<int>(i));
    }
    return -1;
}

// Codes in the gaps that CodeAt leaves, 50 and 100 to 223, match no index and give an empty name,
// which the pump takes as a key to ignore.
std::string_view KeyName(int code) {
    const auto names = Input::KeyNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (CodeAt(static_cast<int>(i)) == code) return names[i];
    }
    return {};
}

Vec2 PixelsToPoints(Vec2 pixels) {
    // The flip happens in pixels, before the division. With a height of 1200 and a density of 2,
    // pixel (100, 200) becomes point (50, 500); PointsToPixels scales first and then flips, which
    // gives (100, 200) again.
    return Vec2{pixels.x, static_cast<float>(ScreenPixels().y) - pixels.y} / Density();
}

Vec2 PointsToPixels(Vec2 points) {
    const Vec2 scaled = points * Density();
    return {scaled.x, static_cast<float>(ScreenPixels().y) - scaled.y};
}

}  // namespace platform

PlatformEvents::PlatformEvents() {
    // A finger is a finger and the mouse is the mouse: the platform's copies of one as the other are dropped below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(subsystems) != 0) {
        throw std::runtime_error(fmt::format("The input devices cannot be opened: {}", SDL_GetError()));
    }
}

PlatformEvents::~PlatformEvents() {
    // Controllers are closed while their subsystem still runs; after SDL_QuitSubSystem the
    // pointers could no longer be used.
    for (const auto& [id, gamepad] : gamepads) SDL_GameControllerClose(gamepad);
    SDL_QuitSubSystem(subsystems);
}

// Reached from SDL_QUIT and from the window's close event. The flag is not cleared again here, so
// the request stands for the rest of this object's life.
void PlatformEvents::Quit() {
    if (World::Exists()) Focus(World::Current(), false);
    quitRequested = true;
}

void PlatformEvents::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            Quit();
            continue;
        }
        if (!World::Exists()) continue;
        World& world = World::Current();
        Input& input = world.Get<Input>();
        switch (event.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // The scancode names the key's place on the keyboard, not the letter its layout
                // prints; typed characters arrive separately as text. Auto-repeated presses are
                // not filtered out, so OnKey can see several downs for one up.
                if (const std::string_view name = platform::KeyName(event.key.keysym.scancode); !name.empty()) {
                    input.OnKey(name, event.type == SDL_KEYDOWN);
                }
                break;
            case SDL_TEXTINPUT:
                input.OnText(event.text.text);
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                input.OnMouseMove(platform::PointsToPixels({event.motion.x, event.motion.y}));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                input.OnMouseButton(ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                                    platform::PointsToPixels({event.button.x, event.button.y}));
                break;
            case SDL_MOUSEWHEEL:
                if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
                input.OnMouseWheel({event.wheel.preciseX, event.wheel.preciseY});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                const Vec2 screen{world.ScreenSize()};
                // Fractions from the top left become pixels from the bottom left: on an 800x600
                // screen, (0.25, 0.75) becomes (200, 150).
                const Vec2 pixels{event.tfinger.x * screen.x, (1 - event.tfinger.y) * screen.y};
                const int64_t finger = event.tfinger.fingerId;
                if (event.type == SDL_FINGERDOWN) input.OnFingerDown(finger, pixels);
                if (event.type == SDL_FINGERMOTION) input.OnFingerMove(finger, pixels);
                if (event.type == SDL_FINGERUP) input.OnFingerUp(finger, pixels);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // In this event `which` is a device index, whereas the removal, axis and button
                // events carry the instance number. The map and Input use the instance number, so
                // it is read from the opened controller.
                if (SDL_GameController* gamepad = SDL_GameControllerOpen(event.cdevice.which)) {
                    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad));
                    if (gamepads.contains(id)) {
                        // Opening a controller that is already open only raises SDL's count for
                        // it, so this close undoes the extra open and the one in the map stays
                        // valid.
                        SDL_GameControllerClose(gamepad);  // it was counted already
                    } else {
                        gamepads[id] = gamepad;
                        input.OnGamepadAdded(id);
                        Log::Info("Gamepad connected: {}", SDL_GameControllerName(gamepad));
                    }
                } else {
                    Log::Warning("A gamepad cannot be opened: {}", SDL_GetError());
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (const auto found = gamepads.find(event.cdevice.which); found != gamepads.end()) {
                    SDL_GameControllerClose(found->second);
                    gamepads.erase(found);
                }
                // Told even when the map has no entry, so the removal of a number that exists only
                // in made-up events reaches Input too.
                input.OnGamepadRemoved(event.cdevice.which);
                break;
            case SDL_CONTROLLERAXISMOTION: {
                const auto axis = static_cast<GamepadAxis>(event.caxis.axis);
                // The platform's stick y points down, the game's up.
                const bool flip = axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY;
                const float value = StickValue(event.caxis.value);
                // The cast above does not check the number; this test keeps axes SDL does not name
                // from reaching Input.
                if (event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
                    input.OnGamepadAxis(event.caxis.which, axis, flip ? -value : value);
                }
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // The range test has to come first, since it guards the table lookup after it.
                if (event.cbutton.button < std::size(buttons) && buttons[event.cbutton.button] != noButton) {
                    input.OnGamepadButton(event.cbutton.which,
                                          static_cast<GamepadButton>(buttons[event.cbutton.button]),
                                          event.type == SDL_CONTROLLERBUTTONDOWN);
                }
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Held keys and fingers are let go before the world hears of the lost
                        // focus.
                        input.OnReleaseAll();
                        Focus(world, false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Focus(world, true);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        IVec2 pixels{event.window.data1, event.window.data2};
                        // A made-up resize names no window and gives pixels.
                        SDL_Window* window = GameWindow();
                        if (window && event.window.windowID == SDL_GetWindowID(window)) {
                            // A real event reports the size in points, so on a dense display
                            // 800x600 would be stored where the drawable has 1600x1200 pixels.
                            SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
                        }
                        // An empty size is ignored and the last usable one stays, and an unchanged
                        // size does not set the world's size again.
                        if (pixels.x > 0 && pixels.y > 0 && pixels != world.ScreenSize()) world.SetScreenSize(pixels);
                        break;
                    }
                    case SDL_WINDOWEVENT_CLOSE:
                        input.OnReleaseAll();
                        // SDL also sends SDL_QUIT when its last window is closed, so Quit can run
                        // twice for one close. The second run repeats the loss of focus and sets a
                        // flag that is already set.
                        Quit();
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace ink

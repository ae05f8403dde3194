#pragma once

#include <map>
#include <string_view>

#include "engine/base/Math.h"

struct _SDL_GameController;

namespace ink {

/// Carries the platform's events into the current world, between its frames: keys, text, the mouse, fingers and
/// gamepads go to `Service<Input>()`; the window's focus and size go to the World.
///
/// Closing the window, SIGTERM and SIGINT first take the focus away, so that the game saves, and then ask to quit.
/// Losing the focus also lets go of every key and finger, whose release the window would miss.
///
/// It starts the platform's event and gamepad systems and stops them again; the window may come before or after.
class PlatformEvents {
public:
    PlatformEvents();
    ~PlatformEvents();
    PlatformEvents(const PlatformEvents&) = delete;
    PlatformEvents& operator=(const PlatformEvents&) = delete;

    /// Takes every waiting event. Without a world the events are dropped, all but the request to quit.
    void Pump();
    /// The player or the system asked the game to end.
    bool QuitRequested() const { return quitRequested; }

private:
    void Quit();

    std::map<int, _SDL_GameController*> gamepads;  // by the platform's instance number
    bool quitRequested = false;
};

/// What the pump and DeviceEvents share, so that a made-up event means what a real one does.
namespace platform {

/// The platform's key code for one of Input's key names, or -1.
int KeyCode(std::string_view key);
/// Input's name for a key code, or empty.
std::string_view KeyName(int code);
/// The window's mouse coordinates (y down, in points) of a point of the screen (y up, in pixels), and back.
Vec2 PixelsToPoints(Vec2 pixels);
Vec2 PointsToPixels(Vec2 points);

}  // namespace platform
}  // namespace ink

#pragma once

#include <string>

#include "engine/base/Math.h"

struct SDL_Window;

namespace ink {

struct WindowSettings {
    std::string title;
    IVec2 size{1280, 720};
    bool fullscreen = false;
    /// Needs no display and shows nothing, for tests and tools.
    bool offscreen = false;
};

/// The one window with its OpenGL ES 3 context. The first starts the platform's video system, which then stays for
/// the windows that follow.
class Window {
public:
    /// Throws std::runtime_error with a line for the player.
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// In pixels.
    IVec2 Size() const;
    /// In the units of pointer events, which differ from pixels on some dense displays.
    IVec2 SizeInPoints() const;
    /// Shows what was drawn, in step with the display where it can.
    void Swap();

    bool IsFullscreen() const;
    /// Fills the display at its own resolution, or goes back to a window.
    void SetFullscreen(bool value);

    /// For the platform's event handling, which matches events to this window.
    SDL_Window* Handle() const { return handle; }

private:
    void Close();

    SDL_Window* handle = nullptr;
    void* context = nullptr;
};

}  // namespace ink

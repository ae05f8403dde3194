#include "engine/platform/Window.h"

#include <stdexcept>

#include <SDL.h>

#include "engine/base/Log.h"

namespace ink {

namespace {

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("The game cannot open its window: {} ({})", what, SDL_GetError()));
}

/// The video system and the graphics driver stay once started. Starting them again for each window would cost time,
/// and an unloaded driver leaves what it kept for itself looking lost to the leak checker.
void StartVideo(bool offscreen) {
    static bool started = false;
    if (started) return;
    // A test or a tool may run where there is no display at all; an explicit driver choice still wins.
    if (offscreen && !SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("no video system");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    if (SDL_GL_LoadLibrary(nullptr) != 0) Fail("no OpenGL ES library");
    started = true;
}

}  // namespace

Window::Window(const WindowSettings& settings) {
    StartVideo(settings.offscreen);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The picture is drawn into targets of the renderer's own; the window only receives it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    flags |= settings.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const IVec2 size = glm::max(settings.size, IVec2{1, 1});
    handle =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!handle) Fail("no window");
    context = SDL_GL_CreateContext(handle);
    if (!context) {
        Close();
        Fail("no OpenGL ES 3 context");
    }
    SDL_GL_MakeCurrent(handle, static_cast<SDL_GLContext>(context));
    // Adaptive sync where the display has it, else plain vsync, else none: a headless driver may refuse both.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    Log::Info("Window of {}x{} pixels on the {} video driver", Size().x, Size().y, SDL_GetCurrentVideoDriver());
}

Window::~Window() {
    Close();
}

void Window::Close() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (handle) SDL_DestroyWindow(handle);
    context = nullptr;
    handle = nullptr;
}

IVec2 Window::Size() const {
    IVec2 size;
    SDL_GL_GetDrawableSize(handle, &size.x, &size.y);
    return size;
}

IVec2 Window::SizeInPoints() const {
    IVec2 size;
    SDL_GetWindowSize(handle, &size.x, &size.y);
    return size;
}

void Window::Swap() {
    SDL_GL_SwapWindow(handle);
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(handle) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool value) {
    if (SDL_SetWindowFullscreen(handle, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("The window cannot switch to {}: {}", value ? "full screen" : "a window", SDL_GetError());
    }
}

}  // namespace ink

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/image/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/World.h"

namespace ink {

class PlatformEvents;

/// The window could not open: there is no display, or no working video.
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How to boot the game: what the world depends on, the scene, and the window if there is one.
struct GameSetup {
    WorldSettings world;
    /// The template that is the scene, a content path. Empty boots an empty world.
    std::string scene = "scene/main";
    /// Without one, the world runs alone: no pictures, no platform events, no sound.
    std::optional<WindowSettings> window;
    /// Opens the sound device; without, sounds play in silence.
    bool sound = true;
    /// The folder that stands in for the cloud store; without one the save stays local.
    std::filesystem::path cloudDir;
    /// True while the world is still being built from its save and not yet worth a picture. Play then runs its
    /// frames without drawing them, but for one picture every `Game::loadingPictureGap`, so that a slow load still
    /// shows a live window, and lets them run up to `Game::loadingLead` ahead of the clock. Without it, every frame
    /// is drawn, each in its own 1/60 s.
    std::function<bool()> loading;
};

/// The game with its devices: one world with its scene, the window and its renderer, the platform's events and the
/// sound. Closing the window, SIGINT and SIGTERM take the focus away first, so that the game saves, and then quit. The
/// program, the playtest tool and the bench all drive the game through this one class, so what a tool sees is what the
/// player gets.
///
/// The window and the renderer outlive restarts; the world and everything in it do not.
class Game {
public:
    /// Throws DisplayError, or ContentError for broken content, each with one line for the player.
    explicit Game(GameSetup setup);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Takes the world down for good, with a last loss of focus so that it saves, and boots it again. Without
    /// `saveOnTheWayOut` it goes down as a crash would: no loss of focus, and no file written while it goes.
    void Restart(bool saveOnTheWayOut = true);

    /// Reads the platform's events and runs one frame of 1/60 s. False once the game wants to quit; the world has
    /// then lost the focus already.
    bool Step();
    /// Draws the present frame and shows it. Nothing without a window.
    DrawStats Draw();
    /// The last picture drawn. Empty without a window.
    Image Capture();

    /// Plays until the player closes the window or a signal asks to stop: fixed frames of real time, several for each
    /// picture on a slow machine, and none while the window has no focus. Gives the exit code. `shown`, when given,
    /// is called after each picture; the game quits once it returns false.
    int Play(const std::function<bool()>& shown = {});

    /// The longest time Play goes without a picture while the world loads, and how far its frames may run ahead of
    /// the clock meanwhile, in seconds.
    static constexpr double loadingPictureGap = 0.5;
    static constexpr double loadingLead = 0.5;

    /// Asks the game to quit at the next step.
    void RequestQuit() { quitRequested = true; }

    World& GetWorld() { return *world; }
    const GameSetup& Setup() const { return setup; }
    Window* GetWindow() { return window.get(); }
    SceneRenderer* Renderer() { return renderer.get(); }

private:
    void Boot();
    void Shutdown();
    /// Takes the world down without a last loss of focus, failing every file that it would write meanwhile.
    void Crash();
    /// Loses the focus before the world goes, which is when the game saves.
    void LoseFocusForGood();

    GameSetup setup;
    std::unique_ptr<PlatformEvents> events;
    std::unique_ptr<Window> window;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<World> world;
    bool quitRequested = false;
};

}  // namespace ink

#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "playtest/Script.h"
#include "providers/ServiceRecord.h"

namespace ink {
class SceneObject;
}

namespace ink::playtest {

/// Plays scripts against the real game with no display: the offscreen window, silent sound, frames back to back as
/// fast as the machine runs them. Every key, finger and focus change goes down the platform's own event path, so a
/// script presses what a player presses. Walking and aiming steer that same input.
///
///     Driver driver{setup, std::cout};
///     driver.Run(ParseScript(text, "exhibits.play"), "exhibits.play");
class Driver {
public:
    /// Starts the game. Screenshots with a relative name go to `pictures`. Throws what Game throws.
    Driver(GameSetup setup, std::ostream& out, std::filesystem::path pictures = ".");
    ~Driver();

    /// Runs commands in turn. Throws ScriptError naming the script and the line of the first that fails.
    void Run(const std::vector<Command>& commands, std::string_view scriptName);
    void Run(const Command& command, std::string_view scriptName);

    /// True once the game has ended, after "close" or a restart that failed.
    bool Ended() const { return ended; }
    /// The frames run since the game booted, by commands and by restarts alike.
    int64_t FramesRun() const { return framesRun; }
    Game& GetGame() { return game; }

    /// Ready to boot with no display: offscreen video and no sound card. Content folders come before the game's.
    static GameSetup Headless(IVec2 size, std::vector<std::filesystem::path> contentDirs, std::filesystem::path dataDir,
                              uint64_t seed);

private:
    struct Failure {
        std::string message;
    };

    void Execute(const Command& command);
    /// Runs frames; a game that quits on its own is a failure.
    void Frames(int count);
    void RunFor(float seconds);
    bool Holds(const Condition& condition);
    std::string Describe(const Condition& condition) const;
    void Tap(const Command& command);
    /// Taps a shown widget where it can be reached, scrolled into view first: for one of several that share a name.
    void TapWidget(SceneObject& target, int finger = 0);
    void Press(int finger, Vec2 point);
    void MovePointer(int finger, Vec2 point);
    void Release(int finger);
    void Steer(const Command& command);
    void ReleaseAll();
    void Screenshot(const std::string& file);
    void PlaceCamera(const Command& command);
    void List(const Command& command);
    /// serve till (TillCommands.cpp).
    void ServeTill(const Command& command);
    /// autoplay days N (Autoplay.cpp).
    void Autoplay(const Command& command);
    friend class Autoplayer;
    /// Taps where a thing of the world shows on the screen: the middle of what it draws.
    void TapInWorld(const SceneObject& thing);
    /// Gives the game a wall clock of its own that moves only with the frames this driver runs.
    GameSetup WithScriptedClock(GameSetup setup);

    /// The wall clock that the game reads: it starts where the setup's own clock stood and then moves by 1/60 s a
    /// frame run, also while the game has no focus, so that a script's "time away" is what the script waited and a
    /// busy machine changes nothing. Declared before the game, which reads it from its first frame.
    std::chrono::system_clock::time_point clockStart;
    std::chrono::system_clock::duration clockElapsed{0};
    Game game;
    std::ostream& out;
    std::filesystem::path pictures;
    std::vector<std::string> heldKeys;
    std::vector<std::pair<int, Vec2>> heldPointers;  // finger, last place
    bool ended = false;
    int64_t framesRun = 0;
    /// The service record's size and last entry at "mark record".
    std::optional<std::pair<size_t, ServiceRecord::Entry>> recordMark;
};

}  // namespace ink::playtest

// The program: reads the options, opens the window and plays until the player closes it.

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <random>
#include <string>
#include <system_error>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/base/Log.h"
#include "engine/storage/Files.h"
#include "game/core/GameManager.h"

namespace {

// Ends both messages about a missing display: the early check's and the one for a DisplayError.
constexpr const char* playWithoutDisplay =
    "To play a scripted playthrough without one: build/release/bin/playtest tests/playthroughs/<file>.play";

// A quick look at the environment before anything is created on disk. A variable set to nothing
// counts as unset.
bool HasDisplay(const ink::Environment& environment) {
    // A chosen video driver (offscreen, kmsdrm) needs no display server; the window tells whether it works.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const auto found = environment.find(name);
        if (found != environment.end() && !found->second.empty()) return true;
    }
    return false;
}

/// A message as one line of the console.
std::string OneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '.')) text.pop_back();
    // Line ends inside the text become spaces; those at the end are gone already, with the full
    // stops, so that the caller can put its own punctuation after the text.
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken first, so that the time printed for --quit-when-playable covers the reading of options
    // and the whole boot.
    const auto started = std::chrono::steady_clock::now();
    const ink::Environment environment = ink::ProcessEnvironment();
    const ink::CommandLine line = ink::ParseCommandLine({argv + 1, argv + argc}, environment, std::cout, std::cerr);
    // Without options there is nothing to run: the code is 0 after help or version and 2 after a
    // mistake.
    if (!line.options) return line.exitCode;
    const ink::Options& options = *line.options;

    if (!HasDisplay(environment)) {
        std::cerr << "inkaisle: there is no display to show the game on (DISPLAY and WAYLAND_DISPLAY are unset). "
                  << playWithoutDisplay << '\n';
        return 1;
    }

    // The error code keeps a failure from throwing. A folder that exists already is no error. This
    // must come before the log, which is a file in that folder.
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    if (error) {
        std::cerr << "inkaisle: cannot make the data folder " << options.dataDir << ": " << error.message() << '\n';
        return 1;
    }
    ink::Log::SetConsoleLevel(options.verbose ? ink::LogLevel::Info : ink::LogLevel::Warning);
    ink::Log::OpenFile(options.dataDir / "log.txt");

    ink::GameSetup setup;
    setup.world.contentDirs = {ink::SharedDataDir() / "content"};
    setup.world.dataDir = options.dataDir;
    setup.cloudDir = options.cloudDir;
    // A new seed for each run.
    setup.world.seed = std::random_device{}();
    setup.world.screenSize = options.size;
    setup.world.deviceLocale = ink::LocaleFromEnvironment(environment);
    // Play asks this around its frames, also before the scene has made a manager, hence the null
    // check.
    setup.loading = [] { return !ink::GameManager::Instance || !ink::GameManager::Instance->DataLoaded; };
    setup.window = ink::WindowSettings{.title = "Ink & Aisle", .size = options.size, .fullscreen = options.fullscreen};

    try {
        ink::Game game{std::move(setup)};
        if (!options.quitWhenPlayable) return game.Play();
        // Play calls this after each picture. The first one with the data loaded prints the time
        // and returns false, which requests a quit; the next step then takes the focus away, so
        // the game saves before it ends.
        return game.Play([&] {
            const ink::GameManager* manager = ink::GameManager::Instance;
            if (!manager || !manager->DataLoaded) return true;
            const auto since = std::chrono::steady_clock::now() - started;
            std::cout << "playable after " << std::chrono::duration_cast<std::chrono::milliseconds>(since).count()
                      << " ms" << std::endl;
            return false;
        });
    } catch (const ink::DisplayError& failure) {
        std::cerr << "inkaisle: " << OneLine(failure.what()) << ". " << playWithoutDisplay << '\n';
        return 1;
    } catch (const std::exception& failure) {
        std::cerr << "inkaisle: " << OneLine(failure.what()) << '\n';
        return 1;
    }
}

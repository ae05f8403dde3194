#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace ink {

/// What the player chose on the command line.
struct Options {
    /// Where the saves and preferences live.
    std::filesystem::path dataDir;
    /// The folder that stands in for the cloud copy of the save; none keeps the save on this machine.
    std::filesystem::path cloudDir;
    /// Window size in pixels.
    IVec2 size{1280, 720};
    bool fullscreen = false;
    /// Information lines go to the console too.
    bool verbose = false;
    /// Quits once the first picture of a playable game is shown, after printing how long the start took: for timing
    /// the start from outside.
    bool quitWhenPlayable = false;
};

/// The environment variables that the program reads, so that a test can give its own.
using Environment = std::map<std::string, std::string, std::less<>>;

/// The process's own environment, as far as the program cares.
Environment ProcessEnvironment();

/// The user's data folder by the XDG rule: $XDG_DATA_HOME/inkaisle, else ~/.local/share/inkaisle. Empty when
/// neither variable is set.
std::filesystem::path DefaultDataDir(const Environment& environment);

/// The device's language from LC_ALL, LC_MESSAGES or LANG ("de_DE.UTF-8" gives "de_DE"); "en_US" for none, "C" or
/// "POSIX".
std::string LocaleFromEnvironment(const Environment& environment);

/// "1280x720" as pixels; nothing for anything else, or a side outside 64..16384.
std::optional<IVec2> ParseSize(std::string_view text);

/// The program's version, from the build.
std::string_view GameVersion();

/// Either options to run with, or an exit code after the help, the version or one line about a mistake.
struct CommandLine {
    std::optional<Options> options;
    int exitCode = 0;
};

/// Reads the command line. Help and version go to `out`, and a mistake gives one line on `err` and exit code 2.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const Environment& environment,
                             std::ostream& out, std::ostream& err);

}  // namespace ink

/*
 * Gathers what the program needs to know before it starts: the environment, the data folder, the
 * language and the command line. The functions here take the environment as a map rather than
 * asking the system, and ProcessEnvironment alone reads the real one. ParseCommandLine builds on
 * the others: it starts from the default folder, lets CLI11 overwrite the options, then checks
 * what CLI11 took as plain text.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <ostream>

#include <CLI/CLI.hpp>

#ifndef INK_VERSION
#error "The build gives the version"
#endif

// POSIX leaves this declaration to the program. The array holds "NAME=value" strings and ends with
// a null pointer.
extern char** environ;

namespace ink {

namespace {

constexpr std::string_view defaultLocale = "en_US";

// A variable that is missing and one that is set to nothing both give an empty string, so callers
// treat the two alike.
std::string Lookup(const Environment& environment, std::string_view name) {
    const auto found = environment.find(name);
    return found == environment.end() ? std::string{} : found->second;
}

}  // namespace

Environment ProcessEnvironment() {
    Environment environment;
    // The array itself may be null, as after clearenv().
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view line{*entry};
        // The split is at the first '=', so "A=b=c" gives A the value "b=c".
        const size_t equals = line.find('=');
        if (equals != std::string_view::npos) {
            environment.emplace(std::string{line.substr(0, equals)}, std::string{line.substr(equals + 1)});
        }
    }
    return environment;
}

std::filesystem::path DefaultDataDir(const Environment& environment) {
    // The rule wants an absolute path; a relative one is ignored as if it were unset.
    const std::filesystem::path xdg = Lookup(environment, "XDG_DATA_HOME");
    if (xdg.is_absolute()) return xdg / "inkaisle";
    const std::string home = Lookup(environment, "HOME");
    // An empty path tells ParseCommandLine that there is no default; it complains only if
    // --data-dir gives none either.
    if (home.empty()) return {};
    return std::filesystem::path{home} / ".local" / "share" / "inkaisle";
}

std::string LocaleFromEnvironment(const Environment& environment) {
    // The first variable with a value decides, even when it says "C": LC_ALL=C with LANG=de_DE
    // gives the default.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = Lookup(environment, name);
        if (value.empty()) continue;
        // "de_DE.UTF-8@euro" names the language and country before the codeset and the modifier.
        value = value.substr(0, value.find_first_of(".@"));
        // The codeset is cut off by now, so "C.UTF-8" is caught as "C", and ".UTF-8" has become
        // empty.
        if (value == "C" || value == "POSIX" || value.empty()) return std::string{defaultLocale};
        return value;
    }
    return std::string{defaultLocale};
}

std::optional<IVec2> ParseSize(std::string_view text) {
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const auto number = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The number must fill its whole side: "1280x720x2" leaves "720x2" for the height, which
        // stops at the second 'x' and is refused. Numbers too big for an int arrive here as an
        // error.
        if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
        if (value < 64 || value > 16384) return std::nullopt;
        return value;
    };
    const auto width = number(text.substr(0, cross));
    const auto height = number(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return IVec2{*width, *height};
}

std::string_view GameVersion() {
    return INK_VERSION;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const Environment& environment,
                             std::ostream& out, std::ostream& err) {
    Options options;
    // Set before the options are declared, since the help text shows it as the default and an
    // absent --data-dir leaves it standing.
    options.dataDir = DefaultDataDir(environment);
    std::string size;

    CLI::App app{"Ink & Aisle: run a shop, a tattoo parlour and a hotel wing under one roof.", "inkaisle"};
    app.set_version_flag("--version", std::string{GameVersion()});
    app.add_option("--data-dir", options.dataDir, "Where the saves and settings live")
        ->default_str(options.dataDir.string());
    app.add_option("--cloud-dir", options.cloudDir, "A folder that keeps the cloud copy of the save (default: none)");
    app.add_option("--size", size, "The window's size in pixels, such as 1600x900")->default_str("1280x720");
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    app.add_flag("--verbose", options.verbose, "Tell more of what happens");
    app.add_flag("--quit-when-playable", options.quitWhenPlayable,
                 "Print \"playable after N ms\" once the first picture of the loaded game is shown, then save and quit "
                 "(for timing the start)");

    // CLI11 wants the program's name first and the words in reverse.
    std::vector<std::string> words{arguments.rbegin(), arguments.rend()};
    try {
        app.parse(words);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion&) {
        out << GameVersion() << '\n';
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& error) {
        err << "inkaisle: " << error.what() << " (see inkaisle --help)\n";
        return {std::nullopt, 2};
    }
    if (!size.empty()) {
        const auto parsed = ParseSize(size);
        if (!parsed) {
            err << "inkaisle: --size wants WIDTHxHEIGHT in pixels, such as 1280x720, not \"" << size << "\"\n";
            return {std::nullopt, 2};
        }
        options.size = *parsed;
    }
    // Checked last, so that --data-dir can make up for a missing HOME, and --help works without
    // either.
    if (options.dataDir.empty()) {
        err << "inkaisle: no data folder: set HOME or XDG_DATA_HOME, or give --data-dir\n";
        return {std::nullopt, 2};
    }
    return {options, 0};
}

}  // namespace ink

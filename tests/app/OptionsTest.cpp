/*
 * Checks the command line and the locale rule against made-up environments, so the machine's own
 * settings do not matter. Parse catches both output streams as text next to the result. A parse
 * either yields options, or yields none together with an exit code: 2 with a single line on err
 * for a mistake, 0 with text on out for help and version.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace ink {
namespace {

struct Parsed {
    CommandLine line;
    std::string out;
    std::string err;
};

// The default environment has a HOME because a parse with neither a home nor a --data-dir fails,
// which would hide what the other tests look for.
Parsed Parse(const std::vector<std::string>& arguments, const Environment& environment = {{"HOME", "/home/ada"}}) {
    std::ostringstream out;
    std::ostringstream err;
    Parsed parsed{ParseCommandLine(arguments, environment, out, err), {}, {}};
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

TEST(OptionsTest, ReadsEveryOption) {
    const Parsed parsed =
        Parse({"--data-dir", "/tmp/saves", "--size", "800x600", "--fullscreen", "--verbose", "--quit-when-playable"});
    // An assertion, not an expectation, because the lines below dereference the options.
    ASSERT_TRUE(parsed.line.options) << parsed.err;
    EXPECT_EQ(parsed.line.options->dataDir, "/tmp/saves");
    EXPECT_EQ(parsed.line.options->size, IVec2(800, 600));
    EXPECT_TRUE(parsed.line.options->fullscreen);
    EXPECT_TRUE(parsed.line.options->verbose);
    EXPECT_TRUE(parsed.line.options->quitWhenPlayable);
    EXPECT_EQ(parsed.err, "");
}

TEST(OptionsTest, DefaultsFollowTheXdgRule) {
    struct Case {
        Environment environment;
        std::filesystem::path expected;
    };
    // An absolute XDG_DATA_HOME wins over HOME and works without it; otherwise the folder is
    // .local/share under HOME. The game's own folder name is added in both cases, so /data becomes
    // /data/inkaisle.
    const Case cases[] = {
        {{{"HOME", "/home/ada"}}, "/home/ada/.local/share/inkaisle"},
        {{{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "/data"}}, "/data/inkaisle"},
        // A relative XDG_DATA_HOME is invalid by the rule and ignored.
        {{{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "data"}}, "/home/ada/.local/share/inkaisle"},
        {{{"XDG_DATA_HOME", "/data"}}, "/data/inkaisle"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse({}, c.environment);
        ASSERT_TRUE(parsed.line.options) << parsed.err;
        EXPECT_EQ(parsed.line.options->dataDir, c.expected);
        EXPECT_EQ(parsed.line.options->size, IVec2(1280, 720));
        EXPECT_FALSE(parsed.line.options->fullscreen);
    }
}

TEST(OptionsTest, MistakesGiveOneLineAndExitCodeTwo) {
    // The sizes cover a missing separator, a missing height, a zero width, a surplus third part
    // and a negative width. The others are an unknown option, an option without its value and an
    // argument that belongs to no option.
    const std::vector<std::string> mistakes[] = {
        {"--size", "800"},   {"--size", "800x"},  {"--size", "0x600"}, {"--size", "800x600x2"},
        {"--size", "-8x60"}, {"--colour", "red"}, {"--data-dir"},      {"surplus"},
    };
    for (const auto& arguments : mistakes) {
        const Parsed parsed = Parse(arguments);
        EXPECT_FALSE(parsed.line.options) << arguments[0];
        EXPECT_EQ(parsed.line.exitCode, 2) << arguments[0];
        EXPECT_EQ(std::count(parsed.err.begin(), parsed.err.end(), '\n'), 1) << parsed.err;
        EXPECT_TRUE(parsed.err.starts_with("inkaisle: ")) << parsed.err;
    }
    // Nothing is wrong with the arguments here, but an empty environment gives no place for the
    // data, so the message has to name the option that helps.
    const Parsed homeless = Parse({}, {});
    EXPECT_FALSE(homeless.line.options);
    EXPECT_NE(homeless.err.find("--data-dir"), std::string::npos) << homeless.err;
}

TEST(OptionsTest, HelpAndVersionExitWithZero) {
    const Parsed help = Parse({"--help"});
    EXPECT_FALSE(help.line.options);
    EXPECT_EQ(help.line.exitCode, 0);
    for (const char* option :
         {"--data-dir", "--size", "--fullscreen", "--verbose", "--quit-when-playable", "--version"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const Parsed version = Parse({"--version"});
    EXPECT_EQ(version.line.exitCode, 0);
    EXPECT_EQ(version.out, std::string{GameVersion()} + "\n");
    EXPECT_EQ(GameVersion().find_first_not_of("0123456789."), std::string_view::npos) << GameVersion();
}

TEST(OptionsTest, LocaleComesFromTheEnvironment) {
    struct Case {
        Environment environment;
        std::string expected;
    };
    // LC_MESSAGES and LC_ALL each win over LANG. An encoding after a dot or a modifier after an @
    // is cut off, so fr_FR@euro gives fr_FR. C, POSIX and an empty environment name no language
    // and fall back to en_US.
    const Case cases[] = {
        {{}, "en_US"},
        {{{"LANG", "de_DE.UTF-8"}}, "de_DE"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "pl_PL"}}, "pl_PL"},
        {{{"LANG", "de_DE"}, {"LC_ALL", "fr_FR@euro"}}, "fr_FR"},
        {{{"LANG", "C.UTF-8"}}, "en_US"},
        {{{"LC_ALL", "POSIX"}}, "en_US"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocaleFromEnvironment(c.environment), c.expected);
}

}  // namespace
}  // namespace ink

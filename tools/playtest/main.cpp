// The playtest tool: boots the real game without a display and plays a script against it.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include <CLI/CLI.hpp>

#include "app/Options.h"
#include "engine/base/Log.h"
#include "engine/storage/Files.h"
#include "playtest/Driver.h"
#include "playtest/NewGameSave.h"

namespace {

/// A data folder of its own for each run, so that a script starts from a new game and leaves the player's alone.
std::filesystem::path FreshDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "playtest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dataDir;
    std::filesystem::path cloudDir;
    std::vector<std::filesystem::path> contentDirs;
    std::string size = "640x360";
    std::string scene = "scene/main";
    std::string scriptFile;
    uint64_t seed = 1;
    bool verbose = false;
    std::vector<std::string> saveValues;
    std::vector<std::string> servicesValues;

    CLI::App app{"Plays a script against the real game, with no display and no sound.", "playtest"};
    app.add_option("--data-dir", dataDir, "The player's folder (default: a new, empty one)")->type_name("DIR");
    app.add_option("--cloud-dir", cloudDir, "A folder that keeps the cloud copy of the save (default: none)")
        ->type_name("DIR");
    app.add_option("--seed", seed, "The seed of the game's random numbers")->default_val(seed);
    app.add_option("--size", size, "The screen's size in pixels")->type_name("WxH")->default_val(size);
    // One folder for each --content, so that the script after the last is not taken for a folder.
    app.add_option("--content", contentDirs, "A content folder searched before the game's; may repeat")
        ->type_name("DIR")
        ->allow_extra_args(false);
    app.add_option("--scene", scene, "The scene template to boot")->default_val(scene);
    app.add_option("--save", saveValues, "A value of the new game's save, NAME=VALUE in JSON; may repeat")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false);
    app.add_option("--services", servicesValues,
                   "A services setting for this run, NAME=VALUE, such as configUrlTemplate=http://127.0.0.1:9/{0}; "
                   "may repeat")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false);
    app.add_flag("--verbose", verbose, "Show the game's information lines");
    app.add_option("SCRIPT", scriptFile, "The script to play (default: commands from standard input)");
    app.footer(std::string{"\n"} + std::string{ink::playtest::ScriptHelp()});
    CLI11_PARSE(app, argc, argv);

    // A script may say on its first line how it is played ("#! playtest --size 1280x720 --save ..."), as the
    // playthrough tests read it. Given alone on the command line, it is played so.
    if (argc == 2 && !scriptFile.empty()) {
        if (const auto read = ink::ReadWholeFile(scriptFile); read && read->starts_with("#! playtest")) {
            std::istringstream words{read->substr(11, read->find('\n') - 11)};
            std::vector<std::string> options{std::istream_iterator<std::string>{words}, {}};
            options.push_back(scriptFile);
            std::reverse(options.begin(), options.end());  // CLI11 takes the arguments last first
            try {
                app.parse(options);
            } catch (const CLI::ParseError& failure) {
                std::cerr << "playtest: the first line of " << scriptFile << ": " << failure.what() << '\n';
                return 2;
            }
        }
    }

    const auto pixels = ink::ParseSize(size);
    if (!pixels) {
        std::cerr << "playtest: --size wants WIDTHxHEIGHT, such as 640x360, not \"" << size << "\"\n";
        return 2;
    }
    ink::Log::SetConsoleLevel(verbose ? ink::LogLevel::Info : ink::LogLevel::Warning);

    try {
        std::string text;
        std::string name = "stdin";
        if (!scriptFile.empty()) {
            const auto read = ink::ReadWholeFile(scriptFile);
            if (!read) {
                std::cerr << "playtest: cannot read " << scriptFile << '\n';
                return 2;
            }
            text = *read;
            name = scriptFile;
        }
        // A whole script is read before the game boots, so that a typo costs no boot.
        const auto commands =
            scriptFile.empty() ? std::vector<ink::playtest::Command>{} : ink::playtest::ParseScript(text, name);

        const bool freshData = dataDir.empty();
        if (freshData) dataDir = FreshDataDir();
        ink::GameSetup setup = ink::playtest::Driver::Headless(*pixels, contentDirs, dataDir, seed);
        setup.scene = scene;
        setup.cloudDir = cloudDir;
        const std::filesystem::path newGame = FreshDataDir();
        ink::playtest::ChangeNewGameSave(setup, saveValues, newGame);
        ink::playtest::ChangeServicesSettings(setup, servicesValues, newGame);
        int code = 0;
        {
            ink::playtest::Driver driver{std::move(setup), std::cout};
            try {
                if (!scriptFile.empty()) {
                    driver.Run(commands, name);
                } else {
                    std::string line;
                    for (int number = 1; !driver.Ended() && std::getline(std::cin, line); ++number) {
                        if (const auto command = ink::playtest::ParseLine(line, name, number)) {
                            driver.Run(*command, name);
                        }
                    }
                }
            } catch (const ink::playtest::ScriptError& failure) {
                std::cerr << "playtest: " << failure.what() << '\n';
                code = 1;
            }
        }
        if (freshData) std::filesystem::remove_all(dataDir);
        std::filesystem::remove_all(newGame);
        return code;
    } catch (const ink::playtest::ScriptError& failure) {
        std::cerr << "playtest: " << failure.what() << '\n';
        return 1;
    } catch (const std::exception& failure) {
        std::cerr << "playtest: " << failure.what() << '\n';
        return 1;
    }
}

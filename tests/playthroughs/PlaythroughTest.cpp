// Plays every script in tests/playthroughs against the real game, with no display.
//
// A script's first line may say how playtest runs it, and the test runs it the same way:
//     #! playtest --content tests/content --scene scene/exhibits
//
// With INK_SCREENSHOTS naming a folder, the scripts' pictures are kept there to be looked at.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/storage/Files.h"
#include "playtest/Driver.h"
#include "playtest/NewGameSave.h"
#include "support/WorldTest.h"

namespace ink::playtest {
namespace {

namespace fs = std::filesystem;

/// The options of a script's "#! playtest" line; paths are taken from the project's folder.
GameSetup SetupFor(const std::string& text, const fs::path& data, const fs::path& newGame) {
    const fs::path project = TestsDir().parent_path();
    std::vector<fs::path> contentDirs;
    std::string scene = "scene/main";
    IVec2 size{320, 180};
    uint64_t seed = 1;
    std::vector<std::string> saveValues;
    std::vector<std::string> servicesValues;
    if (text.starts_with("#! playtest")) {
        std::istringstream words{text.substr(11, text.find('\n') - 11)};
        for (std::string word, value; words >> word && words >> value;) {
            if (word == "--content") {
                contentDirs.push_back(project / value);
            } else if (word == "--scene") {
                scene = value;
            } else if (word == "--save") {
                saveValues.push_back(value);
            } else if (word == "--services") {
                servicesValues.push_back(value);
            } else if (word == "--seed") {
                seed = std::stoull(value);
            } else if (word == "--size") {
                const size_t cross = value.find('x');
                size = {std::stoi(value.substr(0, cross)), std::stoi(value.substr(cross + 1))};
            } else {
                throw std::invalid_argument("unknown playtest option " + word);
            }
        }
    }
    GameSetup setup = Driver::Headless(size, contentDirs, data, seed);
    setup.scene = scene;
    ChangeNewGameSave(setup, saveValues, newGame);
    ChangeServicesSettings(setup, servicesValues, newGame);
    return setup;
}

/// Every script of the folder, by name, so that each is a test of its own and they play side by side.
std::vector<std::string> Scripts() {
    std::vector<std::string> scripts;
    for (const auto& entry : fs::directory_iterator(TestsDir() / "playthroughs")) {
        if (entry.path().extension() == ".play") scripts.push_back(entry.path().stem().string());
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

class PlaythroughTest : public testing::TestWithParam<std::string> {};

TEST_P(PlaythroughTest, PlaysThrough) {
    const std::string name = GetParam() + ".play";
    const TempDir data;
    const TempDir pictures;
    const char* keep = std::getenv("INK_SCREENSHOTS");
    const TempDir newGame;
    const std::string text = ReadWholeFile(TestsDir() / "playthroughs" / name).value();
    std::ostringstream out;
    try {
        Driver driver{SetupFor(text, data.Path(), newGame.Path()), out, keep ? fs::path(keep) : pictures.Path()};
        driver.Run(ParseScript(text, name), name);
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what() << "\n" << out.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlaythroughTest, testing::ValuesIn(Scripts()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace ink::playtest

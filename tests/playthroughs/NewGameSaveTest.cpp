/*
 * Checks that "name=value" assignments change a copy of the new-game save or of the services
 * settings, and that the folder with the copy goes in front of the game's content folders. Each
 * test builds a headless setup, applies assignments to it and reads the written JSON back from a
 * temporary folder. The game's own file, still reachable through the last content folder, serves
 * for comparison.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/Files.h"
#include "playtest/Driver.h"
#include "playtest/NewGameSave.h"
#include "support/WorldTest.h"

namespace ink::playtest {
namespace {

namespace fs = std::filesystem;

/// The plain value named `name` in the first entry's data that holds it.
nlohmann::json ValueIn(const nlohmann::json& node, const std::string& name) {
    // Searches depth first and stops at the first match. Null stands for "not found here", so a
    // stored null is passed over as well.
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "data" && value.contains(name)) {
                // The named value wraps its plain one: the first entry is taken whatever its key,
                // then its first field with a leading underscore. From {"data": {"Dollars": {"k":
                // {"_v": 5}}}} the result is 5.
                for (const auto& [field, plain] : value[name].begin().value().items()) {
                    if (field.starts_with('_')) return plain;
                }
            }
            if (nlohmann::json found = ValueIn(value, name); !found.is_null()) return found;
        }
    } else if (node.is_array()) {
        for (const auto& item : node) {
            if (nlohmann::json found = ValueIn(item, name); !found.is_null()) return found;
        }
    }
    return nullptr;
}

TEST(NewGameSaveTest, ChangesTheNamedValuesInACopyThatTheGameFindsFirst) {
    const TempDir folder;
    GameSetup setup = Driver::Headless({320, 180}, {}, folder.Path() / "data", 1);
    const size_t gameFolders = setup.world.contentDirs.size();
    ChangeNewGameSave(setup, {"DoneTattoosCount=1", "Dollars=500.5"}, folder.Path() / "new-game");

    ASSERT_EQ(setup.world.contentDirs.size(), gameFolders + 1);
    EXPECT_EQ(setup.world.contentDirs.front(), folder.Path() / "new-game");
    // Parsed strictly, so the written copy must be JSON without comments; the game's own file
    // below is read with comments allowed.
    const auto changed = nlohmann::json::parse(ReadWholeFile(folder.Path() / "new-game" / "save.json").value());
    EXPECT_EQ(ValueIn(changed, "DoneTattoosCount"), 1);
    EXPECT_EQ(ValueIn(changed, "Dollars"), 500.5);
    // Everything else is the game's own new save.
    const auto original =
        nlohmann::json::parse(ReadWholeFile(setup.world.contentDirs.back() / "save.json").value(), nullptr, true, true);
    EXPECT_EQ(ValueIn(changed, "Premium"), ValueIn(original, "Premium"));
}

TEST(NewGameSaveTest, RefusesWhatTheSaveCannotTake) {
    const TempDir folder;
    // In order: a name the save lacks, no "=", no name before it, and two values that are not
    // numbers for a number.
    for (const char* assignment : {"NoSuchValue=1", "Dollars", "=1", "Dollars=lots", "Dollars=true"}) {
        SCOPED_TRACE(assignment);
        // A fresh setup for each assignment, so that no case starts from what an earlier one left.
        GameSetup setup = Driver::Headless({320, 180}, {}, folder.Path() / "data", 1);
        EXPECT_THROW(ChangeNewGameSave(setup, {assignment}, folder.Path() / "new-game"), std::invalid_argument);
    }
}

// A run may point the services elsewhere: the settings are a copy of the game's, first among the content folders
// and beside a changed save in the same folder.
TEST(NewGameSaveTest, ChangesServicesSettingsInACopyBesideTheSave) {
    const TempDir folder;
    GameSetup setup = Driver::Headless({320, 180}, {}, folder.Path() / "data", 1);
    const size_t gameFolders = setup.world.contentDirs.size();
    ChangeNewGameSave(setup, {"Dollars=5"}, folder.Path() / "new-game");
    // Text may come bare, like the address, or in quotes, which are not part of the stored value:
    // "abc" is read back as abc.
    ChangeServicesSettings(setup, {"configUrlTemplate=http://127.0.0.1:9/x/{0}", R"(applicationKey="abc")"},
                           folder.Path() / "new-game");

    ASSERT_EQ(setup.world.contentDirs.size(), gameFolders + 1) << "one folder holds both";
    // Relative, so the same path finds the copy under the new folder and the original under the
    // game's.
    const fs::path file = fs::path{"services"} / "settings.json";
    const auto changed = nlohmann::json::parse(ReadWholeFile(folder.Path() / "new-game" / file).value());
    EXPECT_EQ(changed["configUrlTemplate"], "http://127.0.0.1:9/x/{0}");
    EXPECT_EQ(changed["applicationKey"], "abc");
    const auto original =
        nlohmann::json::parse(ReadWholeFile(setup.world.contentDirs.back() / file).value(), nullptr, true, true);
    EXPECT_EQ(changed["videoAdsNetworkKey"], original["videoAdsNetworkKey"]);

    for (const char* assignment : {"noSuchSetting=1", "configUrlTemplate", "=x"}) {
        SCOPED_TRACE(assignment);
        EXPECT_THROW(ChangeServicesSettings(setup, {assignment}, folder.Path() / "other"), std::invalid_argument);
    }
}

}  // namespace
}  // namespace ink::playtest

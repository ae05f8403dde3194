#include <sstream>

#include "engine/net/Network.h"
#include "engine/storage/Files.h"
#include "game/save/DataSaver.h"
#include "playtest/Driver.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

constexpr EntryKey player{"PlayerData", "Player"};

/// The real game, played through its own input on a data folder and a cloud folder that the test prepares.
class SaveInGameTest : public testing::Test {
protected:
    /// A later run's save with some dollars.
    std::string SaveWith(float dollars) const {
        const std::string initial = *ReadWholeFile(SharedDataDir() / "content" / DataSaver::initialSave);
        Database database = Database::FromJson(initial, DataSaver::Types());
        database.Get<float>({player, "Dollars"}) = dollars;
        database.Get<int>({player, "GameRuns"}) = 3;
        return database.ToJson();
    }

    void Play(playtest::Driver& driver, std::string_view script) {
        driver.Run(playtest::ParseScript(std::string(script), "save.play"), "save.play");
    }

    TempDir data;
    TempDir cloud;
    std::ostringstream out;
};

TEST_F(SaveInGameTest, TheCounterShowsTheNewestGoodSlotAndClosingTheWindowSaves) {
    data.Write("save", SaveWith(10));
    data.Write("save_1", SaveWith(20));
    data.Write("save_2", SaveWith(30).substr(0, 300));
    data.Write("preferences.json", R"({"DataSaver.LastSaveIndexKey": 2})");
    cloud.Write(DataSaver::cloudSaveKey, "garbage");
    LogCapture log;
    {
        GameSetup setup = playtest::Driver::Headless({640, 360}, {}, data.Path(), 1);
        setup.cloudDir = cloud.Path();
        playtest::Driver driver{std::move(setup), out};
        driver.GetGame().GetWorld().Get<Network>().SetReachable(true);
        Play(driver, R"(
            wait 0.5
            tap widget AgeOk
            tap widget SummaryAccept
            wait 6
            expect text "20.00" visible
        )");
        DataSaver::Instance->IncreaseReviewAsks();  // reaches the disk only with the save on leaving
        Play(driver, "close");
    }
    // Starting the run wrote the slot after the newest good one, and leaving wrote the next.
    const auto read = [&](const std::filesystem::path& file) {
        return Database::FromJson(ReadWholeFile(file).value_or(""), DataSaver::Types());
    };
    EXPECT_EQ(read(data.Path() / "save_3").Get<int>({player, "ReviewAsks"}), 0);
    const Database newest = read(data.Path() / "save");
    EXPECT_FLOAT_EQ(newest.Get<float>({player, "Dollars"}), 20);
    EXPECT_EQ(newest.Get<int>({player, "ReviewAsks"}), 1);
    // The garbage in the cloud changed nothing, and the newest save took its place.
    EXPECT_EQ(read(cloud.Path() / DataSaver::cloudSaveKey).ToJson(), newest.ToJson());
}

}  // namespace
}  // namespace ink

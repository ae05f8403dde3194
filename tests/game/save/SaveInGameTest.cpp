#include "app/Game.h"
#include "engine/net/Network.h"
#include "engine/storage/Files.h"
#include "game/core/GameManager.h"
#include "game/save/DataSaver.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

constexpr EntryKey player{"PlayerData", "Player"};

/// The real game on a data folder that a test prepares, closed as the player closes the window.
class SaveInGameTest : public testing::Test {
protected:
    std::unique_ptr<Game> Start() {
        GameSetup setup;
        setup.world.contentDirs = {SharedDataDir() / "content"};
        setup.world.dataDir = data.Path();
        setup.cloudDir = cloud.Path();
        setup.sound = false;
        auto game = std::make_unique<Game>(std::move(setup));
        game->GetWorld().Get<Network>().SetReachable(true);
        for (int frame = 0; frame < 600 && !(GameManager::Instance && GameManager::Instance->DataLoaded); ++frame) {
            game->Step();
        }
        EXPECT_TRUE(GameManager::Instance && GameManager::Instance->DataLoaded);
        return game;
    }

    std::string SaveWith(float dollars) const {
        const std::string initial = *ReadWholeFile(SharedDataDir() / "content" / DataSaver::initialSave);
        Database database = Database::FromJson(initial, DataSaver::Types());
        database.Get<float>({player, "Dollars"}) = dollars;
        return database.ToJson();
    }

    TempDir data;
    TempDir cloud;
};

TEST_F(SaveInGameTest, TheGameTakesTheNewestGoodSlotAndSavesWhenTheWindowCloses) {
    data.Write("save", SaveWith(10));
    data.Write("save_1", SaveWith(20));
    data.Write("save_2", SaveWith(30).substr(0, 300));
    data.Write("preferences.json", R"({"DataSaver.LastSaveIndexKey": 2})");
    cloud.Write(DataSaver::cloudSaveKey, "garbage");
    {
        LogCapture log;
        auto game = Start();
        EXPECT_FLOAT_EQ(DataSaver::Instance->GetDollars(), 20);
        for (int frame = 0; frame < 6 * 60; ++frame) game->Step();
        DataSaver::Instance->IncreaseReviewAsks();  // reaches the disk only with the save on leaving
    }
    ASSERT_TRUE(std::filesystem::exists(data.Path() / "save_3"));
    const Database written = Database::FromJson(*ReadWholeFile(data.Path() / "save_3"), DataSaver::Types());
    EXPECT_FLOAT_EQ(written.Get<float>({player, "Dollars"}), 20);
    EXPECT_EQ(written.Get<int>({player, "ReviewAsks"}), 1);
    // The garbage in the cloud is replaced by the same save.
    EXPECT_EQ(ReadWholeFile(cloud.Path() / DataSaver::cloudSaveKey), ReadWholeFile(data.Path() / "save_3"));
}

}  // namespace
}  // namespace ink

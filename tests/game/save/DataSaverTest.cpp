/*
 * Tests how the game's save survives restarts, damage and failed writes. Saves rotate through four
 * slot files, and a preference notes which slot was written last. Most tests prepare slot files or
 * a cloud copy, boot a world on them, change values through DataSaver, and boot again to see what
 * reached the disk. The data and cloud folders outlast each world within a test, so every Boot
 * acts as a restart of the game. Which slot was written last tells whether a change wrote at once,
 * waited for the timed save, or did not write.
 */
#include <algorithm>

#include "engine/base/EnumNames.h"
#include "engine/content/Content.h"
#include "engine/net/Network.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "game/save/DataSaver.h"
#include "providers/CloudStore.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// The entry that holds the dollars and the save's own time stamp. The tests use it to change a
// save's content without going through DataSaver.
constexpr EntryKey player{"PlayerData", "Player"};

/// A data folder, a cloud folder, and the save system booted on them as the game boots it.
class DataSaverTest : public WorldTest {
protected:
    /// Boots a world, online or not, and loads the save.
    DataSaver& Boot(bool online = false, bool forceNew = false, std::string locale = "en_US") {
        // The old world goes first, so that two worlds never work on the same folder. References
        // from an earlier Boot are dead from here on, which is why the tests take the returned one
        // anew.
        world.reset();
        spawned.clear();
        world = std::make_unique<World>(WorldSettings{
            .contentDirs = {TestsDir() / "content", SharedDataDir() / "content"},
            .dataDir = data.Path(),
            .deviceLocale = std::move(locale),
        });
        // The cloud store and the network state have to be in place before StartLoad, which begins
        // the cloud step.
        world->Install(std::make_shared<CloudStore>(cloud.Path()));
        Service<Network>().SetReachable(online);
        DataSaver& saver = *Spawn(R"({"components": {"DataSaver": {}}})").GetComponent<DataSaver>();
        // This event is static and outlives the world. Without the unsubscribing, a second Boot
        // would leave two handlers and count each announcement twice.
        DataSaver::OnDataLoaded.Unsubscribe(this);
        DataSaver::OnDataLoaded.Subscribe(this, [this] { ++loadedEvents; });
        bool cloudStepEnded = false;
        // The handler refers to a local variable, so it is taken off again before this function
        // returns.
        saver.e_OnCloudSaveInitialized.Subscribe(this, [&] { cloudStepEnded = true; });
        loadedEvents = 0;
        saver.StartLoad();
        // The cloud step has to end offline as well. The bound of ten frames turns a step that
        // never ends into a failed check.
        for (int frame = 0; frame < 10 && !cloudStepEnded; ++frame) RunFrames(1);
        saver.e_OnCloudSaveInitialized.Unsubscribe(this);
        EXPECT_TRUE(cloudStepEnded);
        // Loading comes after the cloud step, because only then is it known whether a cloud copy
        // can be used.
        saver.LoadData(forceNew);
        return saver;
    }

    /// The dollars that a new game starts with.
    float NewGameDollars() const {
        // The amount is read from the content, so the tests do not depend on its number. Like
        // SaveWith, this goes through a service and is called while a world stands.
        Database database = Database::FromJson(Service<Content>().ReadFile(DataSaver::initialSave), DataSaver::Types());
        return database.Get<float>({player, "Dollars"});
    }

    /// The new game's save with some dollars.
    std::string SaveWith(float dollars) const {
        // The save passes through the database and back to text, so it is complete and well formed
        // in all but the changed amount.
        Database database = Database::FromJson(Service<Content>().ReadFile(DataSaver::initialSave), DataSaver::Types());
        database.Get<float>({player, "Dollars"}) = dollars;
        return database.ToJson();
    }

    // Slot 0 is "save", slot 1 "save_1", and so on. Tests that write slots by hand do so before
    // Boot, since a running world does not read them again.
    void WriteSlot(int slot, const std::string& text) const {
        data.Write(std::string(DataSaver::saveNames[slot]), text);
    }
    // Gives -1 while no slot has been noted, which differs from slot 0, the one a new game is
    // written to.
    int LastSlot() const { return Service<Preferences>().GetInt(DataSaver::lastSaveIndexKey, -1); }
    bool HasSlot(int slot) const { return std::filesystem::exists(data.Path() / DataSaver::saveNames[slot]); }

    // Shared by all boots of a test. A file that the test writes here stands for a copy that
    // another device uploaded.
    TempDir cloud;
    int loadedEvents = 0;
};

/// The save system on a game whose furniture tables are empty. A new game brings its starting furniture; these tests
/// count records from the first.
class FurnitureNumbersTest : public DataSaverTest {
protected:
    // Written before the test boots. No slot is noted in the preferences, yet the loader finds
    // this one, so the new game's furniture never comes in.
    FurnitureNumbersTest() { WriteSlot(0, SaveWithoutFurniture()); }

    std::string SaveWithoutFurniture() const {
        Database database = Database::FromJson(Service<Content>().ReadFile(DataSaver::initialSave), DataSaver::Types());
        const std::pair<const char*, const char*> tables[] = {{"Shelves", "ShelvesNumber"},
                                                              {"Decoration", "DecorationNumber"},
                                                              {"OtherFurniture", "OtherFurnitureNumber"}};
        for (const auto& [table, counter] : tables) {
            const EntryKey entry{table, table};
            // The names are collected first and removed afterwards, because removing while going
            // through the values would change what is being walked.
            std::vector<std::string> records;
            for (const auto& [name, value] : database.Values(entry)) {
                if (name != counter) records.push_back(name);
            }
            for (const std::string& name : records) database.Remove({entry, name});
            // The counter is set to 0 and not removed, since a save without one of its counters
            // does not serve and would be passed over.
            database.Get<int>({entry, counter}) = 0;
        }
        return database.ToJson();
    }
};

// A new game raises the loaded event twice, a later run only once. The new save is written to slot
// 0 as an exact copy of the initial one, and the first change then goes to slot 1.
TEST_F(DataSaverTest, ANewGameStartsFromTheInitialSaveAndAnnouncesItTwice) {
    DataSaver& saver = Boot();
    EXPECT_EQ(loadedEvents, 2);
    EXPECT_TRUE(saver.IsDataLoaded());
    EXPECT_EQ(LastSlot(), 0);
    EXPECT_EQ(ReadWholeFile(data.Path() / "save"), Service<Content>().ReadFile(DataSaver::initialSave));
    EXPECT_EQ(DataSaver::FindProblem(Database::FromJson(*ReadWholeFile(data.Path() / "save"), DataSaver::Types())),
              std::nullopt);
    EXPECT_EQ(saver.GetGameRuns(), 0);

    saver.IncreaseGameRuns();
    EXPECT_EQ(LastSlot(), 1);
    EXPECT_EQ(Boot().GetGameRuns(), 1);
    EXPECT_EQ(loadedEvents, 1);
}

TEST_F(DataSaverTest, NothingIsWrittenBeforeTheLoad) {
    // Reboot and Spawn are used here in place of Boot, which would load. Saving at this point must
    // do nothing, or an empty state would take the place of a real save.
    Reboot();
    DataSaver& saver = *Spawn(R"({"components": {"DataSaver": {}}})").GetComponent<DataSaver>();
    saver.SaveData();
    EXPECT_FALSE(HasSlot(0));
    EXPECT_FALSE(HasSlot(1));
    EXPECT_EQ(LastSlot(), -1);
}

TEST_F(DataSaverTest, LoadingFallsBackThroughOlderSlots) {
    // The first 200 characters end in the middle of the text, as after a write that was cut off.
    const std::string cut = SaveWith(30).substr(0, 200);
    std::string lacksLicences = SaveWith(30);
    // Only the name changes, so the text remains good JSON and the fault shows only when the
    // content is checked.
    lacksLicences.replace(lacksLicences.find("\"Licenses\""), 10, "\"Licences\"");
    std::string dollarsAsWhole = SaveWith(30);
    for (int twice = 0; twice < 2; ++twice) {
        // A replaced name no longer matches, so the second pass finds the next one. The numbers
        // stay as they are and only their declared type is wrong.
        dollarsAsWhole.replace(dollarsAsWhole.find("\"FloatType\""), 11, "\"IntType\"");
    }
    std::string lacksCounter = SaveWith(30);
    lacksCounter.replace(lacksCounter.find("\"OtherFurnitureNumber\""), 22, "\"OtherFurnitureCount\"");
    const std::string none;
    const struct {
        const char* name;
        // The slot noted as the newest. The search starts there and goes down, from 0 round to 3:
        // with 2 noted and slot 2 cut short, slot 1 loads and gives 20 dollars.
        int preference;
        std::array<std::string, 4> slots;  // empty for no file
        float dollars;
        // The next write goes to the slot after the noted one, not after the loaded one: with 2
        // noted and slot 1 loaded it goes to 3, and after 3 comes 0. If nothing serves, the new
        // game takes slot 0 and the next write slot 1. A note of 7 is no slot; slot 0 loads and 1
        // follows.
        int nextSlot;
    } cases[] = {
        {"newest cut short", 2, {SaveWith(10), SaveWith(20), cut, none}, 20, 3},
        {"newest unreadable", 1, {SaveWith(10), "{}", none, none}, 10, 2},
        {"newest missing", 3, {SaveWith(10), SaveWith(20), SaveWith(30), none}, 30, 0},
        {"wrapping round", 0, {cut, none, none, SaveWith(40)}, 40, 1},
        {"preference out of range", 7, {SaveWith(10), SaveWith(20), none, none}, 10, 1},
        {"a value without a default missing", 1, {SaveWith(10), lacksLicences, none, none}, 10, 2},
        {"a value of another type", 1, {SaveWith(10), dollarsAsWhole, none, none}, 10, 2},
        {"a counter missing", 1, {SaveWith(10), lacksCounter, none, none}, 10, 2},
        {"nothing usable", 2, {cut, "[]", cut, none}, NewGameDollars(), 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The old world has to be gone before its folder is emptied and filled by hand.
        world.reset();
        std::filesystem::remove_all(data.Path());
        for (int slot = 0; slot < 4; ++slot) {
            if (!test.slots[slot].empty()) WriteSlot(slot, test.slots[slot]);
        }
        data.Write("preferences.json", R"({"DataSaver.LastSaveIndexKey": )" + std::to_string(test.preference) + "}");
        LogCapture log;
        DataSaver& saver = Boot();
        EXPECT_FLOAT_EQ(saver.GetDollars(), test.dollars);
        saver.IncreaseDollars(1);
        EXPECT_EQ(LastSlot(), test.nextSlot);
        // Another boot proves that the write and the note agree: it has to find the slot just
        // written, with one dollar more.
        EXPECT_FLOAT_EQ(Boot().GetDollars(), test.dollars + 1);
    }
}

// Slot 1 is noted as the newest but breaks off in the middle. The loader passes on to slot 0 and
// keeps the damaged text under another name, so a later write to slot 1 cannot destroy it.
TEST_F(DataSaverTest, ADamagedSlotIsSetAsideWithAMessage) {
    WriteSlot(0, SaveWith(10));
    WriteSlot(1, "[{\"Key\": ");
    data.Write("preferences.json", R"({"DataSaver.LastSaveIndexKey": 1})");
    LogCapture log;
    Boot();
    EXPECT_THAT(log.lines, Contains(HasSubstr("save_1 does not serve (the text is not JSON) and was set aside as "
                                              "save_1.damaged")));
    EXPECT_THAT(log.lines, Contains("Exception catch: the text is not JSON"));
    // The text set aside has to be the damaged one, unchanged.
    EXPECT_EQ(ReadWholeFile(data.Path() / "save_1.damaged"), "[{\"Key\": ");
}

TEST_F(DataSaverTest, WithTheNewestSlotNotedNowhereTheSlotWrittenLastLoads) {
    // Stamps a save with a time some hours ahead, so that the order in time can differ from the
    // order of the slots.
    const auto writtenAt = [&](float dollars, int hours) {
        Database database = Database::FromJson(SaveWith(dollars), DataSaver::Types());
        database.Add({player, "SAVE_INFO"}, SaveInfoRecord{DateTime::UtcNow() + std::chrono::hours(hours), ""});
        return database.ToJson();
    };
    // Slot 1 has the latest stamp, three hours ahead. Neither the first slot nor the last would
    // give the expected 20 dollars.
    const std::string slots[] = {writtenAt(10, 1), writtenAt(20, 3), writtenAt(30, 2)};
    // Three ways to have no usable note: preferences that are not JSON, ones without the key, and
    // a number beyond the four slots.
    for (const char* preferences : {"{\"DataSaver.LastSaveIndexKey\": ", "{}", "{\"DataSaver.LastSaveIndexKey\": 9}"}) {
        SCOPED_TRACE(preferences);
        world.reset();
        std::filesystem::remove_all(data.Path());
        for (int slot = 0; slot < 3; ++slot) WriteSlot(slot, slots[slot]);
        // A damaged slot among the candidates has no readable stamp and must not stop the search.
        WriteSlot(3, "[{\"Key\": ");
        data.Write("preferences.json", preferences);
        LogCapture log;
        DataSaver& saver = Boot();
        EXPECT_FLOAT_EQ(saver.GetDollars(), 20);
        saver.IncreaseDollars(1);
        // Writing goes on after the slot that was found, from 1 to 2. Slots 0 and 1 stay, so the
        // state just loaded remains as a fallback.
        EXPECT_EQ(LastSlot(), 2);
        EXPECT_FLOAT_EQ(Boot().GetDollars(), 21);
        EXPECT_TRUE(HasSlot(0) && HasSlot(1));
    }
}

// Every step of writing a file fails once for the save and once for the preferences. Whichever it
// is, the next start has to find either the state before the change or the one after it.
TEST_F(DataSaverTest, AFailedStepOfAWriteLeavesTheOldStateOrTheNew) {
    for (const FileOperation failing : {FileOperation::Open, FileOperation::Write, FileOperation::Sync,
                                        FileOperation::Close, FileOperation::Rename, FileOperation::SyncFolder}) {
        for (const char* file : {"save", "preferences.json"}) {
            SCOPED_TRACE(std::string(EnumName(failing)) + " of " + file);
            world.reset();
            std::filesystem::remove_all(data.Path());
            // Round the slots once, so that the one to be written holds an older state: 2 dollars more in slot 2.
            DataSaver& first = Boot();
            // From slot 0 the five writes go to 1, 2, 3, 0 and 1. The next one goes to slot 2,
            // which still holds the state after the second dollar.
            for (int write = 0; write < 5; ++write) first.IncreaseDollars(1);
            ASSERT_EQ(LastSlot(), 1);

            DataSaver& saver = Boot();
            // Installed after the load, so that only the write under test meets the fault.
            FileFaults& faults = world->Install(std::make_shared<FileFaults>());
            // Syncing the folder is the same step for every file.
            faults.shouldFail = [&](FileOperation operation, const std::filesystem::path& path) {
                // Matching the start of the name also covers names that only begin this way, such
                // as "save_2".
                return operation == failing &&
                       (operation == FileOperation::SyncFolder || path.filename().string().starts_with(file));
            };
            LogCapture log;
            saver.IncreaseDollars(10);
            // The fault ends before the next boot, which has to read and write normally.
            faults.shouldFail = nullptr;
            const float loaded = Boot().GetDollars();
            const float before = NewGameDollars() + 5;
            // Only 5 or 15 dollars above the start are right. A result of 2 above would mean that
            // the old content of slot 2 had been taken for the newest.
            EXPECT_TRUE(loaded == before || loaded == before + 10) << loaded;
        }
    }
}

TEST_F(DataSaverTest, AFailedWriteStaysPendingAndTheSlotsDoNotMove) {
    DataSaver& saver = Boot();
    FileFaults& faults = world->Install(std::make_shared<FileFaults>());
    // The path is ignored, so every rename fails, for the save and for the preferences alike.
    faults.shouldFail = [](FileOperation operation, const std::filesystem::path&) {
        return operation == FileOperation::Rename;
    };
    LogCapture log;
    const auto told = [&] {
        return std::ranges::count_if(
            log.lines, [](const std::string& line) { return line.find("Cannot write the save") != std::string::npos; });
    };
    saver.IncreasePremium(1);
    // The note stays at slot 0, where the new game went, and no slot 1 appears. A slot counts as
    // written only after the whole write has succeeded.
    EXPECT_EQ(LastSlot(), 0);
    EXPECT_FALSE(HasSlot(1));
    // A disk that stays full is told once, not at every change.
    saver.IncreasePremium(1);
    // Long enough for one timed save, which tries the pending change, fails as well and stays
    // silent.
    RunSeconds(31);
    EXPECT_EQ(told(), 1);

    // The timed save tries again.
    faults.shouldFail = nullptr;
    // The same pending changes now go through, into the slot that the failed tries were meant for.
    RunSeconds(31);
    EXPECT_EQ(LastSlot(), 1);
    faults.shouldFail = [](FileOperation operation, const std::filesystem::path&) {
        return operation == FileOperation::Rename;
    };
    saver.IncreasePremium(1);
    EXPECT_EQ(told(), 2) << "a new failure after a good write is told again";
    faults.shouldFail = nullptr;
    EXPECT_EQ(Boot().GetPremium(), 12);
}

// The thirty seconds run from one timed save to the next, not from the change. A change at 10
// seconds is still unwritten at 29.9 and is written by 30.1, about twenty seconds after it was
// made.
TEST_F(DataSaverTest, TheTimedSaveWritesPendingChangesAtMostEveryThirtySeconds) {
    DataSaver& saver = Boot();
    int timedSaves = 0;
    saver.OnTimedSave.Subscribe(this, [&] { ++timedSaves; });
    RunSeconds(10);
    saver.SaveCardboxes({CardboxRecord{.ProductTypeId = 3}}, false);
    RunSeconds(19.9f);
    EXPECT_EQ(LastSlot(), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(LastSlot(), 1);
    EXPECT_EQ(timedSaves, 1);

    RunSeconds(5);
    // This change comes at about 35 seconds. It is still waiting at 59.6 and written by 60.6; a
    // timer started by the change would have waited until about 65.
    saver.SaveCardboxes({}, false);
    RunSeconds(24.5f);
    EXPECT_EQ(LastSlot(), 1);
    RunSeconds(1);
    EXPECT_EQ(LastSlot(), 2);
    EXPECT_EQ(timedSaves, 2);

    // A forced change goes at once and leaves nothing pending.
    saver.SaveCardboxes({}, true);
    EXPECT_EQ(LastSlot(), 3);
    // A whole period passes and the slot stays at 3, so the forced write has cleared the mark that
    // something is pending.
    RunSeconds(31);
    EXPECT_EQ(LastSlot(), 3);
}

// Follows one game over two devices. The cloud copy of 70 is taken by a device without a save, and
// one more dollar makes 71, which goes back up. Offline play then brings the local save to 76, and
// the next online start keeps it over the 71 in the cloud.
TEST_F(DataSaverTest, TheCloudCopyCountsOnlyWhenItIsAGoodSaveAndNotOlder) {
    // Another device wrote the cloud copy; this one starts new and takes it.
    cloud.Write(DataSaver::cloudSaveKey, SaveWith(70));
    Boot(true).IncreaseDollars(1);
    // The upload needs some frames. Without them the world could end before the copy has left.
    RunFrames(2);

    // Progress made offline is newer than the cloud copy, so it stays.
    DataSaver& offline = Boot(false);
    EXPECT_FLOAT_EQ(offline.GetDollars(), 71);
    offline.IncreaseDollars(5);
    EXPECT_FLOAT_EQ(Boot(true).GetDollars(), 76);

    // A copy written later elsewhere replaces the local save.
    Database later = Database::FromJson(SaveWith(90), DataSaver::Types());
    // The stamp lies an hour ahead, so this copy is later than anything that the test has saved by
    // itself.
    later.Add({player, "SAVE_INFO"}, SaveInfoRecord{DateTime::UtcNow() + std::chrono::hours(1), ""});
    cloud.Write(DataSaver::cloudSaveKey, later.ToJson());
    EXPECT_FLOAT_EQ(Boot(true).GetDollars(), 90);

    // Garbage, or a save that lacks values, changes nothing.
    for (const std::string& garbage : {std::string("}{"), std::string("[]"), SaveWith(99).substr(0, 500)}) {
        // The 90 dollars were loaded but no change followed to write them, so the local slots
        // still hold 76. Each bad copy has to lead back to that amount, with a message in the log.
        SCOPED_TRACE(garbage);
        cloud.Write(DataSaver::cloudSaveKey, garbage);
        LogCapture log;
        EXPECT_FLOAT_EQ(Boot(true).GetDollars(), 76);
        EXPECT_THAT(log.lines, Contains(HasSubstr("The cloud copy of the save is not used")));
    }
}

TEST_F(DataSaverTest, ANewGameByRequestDropsTheCloudCopy) {
    DataSaver& first = Boot(true);
    first.IncreaseDollars(5);
    RunFrames(2);
    // Makes sure that there is a copy to drop, since otherwise the test would pass without showing
    // anything.
    ASSERT_TRUE(std::filesystem::exists(cloud.Path() / "SAVE_DATA"));

    // The second argument asks for a new game although a local save and a cloud copy both exist.
    DataSaver& fresh = Boot(true, true);
    EXPECT_FLOAT_EQ(fresh.GetDollars(), NewGameDollars());
    // A new game by request is announced once, unlike the very first one, which is announced
    // twice.
    EXPECT_EQ(loadedEvents, 1);
    fresh.IncreaseDollars(1);
    RunFrames(2);
    // One dollar above the start, not five: neither the old slots nor the old cloud copy comes
    // back at the next online start.
    EXPECT_FLOAT_EQ(Boot(true).GetDollars(), NewGameDollars() + 1);
}

TEST_F(DataSaverTest, ClearingDeletesEverySlotAndTheCloudCopy) {
    Boot(true).IncreaseDollars(1);
    RunFrames(2);
    // The new game filled slot 0 and the change slot 1, so both parts of the clearing have
    // something to delete.
    ASSERT_TRUE(HasSlot(0) && HasSlot(1) && std::filesystem::exists(cloud.Path() / "SAVE_DATA"));
    LogCapture log;
    DataSaver::ClearLocalSave();
    DataSaver::ClearCloudSave();
    // The cloud copy is deleted over the next frames, not within the call.
    RunFrames(2);
    EXPECT_FALSE(HasSlot(0) || HasSlot(1));
    EXPECT_FALSE(std::filesystem::exists(cloud.Path() / "SAVE_DATA"));
    EXPECT_THAT(log.lines, Contains(HasSubstr("DATA SAVER SYNCHRONIZED DELETE")));
    EXPECT_FLOAT_EQ(Boot(true).GetDollars(), NewGameDollars());
}

TEST_F(DataSaverTest, CurrenciesStopAtZeroAndCountersWriteAsTheyShould) {
    DataSaver& saver = Boot();
    // Leaves 7.5 dollars, so that taking 10 would go below zero. Adding a negative amount is held
    // at zero in the same way: 2 less 3 gives 0.
    saver.DecreaseDollars(NewGameDollars() - 7.5f);
    saver.DecreaseDollars(10);
    EXPECT_EQ(saver.GetDollars(), 0);
    saver.IncreaseDollars(2);
    saver.IncreaseDollars(-3);
    EXPECT_EQ(saver.GetDollars(), 0);
    saver.DecreasePremium(13);
    EXPECT_EQ(saver.GetPremium(), 0);
    saver.IncreasePremium(-2);  // only spending stops at 0
    EXPECT_EQ(saver.GetPremium(), -2);
    // Six changes of currency came before, and each wrote, even where the amount was held at zero.
    // From slot 0 they end at slot 2.
    EXPECT_EQ(LastSlot(), 6 % 4);

    // These change the database only; the next write takes them along.
    saver.IncreaseExperience(false);
    saver.SetDayNumber(4);
    saver.SetDayTime(3600);
    saver.SetShopOpen(true);
    saver.IncreaseReviewAsks();
    saver.IncreaseDoneTattoosCount();
    saver.SetMusicOff(true);
    saver.SetRotationSensitivity(2.5f);
    // The getter hands out the stored object itself, so an assignment to its field changes the
    // database.
    saver.GetQuestsData().ActiveQuestId = "q1";
    EXPECT_EQ(saver.GetConversionValue(), 0);
    // With false the value waits for the next write, so the slot is still 2 afterwards.
    saver.SetConversionValue(3, false);
    EXPECT_EQ(LastSlot(), 2);
    // This one writes, and the next boot shows that all the waiting values above went along with
    // it.
    saver.IncreaseCheckouts();
    EXPECT_EQ(LastSlot(), 3);

    DataSaver& again = Boot();
    EXPECT_EQ(again.GetExperience(), 1);
    EXPECT_EQ(again.GetCheckouts(), 1);
    EXPECT_EQ(again.GetDayNumber(), 4);
    EXPECT_EQ(again.GetDayTime(), 3600);
    EXPECT_TRUE(again.GetShopOpen());
    EXPECT_EQ(again.GetReviewAsks(), 1);
    EXPECT_EQ(again.GetDoneTattoosCount(), 1);
    EXPECT_TRUE(again.HasMusicOff());
    EXPECT_FALSE(again.HasSoundOff());
    EXPECT_EQ(again.GetRotationSensitivity(), 2.5f);
    EXPECT_EQ(again.GetQuestsData().ActiveQuestId, "q1");
    EXPECT_EQ(again.GetConversionValue(), 3);
}

// Prices are kept as text, and a written one has a decimal point whatever the device's language.
// Reading also accepts the mark of the device's own language, so a save with "2,5" gives 2.5 on a
// German device.
TEST_F(DataSaverTest, PricesAreInvariantTextAndOlderRegionalOnesStillRead) {
    DataSaver& saver = Boot();
    // A product without a stored price gives 0.
    EXPECT_EQ(saver.GetProductPrice(12), 0);
    saver.SetProductPrice(12, 1.5f);
    saver.SetTattooPrice(3, 20);
    EXPECT_EQ(LastSlot(), 2);
    EXPECT_THAT(*ReadWholeFile(data.Path() / "save_2"), HasSubstr(R"("12": "1.5")"));

    // The world has to end before its newest slot is changed by hand. Only the price is replaced,
    // so the rest still serves as a save.
    world.reset();
    std::string text = *ReadWholeFile(data.Path() / "save_2");
    text.replace(text.find(R"("12": "1.5")"), 11, R"("12": "2,5")");
    data.Write("save_2", text);
    EXPECT_EQ(Boot().GetProductPrice(12), 0);  // the comma is no decimal mark in English
    DataSaver& german = Boot(false, false, "de_DE");
    EXPECT_EQ(german.GetProductPrice(12), 2.5f);
    EXPECT_EQ(german.GetTattooPrice(3), 20);
    // Writing on the German device puts a point, not a comma, into the next slot.
    german.SetProductPrice(12, 3.25f);
    EXPECT_THAT(*ReadWholeFile(data.Path() / "save_3"), HasSubstr(R"("12": "3.25")"));
}

// Three unlocks give three writes, the repeated one included, while licence 4 appears in the list
// only once.
TEST_F(DataSaverTest, LicencesAreKeptOnceButEachUnlockWrites) {
    DataSaver& saver = Boot();
    saver.SetLicenseUnlocked(4);
    saver.SetLicenseUnlocked(4);
    saver.SetTattoosLicenseUnlocked(1);
    EXPECT_EQ(LastSlot(), 3);
    // The new game already owns the first licence.
    EXPECT_EQ(std::ranges::count(saver.GetUnlockedLicenses(), 4), 1);
    EXPECT_TRUE(saver.IsLicenseUnlocked(4));
    // Product and tattoo licences are separate lists: number 1 was unlocked for tattoos only, and
    // the products must not see it.
    EXPECT_FALSE(saver.IsLicenseUnlocked(1));
    EXPECT_TRUE(Boot().IsTattoosLicenseUnlocked(1));
}

TEST_F(DataSaverTest, MissingSettingsAndBonusesReadAsDefaults) {
    std::string text = SaveWith(10);
    // Under the changed name the settings are missing from the save. It still loads, because each
    // of them has a default, unlike the licences, whose absence makes a slot useless.
    text.replace(text.find("\"Settings\""), 10, "\"Setting5\"");
    WriteSlot(0, text);
    DataSaver& saver = Boot();
    EXPECT_EQ(saver.GetRotationSensitivity(), 1);
    EXPECT_FALSE(saver.HasMusicOff() || saver.HasSoundOff() || saver.HasDoubleJoystick() || saver.HasLowerResolution());
    EXPECT_EQ(saver.GetIncomeBonusData().BonusPercentage, 0);
    EXPECT_EQ(saver.GetIncomeBonusData().BonusEndDate, DateTime{});
    // Without a stored closing time the present moment is given, so a first start sees no time
    // away. The second of slack allows for the time between the two readings.
    EXPECT_GE(saver.GetLastCloseTime(), DateTime::Now() + DateTime::Ticks(-std::chrono::seconds(1)));

    saver.SaveExitTime();
    const DateTime left = saver.GetLastCloseTime();
    saver.SetIncomeBonus(left, 20);
    // Writes whatever is still waiting, so that the next boot reads both the closing time and the
    // bonus from the disk.
    saver.SaveData();
    DataSaver& again = Boot();
    EXPECT_EQ(again.GetLastCloseTime(), left);
    EXPECT_EQ(again.GetIncomeBonusData().BonusPercentage, 20);
    // A question about a vehicle licence ends in an exception and not in a plain false.
    EXPECT_THROW(again.IsVehicleLicenseUnlocked(1), std::logic_error);
}

// The caller's number is passed by reference: -1 asks for a new one, which is filled in, and any
// other updates that record. After a removal the later records move down by one, so the numbers
// always run from 0 without a gap.
TEST_F(FurnitureNumbersTest, FurnitureTakesTheNextNumberAndRemovalLeavesNoHole) {
    DataSaver& saver = Boot();
    int ids[3] = {-1, -1, -1};
    for (int i = 0; i < 3; ++i) {
        saver.SaveDecoration(ids[i], FurnitureRecord{.FurnitureTypeId = 10 + i, .FurniturePosition = Vec3(i)}, false);
        EXPECT_EQ(ids[i], i);
    }
    // An update moves the record and keeps its kind.
    saver.SaveDecoration(ids[1], FurnitureRecord{.FurnitureTypeId = 99, .FurniturePosition = Vec3(7)}, false);
    std::vector<int> lowered;
    // Whoever keeps a number has to lower it when a smaller one is dropped. With 0 removed, the
    // piece numbered 2 becomes 1; a holder that ignored this would afterwards change the wrong
    // record.
    saver.OnDecorationRemoved.Subscribe(this, [&](int dropped) {
        lowered.push_back(dropped);
        if (ids[2] > dropped) --ids[2];
    });
    // The caller's own number goes back to -1, which marks the piece as no longer stored.
    saver.RemoveDecoration(ids[0]);
    EXPECT_EQ(ids[0], -1);
    EXPECT_EQ(ids[2], 1);
    EXPECT_THAT(lowered, ElementsAre(0));
    EXPECT_EQ(LastSlot(), 1);  // written at once

    DataSaver& again = Boot();
    // The former record 1 is now 0. It kept type 11 although the update named 99, and it has the
    // position from that update.
    const auto loaded = again.DecorationsToLoad();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].FurnitureIndex, 0);
    EXPECT_EQ(loaded[0].FurnitureTypeId, 11);
    EXPECT_EQ(loaded[0].FurniturePosition, Vec3(7));
    EXPECT_EQ(loaded[1].FurnitureIndex, 1);
    EXPECT_EQ(loaded[1].FurnitureTypeId, 12);

    // The next new piece takes the number after the last.
    int next = -1;
    again.SaveDecoration(next, {}, true);
    EXPECT_EQ(next, 2);
    again.RemoveDecoration(next);
    again.RemoveDecoration(next);  // already gone: nothing
    EXPECT_EQ(again.DecorationsToLoad().size(), 2u);
}

// An update of a shelf keeps the first type, 5, and replaces the products. Other furniture takes
// the new type as well, so 1 becomes 2.
TEST_F(FurnitureNumbersTest, ShelvesAndOtherFurnitureKeepTheirOwnRules) {
    DataSaver& saver = Boot();
    int shelf = -1;
    ShelfRecord record;
    record.FurnitureTypeId = 5;
    record.Products = {{.productDataId = 1, .productCount = 4, .shelfIndex = 0},
                       {.productDataId = 2, .productCount = 1, .shelfIndex = 2}};
    saver.SaveShelf(shelf, record, false);
    record.FurnitureTypeId = 6;
    record.Products.pop_back();
    saver.SaveShelf(shelf, record, false);
    int chair = -1;
    saver.SaveOtherFurniture(chair, FurnitureRecord{.FurnitureTypeId = 1}, false);
    // The true writes at once and takes the waiting shelf along, which is why the next boot finds
    // both.
    saver.SaveOtherFurniture(chair, FurnitureRecord{.FurnitureTypeId = 2}, true);

    DataSaver& again = Boot();
    const auto shelves = again.LoadShelves();
    ASSERT_EQ(shelves.size(), 1u);
    EXPECT_EQ(shelves[0].FurnitureTypeId, 5);
    ASSERT_EQ(shelves[0].Products.size(), 1u);
    EXPECT_EQ(shelves[0].Products[0].productCount, 4);
    ASSERT_EQ(again.OtherFurnitureToLoad().size(), 1u);
    EXPECT_EQ(again.OtherFurnitureToLoad()[0].FurnitureTypeId, 2);

    // The only shelf has number 0, so a variable with that value is enough to name it.
    int gone = 0;
    again.RemoveShelf(gone);
    EXPECT_TRUE(again.LoadShelves().empty());
}

TEST_F(FurnitureNumbersTest, DamagedNumbersInASaveNeitherCrashNorHang) {
    std::string text = SaveWithoutFurniture();
    // Finds the named counter, then the "_int" after it, and replaces everything up to the next
    // comma. The text is changed directly because no call of DataSaver would store such numbers.
    const auto counter = [&](const char* name, const char* value) {
        const size_t at = text.find("\"_int\"", text.find(name));
        text.replace(at, text.find(',', at) - at, std::string("\"_int\": ") + value);
    };
    // The counter claims two billion records where there are none. Loading has to end quickly with
    // an empty list and not try every number.
    counter("\"DecorationNumber\"", "2000000000");
    counter("\"ShelvesNumber\"", "-5");
    // The largest int: adding one to it would overflow, so it must not be used in a sum without a
    // check.
    counter("\"CardboxNumber\"", "2147483647");
    WriteSlot(0, text);
    DataSaver& saver = Boot();
    EXPECT_TRUE(saver.DecorationsToLoad().empty());
    EXPECT_TRUE(saver.LoadShelves().empty());
    EXPECT_TRUE(saver.LoadCardboxes().empty());
    int shelf = -1;
    saver.SaveShelf(shelf, {}, false);
    // The counter of -5 was taken as 0, so the first new shelf gets number 0 and can be loaded
    // again.
    EXPECT_EQ(shelf, 0);
    EXPECT_EQ(saver.LoadShelves().size(), 1u);
}

// A saved list takes the place of the earlier one and is not added to it: two boxes and then one
// leave one.
TEST_F(DataSaverTest, ListsReplaceTheirWholeEntry) {
    DataSaver& saver = Boot();
    saver.SaveCardboxes({{.ProductType = ProductType::Furniture, .ProductTypeId = 3}, {.ProductTypeId = 4}}, false);
    saver.SaveCardboxes({{.ProductType = ProductType::Furniture, .ProductTypeId = 5}}, false);
    saver.SaveOrders({{.productId = 7, .remainingOrderTime = 12.5f, .amount = 2}}, false);
    EXPECT_TRUE(saver.LoadActiveStoreServices().empty());
    saver.SaveActiveStoreServices({{.ServiceID = "clean", .Start = {1, 100}, .End = {2, 100}}}, false);
    // The lists above were saved without a write. The order count writes, and the lists reach the
    // disk with it.
    saver.IncreaseOrders(3);

    DataSaver& again = Boot();
    ASSERT_EQ(again.LoadCardboxes().size(), 1u);
    EXPECT_EQ(again.LoadCardboxes()[0].ProductType, ProductType::Furniture);
    EXPECT_EQ(again.LoadCardboxes()[0].ProductTypeId, 5);
    ASSERT_EQ(again.LoadOrders().size(), 1u);
    EXPECT_EQ(again.LoadOrders()[0].remainingOrderTime, 12.5f);
    ASSERT_EQ(again.LoadActiveStoreServices().size(), 1u);
    EXPECT_EQ(again.LoadActiveStoreServices()[0].End, (GameTimeSpan{2, 100}));
    EXPECT_EQ(again.GetOrdersDone(), 3);
}

// Product 8 goes from 5 to 7, down to 4 and then to 0, where its record disappears. Product 3 was
// added later and stays behind it for as long as both are in stock.
TEST_F(DataSaverTest, WarehouseStockGrowsShrinksAndGoesAtZero) {
    DataSaver& saver = Boot();
    EXPECT_TRUE(saver.GetWarehouseProducts().empty());
    saver.AddWarehouseProduct(8, 5);
    saver.AddWarehouseProduct(3, 1);
    saver.AddWarehouseProduct(8, 2);
    saver.AddWarehouseFurniture(8, 1);
    saver.RemoveWarehouseProduct(8, 3);
    // A change of stock keeps each product in its place.
    ASSERT_EQ(saver.GetWarehouseProducts().size(), 2u);
    EXPECT_EQ(saver.GetWarehouseProducts()[0].ProductId, 8);
    EXPECT_EQ(saver.GetWarehouseProducts()[0].ProductCount, 4);
    saver.RemoveWarehouseProduct(8, 4);
    // Product 9 was never in stock, and taking one of it changes nothing.
    saver.RemoveWarehouseProduct(9, 1);
    saver.RemoveWarehouseProduct(3, 1);
    EXPECT_TRUE(saver.GetWarehouseProducts().empty());
    // Furniture 8 shares its number with the product but is counted separately, so it is still
    // there.
    EXPECT_EQ(saver.GetWarehouseFurniture().size(), 1u);
}

}  // namespace
}  // namespace ink

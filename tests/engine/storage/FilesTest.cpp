/*
 * Checks that a file is replaced as a whole or left alone, and that preferences built on such
 * files outlast a reboot. FileFaults is installed in the world and makes a chosen file operation
 * fail, through a callback the tests swap as they go.
 */
#include "engine/base/EnumNames.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class FilesTest : public WorldTest {
protected:
    std::filesystem::path File() const { return data.Path() / "saves" / "save.json"; }
    std::string Read() const { return ReadWholeFile(File()).value_or("<missing>"); }

    // Initialised after the base class, so the world already exists. The object was installed in
    // this first world, so the reference is not used once that world has ended.
    FileFaults& faults = world->Install(std::make_shared<FileFaults>());
};

TEST_F(FilesTest, AFailureAtAnyStepLeavesTheOldBytesOrTheNew) {
    const struct {
        FileOperation failing;
        bool reportsError;
        const char* left;
    } cases[] = {
        {FileOperation::Open, true, "old"},   {FileOperation::Write, true, "old"},
        {FileOperation::Sync, true, "old"},   {FileOperation::Close, true, "old"},
        {FileOperation::Rename, true, "old"}, {FileOperation::SyncFolder, true, "new"},
    };
    // WriteFileAtomically returns an error, so false means success. Up to the rename the old file
    // is untouched; SyncFolder comes after it, so that failure is reported although the new bytes
    // are in place.
    for (const auto& [failing, reportsError, left] : cases) {
        SCOPED_TRACE(EnumName(failing));
        faults.shouldFail = nullptr;
        ASSERT_FALSE(WriteFileAtomically(File(), "old"));
        faults.shouldFail = [failing](FileOperation operation, const std::filesystem::path&) {
            return operation == failing;
        };
        EXPECT_EQ(static_cast<bool>(WriteFileAtomically(File(), "new")), reportsError);
        EXPECT_EQ(Read(), left);
        // Nothing but the file itself stays in its folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File().parent_path()), {}), 1);
    }
}

TEST_F(FilesTest, ReadingGivesNothingForMissingOrOversizedFiles) {
    faults.shouldFail = nullptr;
    ASSERT_FALSE(WriteFileAtomically(File(), std::string(100, 'x')));
    EXPECT_EQ(ReadWholeFile(File())->size(), 100u);
    // The limit counts bytes: 100 are too many for 99, and the result is nothing rather than a
    // cut-off text.
    EXPECT_EQ(ReadWholeFile(File(), 99), std::nullopt);
    EXPECT_EQ(ReadWholeFile(data.Path() / "nothing"), std::nullopt);
    EXPECT_EQ(ReadWholeFile(data.Path()), std::nullopt);
    EXPECT_TRUE(WriteFileAtomically(File() / "below-a-file", "x"));
}

TEST_F(FilesTest, PreferencesLastAcrossBootsAndSurviveDamage) {
    Preferences& preferences = Service<Preferences>();
    EXPECT_TRUE(preferences.SetInt("volume", 7));
    EXPECT_TRUE(preferences.SetString("locale", "de"));
    EXPECT_TRUE(preferences.SetString("gone", "x"));
    EXPECT_TRUE(preferences.DeleteKey("gone"));
    EXPECT_EQ(preferences.GetString("volume", "fallback"), "fallback");  // of the other kind

    faults.shouldFail = [](FileOperation operation, const std::filesystem::path&) {
        return operation == FileOperation::Write;
    };
    EXPECT_FALSE(preferences.SetInt("unsaved", 1));
    // A failed save returns false but keeps the value in memory, so it lasts until the reboot and
    // is missing afterwards.
    EXPECT_EQ(preferences.GetInt("unsaved"), 1);

    Reboot();
    EXPECT_EQ(Service<Preferences>().GetInt("volume"), 7);
    EXPECT_EQ(Service<Preferences>().GetString("locale"), "de");
    EXPECT_FALSE(Service<Preferences>().HasKey("gone"));
    EXPECT_FALSE(Service<Preferences>().HasKey("unsaved"));

    // Ended before the file is replaced, so the damaged text is what the next world finds.
    world.reset();
    data.Write("preferences.json", R"({"volume": 3, "broken": [)");
    LogCapture log;
    world = std::make_unique<World>(WorldSettings{.dataDir = data.Path()});
    // "volume" stands before the break in the text, yet nothing is taken from a file that does not
    // parse.
    EXPECT_FALSE(Service<Preferences>().HasKey("volume"));
    EXPECT_THAT(log.lines, testing::ElementsAre(testing::HasSubstr("damaged")));
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "preferences.json.damaged"));
    EXPECT_TRUE(Service<Preferences>().SetInt("volume", 4));
}

}  // namespace
}  // namespace ink

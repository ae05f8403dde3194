/*
 * Lets two stores exchange strings through one temporary folder and checks that changes, removals
 * and retries arrive. A change is seen at once by the store that made it, and by the other only
 * after both have synchronised, the sender first.
 */
#include "engine/storage/Files.h"
#include "providers/CloudStore.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// Two devices that share one cloud folder.
class CloudStoreTest : public WorldTest {
protected:
    /// Synchronises and gives the result, which arrives in a later frame.
    std::optional<bool> Synchronize(CloudStore& store) {
        std::optional<bool> result;
        store.OnSynchronizeComplete.Subscribe(this, [&](bool success) { result = success; });
        store.Synchronize();
        // Still empty here, as the result must not arrive inside the call itself.
        EXPECT_EQ(result, std::nullopt);
        RunFrames(2);
        // The handler refers to the local result, so it must be gone before this function returns.
        store.OnSynchronizeComplete.Unsubscribe(this);
        return result;
    }

    // Declared before the stores, which take its path when they are built.
    TempDir cloud;
    CloudStore phone{cloud.Path()};
    CloudStore tablet{cloud.Path()};
};

TEST_F(CloudStoreTest, ChangesTravelThroughTheFolder) {
    phone.SetString("SAVE_DATA", "[1]");
    // Used as a plain path, this key would climb out of the folder. The checks below want two
    // entries inside, one for each key, and nothing beside it.
    phone.SetString("../escape/", "kept inside");
    EXPECT_EQ(phone.GetString("SAVE_DATA"), "[1]");
    EXPECT_EQ(tablet.GetString("SAVE_DATA"), "");
    EXPECT_EQ(Synchronize(phone), true);
    EXPECT_EQ(Synchronize(tablet), true);
    EXPECT_EQ(tablet.GetString("SAVE_DATA"), "[1]");
    EXPECT_EQ(tablet.GetString("../escape/"), "kept inside");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cloud.Path()), {}), 2);
    EXPECT_FALSE(std::filesystem::exists(cloud.Path().parent_path() / "escape"));

    tablet.RemoveKey("SAVE_DATA");
    EXPECT_EQ(Synchronize(tablet), true);
    EXPECT_EQ(Synchronize(phone), true);
    EXPECT_EQ(phone.GetString("SAVE_DATA"), "");
}

TEST_F(CloudStoreTest, AFailedSendStaysLocalAndGoesNextTime) {
    FileFaults& faults = world->Install(std::make_shared<FileFaults>());
    faults.shouldFail = [](FileOperation operation, const std::filesystem::path&) {
        return operation == FileOperation::Write;
    };
    phone.SetString("SAVE_DATA", "new");
    LogCapture log;
    EXPECT_EQ(Synchronize(phone), false);
    EXPECT_EQ(phone.GetString("SAVE_DATA"), "new");
    EXPECT_EQ(Synchronize(tablet), true);
    EXPECT_EQ(tablet.GetString("SAVE_DATA"), "");

    faults.shouldFail = nullptr;
    // The string is not set again, so the store must have remembered the change that failed to go
    // out.
    EXPECT_EQ(Synchronize(phone), true);
    EXPECT_EQ(Synchronize(tablet), true);
    EXPECT_EQ(tablet.GetString("SAVE_DATA"), "new");
}

TEST_F(CloudStoreTest, WithoutAFolderNothingIsAvailable) {
    CloudStore none;
    EXPECT_FALSE(none.IsAvailable());
    none.SetString("SAVE_DATA", "x");
    EXPECT_EQ(Synchronize(none), false);
    EXPECT_TRUE(phone.IsAvailable());
}

}  // namespace
}  // namespace ink

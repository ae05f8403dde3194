/*
 * Checks where the library gets its configuration from and what it does when there is none it can
 * use. A download that is a JSON object is parsed and, if it passes, stored as the backup, while a
 * failed or unreadable download makes the library read that backup instead. With neither, it stays
 * uninitialised and its queries return defaults. The tests also cover what is logged about the
 * address and how debug mode changes the content address.
 */
#include <fmt/format.h>

#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "orvex/OrvexSettings.h"
#include "orvex/OrvexWorldTest.h"

namespace orvex {
namespace {

// The backup is compared with this text as a whole, so it must be stored exactly as it was served,
// line breaks included.
const std::string goodConfig = R"({"app_id": "0123456789abcdef0123456789abcdef",
    "config_ts": "1", "adn_ts": "2", "cdn_ts": "3", "meta_ts": "4",
    "networks": [{"network_id": "1", "type_id": "2", "network_iid": "video_ads", "type_iid": "video", "weight": "1"}],
    "meta": [{"key": "checkouts_for_interstitial", "value": "3"}]})";
// Valid JSON whose first timestamp is not a number. Its value of 7 differs from the good one's 3,
// so metadata taken from the wrong configuration would show.
const std::string badTimestamp = R"({"app_id": "x", "config_ts": "abc", "adn_ts": "2", "cdn_ts": "3", "meta_ts": "4",
    "networks": [], "meta": [{"key": "checkouts_for_interstitial", "value": "7"}]})";

class ConfigurationDownloaderTest : public OrvexWorldTest {
protected:
    std::string Backup() { return ink::Service<ink::Preferences>().GetString(OrvexSettings::ConfigPrefsKey); }
};

// One run after another on the same data folder: what the server answers, what the run makes of it, and what is
// left as the backup for the next run. Only a configuration that passed every check replaces the backup.
TEST_F(ConfigurationDownloaderTest, OnlyAConfigurationThatParsesBecomesTheBackupAndAnythingElseLeavesItAlone) {
    const struct {
        const char* what;
        ink::LocalServer::Answer answer;
        bool initialized;
        const std::string& backupAfter;
        const char* checkouts;  // the metadata the run reads, if any
    } runs[] = {
        {"first download", {goodConfig}, true, goodConfig, "3"},
        {"server error", {"", 500}, true, goodConfig, "3"},
        {"not JSON", {"{\"app_id\": \"x\", "}, true, goodConfig, "3"},
        {"not an object", {"[1, 2]"}, true, goodConfig, "3"},
        {"empty answer", {""}, true, goodConfig, "3"},
        {"stalled server", {"late", 200, true}, true, goodConfig, "3"},
        {"bad timestamp", {badTimestamp}, false, goodConfig, nullptr},
        {"down after the bad one", {"", 503}, true, goodConfig, "3"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        // The order of the rows matters: each run starts with the backup left by the one before,
        // and the first row has to put it there.
        Restart();
        server.Serve(ConfigPath(), run.answer);
        // Cleared for each run, so the error lines checked below cannot come from an earlier one.
        log.lines.clear();
        EXPECT_EQ(StartLibrary(), run.initialized);
        EXPECT_EQ(Orvex::Initialized(), run.initialized);
        EXPECT_EQ(Backup(), run.backupAfter);
        // After the rejected configuration the key must be absent altogether, neither 7 from the
        // download nor 3 from the backup.
        EXPECT_EQ(Orvex::GetMetadataValueRaw("checkouts_for_interstitial"),
                  run.checkouts ? std::optional<std::string>(run.checkouts) : std::nullopt);
        if (run.initialized) {
            EXPECT_EQ(Orvex::AppKey(), appKey);
        } else {
            EXPECT_TRUE(Logged("timestamps parser error: \"abc\" is not an integer"));
            EXPECT_TRUE(Logged("couldn't parse configuration json object!"));
        }
    }
}

TEST_F(ConfigurationDownloaderTest, AFirstRunWithoutNetworkOrBackupRunsTheDefaultBehaviour) {
    server.Serve(ConfigPath(), ink::LocalServer::Answer{.status = 404});
    EXPECT_EQ(StartLibrary(), false);
    EXPECT_TRUE(Logged("Couldn't download config file, trying to reach a backup"));
    // The message must be logged exactly once. Comparing only the end of the line allows for a
    // prefix in front of it.
    EXPECT_EQ(
        std::ranges::count_if(log.lines,
                              [](const std::string& line) {
                                  return line.ends_with("couldn't download any config. default behaviour is enabled.");
                              }),
        1);
    EXPECT_FALSE(Orvex::Initialized());
    EXPECT_FALSE(Orvex::HasMetadataKey("checkouts_for_interstitial"));
    // Without metadata the caller's own default comes back, here 10.
    EXPECT_EQ(Orvex::GetMetadataValue("checkouts_for_interstitial", 10), 10);
    Orvex::SetMetadataValue("checkouts_for_interstitial", "3");  // there is no list to set it in
    EXPECT_FALSE(Orvex::HasMetadataKey("checkouts_for_interstitial"));
    EXPECT_FALSE(Orvex::IsContentManagerReady());
    EXPECT_FALSE(Orvex::CrossPromoInitialized());
    EXPECT_EQ(Orvex::GetPromoData(), nullptr);
    EXPECT_TRUE(Logged("Couldn't access CrossPromoManager, probably Orvex is not initialized!"));
}

TEST_F(ConfigurationDownloaderTest, TheAddressIsLoggedWithoutTheApplicationKey) {
    server.Serve(ConfigPath(), {goodConfig});
    EXPECT_EQ(StartLibrary(), true);
    // The part of the path that would give away the key is logged as a single ellipsis character,
    // while the rest of the address stays readable.
    EXPECT_TRUE(Logged(fmt::format("Downloading from: {}", server.Address("/\u2026/config.json"))));
    EXPECT_TRUE(Logged("successfully initialized"));
    // Looks through every line of the run, since the key could also slip out in a message other
    // than the download's.
    for (const std::string& line : log.lines) EXPECT_THAT(line, testing::Not(testing::HasSubstr(appKey)));
}

TEST_F(ConfigurationDownloaderTest, DebugModeFetchesTheGivenAddressAndReadsTheTestContentEndpoint) {
    server.Serve(ConfigPath(), {goodConfig});
    EXPECT_EQ(StartLibrary(true), true);
    EXPECT_TRUE(Orvex::DebugMode());
    EXPECT_EQ(server.Requests(ConfigPath()), 1);
    // The space is percent-encoded but the slash is kept, so "promo/shop sign.png" remains a path
    // of two parts below the test endpoint.
    EXPECT_EQ(Orvex::GetUrlFromFilePath("promo/shop sign.png"), server.Address("/content-test/promo/shop%20sign.png"));
}

}  // namespace
}  // namespace orvex

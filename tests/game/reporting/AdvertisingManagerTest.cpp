#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/World.h"
#include "game/consent/GDPRMain.h"
#include "game/core/GameManager.h"
#include "game/reporting/AdvertisingManager.h"
#include "game/save/DataSaver.h"
#include "orvex/Orvex.h"
#include "orvex/ServicesSettings.h"
#include "orvex/ads/OrvexAdsManager.h"
#include "providers/AdCard.h"
#include "providers/VideoAdsSdk.h"
#include "support/GameBootTest.h"
#include "support/LocalServer.h"

namespace ink {
namespace {

using orvex::Ads::OrvexAdsManager;
using Meta = std::vector<std::pair<std::string, std::string>>;

/// A configuration as the server writes it. Both networks serve interstitials; `videoNetworks` serve videos.
std::string ConfigText(const Meta& meta, const std::vector<std::string>& videoNetworks = {"video_ads", "mediation"}) {
    nlohmann::json config = {{"app_id", "test"}, {"config_ts", "1"}, {"adn_ts", "1"},
                             {"cdn_ts", "1"},    {"meta_ts", "1"},   {"content", nlohmann::json::array()}};
    nlohmann::json networks = nlohmann::json::array();
    int id = 1;
    for (const char* network : {"video_ads", "mediation"}) {
        networks.push_back({{"network_id", std::to_string(id++)},
                            {"type_id", "1"},
                            {"network_iid", network},
                            {"type_iid", "interstitial"},
                            {"weight", "1"}});
    }
    for (const std::string& network : videoNetworks) {
        networks.push_back({{"network_id", std::to_string(id++)},
                            {"type_id", "2"},
                            {"network_iid", network},
                            {"type_iid", "video"},
                            {"weight", "1"}});
    }
    config["networks"] = networks;
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& [key, value] : meta) entries.push_back({{"key", key}, {"value", value}});
    config["meta"] = entries;
    return config.dump();
}

/// The game's advertising over the real library and the ad stand-ins: the save, the game manager and the
/// advertising manager, with the consent answered before the start, so that the services start with the game. The
/// configuration comes from `configUrl` ("{0}" is the application key "test"), by default the test's own file.
class AdvertisingTest : public GameBootTest {
protected:
    /// Boots the game with the configuration text in the test's content.
    void Boot(const std::string& configText, bool advertisingConsent = false) {
        content.Write("services/test/config.json", configText);
        BootFrom("bundled:/services/{0}/config.json", advertisingConsent);
    }
    void BootFrom(const std::string& configUrl, bool advertisingConsent = false) {
        auto settings = std::make_shared<orvex::ServicesSettings>(orvex::ServicesSettings::Unread{});
        settings->configUrlTemplate = configUrl;
        settings->applicationKey = "test";
        settings->videoAdsGameId = "1234567";
        settings->interstitialUnitName = "Interstitial_Test";
        settings->rewardedUnitName = "Rewarded_Test";
        settings->bannerUnitName = "Banner_Test";
        settings->mediationInterstitialUnitId = "0123456789abcdef";
        settings->mediationRewardedUnitId = "fedcba9876543210";
        settings->videoAdsNetworkKey = "video_ads";
        settings->mediationNetworkKey = "mediation";
        world->Install(settings);
        libraryDone = false;
        orvex::Orvex::OnInitializationCompleted.Unsubscribe(this);
        orvex::Orvex::OnInitializationCompleted.Subscribe(this, [this] { libraryDone = true; });
        GDPRMain::StoreConsents(false, advertisingConsent, true);
        BootGame(R"({ "template": "test/game-boot", "children": [
            { "name": "GDPR", "template": "screens/consent" },
            { "name": "AdvertisingManager", "components": { "AdvertisingManager": {} } } ] })");
    }
    /// A new run of the game on the same save and preferences.
    void Restart() { Reboot(); }
    /// A new player on this device.
    void Forget() {
        world.reset();
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) std::filesystem::remove_all(entry);
        Reboot();
    }
    /// Lets the configuration step end.
    void WaitForTheLibrary() {
        RunUntil([this] { return libraryDone; }, 20);
        ASSERT_TRUE(libraryDone) << "the configuration step never ended";
    }
    /// Lets the stand-ins load their ads.
    void WaitForAds() { RunSeconds(0.5f); }

    /// Stored checkouts, written as a sale writes them.
    static void StoreCheckouts(int count) {
        while (DataSaver::Instance->GetCheckouts() < count) DataSaver::Instance->IncreaseCheckouts();
    }
    /// A sale at the till, as the checkout books it.
    static void Checkout() { GameManager::Instance->OnCheckoutCompleted(1, 1, 1, {}); }

    /// Waits until the card may be closed as watched, and closes it.
    void WatchTheCard() {
        ASSERT_TRUE(AdCard::IsShowing());
        RunSeconds(AdCard::rewardedSeconds + 0.2f);
        AdCard::Current()->Close();
        RunSeconds(0.3f);
    }
    /// Closes an interstitial as soon as it lets the player.
    void CloseTheInterstitial() {
        ASSERT_TRUE(AdCard::IsShowing());
        RunSeconds(AdCard::interstitialCloseSeconds + 0.2f);
        AdCard::Current()->Close();
        RunSeconds(0.3f);
    }

    static AdvertisingManager& Ads() { return *AdvertisingManager::Instance; }
    static int Premium() { return DataSaver::Instance->GetPremium(); }

    bool libraryDone = false;  // the configuration step of this boot has ended
};

// A configuration without the interstitial's first wait, so that the first checkout that asks gets one.
const Meta noWait = {{"interstitial_first_boot", "0"}, {"interstitial_delay", "0"}};

TEST_F(AdvertisingTest, TheAnsweredConsentStartsTheLibraryAndTellsTheVideoNetworkThePlayersAnswer) {
    for (const bool consent : {false, true}) {
        SCOPED_TRACE(consent);
        Forget();
        Boot(ConfigText(noWait), consent);
        WaitForTheLibrary();
        EXPECT_TRUE(orvex::Orvex::Initialized()) << "the configuration came from the settings' address";
        EXPECT_TRUE(OrvexAdsManager::Initialized());
        EXPECT_EQ(VideoAdsSdk::GetMetaData("gdpr", "consent"), consent);
    }
}

// The interval is the next multiple of "checkouts_for_interstitial" above the stored checkouts, or 10.
TEST_F(AdvertisingTest, TheNextInterstitialWaitsForTheNextMultipleOfTheConfiguredInterval) {
    struct Case {
        std::optional<std::string> every;
        int stored;
        int interval;
        int next;
    };
    const Case cases[] = {
        {std::nullopt, 0, 10, 10}, {std::nullopt, 25, 10, 30}, {"3", 7, 3, 9}, {"3", 9, 3, 12}, {"0", 5, 0, 0},
        {"many", 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.every.value_or("none") + " after " + std::to_string(c.stored));
        Forget();
        Meta meta = noWait;
        if (c.every) meta.emplace_back("checkouts_for_interstitial", *c.every);
        content.Write("services/test/config.json", ConfigText(meta));
        BootFrom("bundled:/services/{0}/config.json");
        StoreCheckouts(c.stored);
        Restart();
        BootFrom("bundled:/services/{0}/config.json");
        WaitForTheLibrary();
        EXPECT_EQ(Ads().InterstitialEveryCheckouts(), c.interval);
        EXPECT_EQ(Ads().NextChecks(), c.next);
    }
}

TEST_F(AdvertisingTest, EveryTenthCheckoutShowsAnInterstitialAndOneRefusedIsAskedForAgainAtTheNext) {
    Boot(ConfigText({{"interstitial_first_boot", "0"}, {"interstitial_delay", "3"}}));
    WaitForTheLibrary();
    WaitForAds();
    for (int sale = 1; sale < 10; ++sale) {
        Checkout();
        RunFrames(1);
        ASSERT_FALSE(AdCard::IsShowing()) << "after sale " << sale;
    }
    EXPECT_EQ(Ads().NextChecks(), 10);
    Checkout();
    RunFrames(2);
    EXPECT_TRUE(AdCard::IsShowing()) << "the tenth sale";
    EXPECT_EQ(Ads().NextChecks(), 20);
    CloseTheInterstitial();

    StoreCheckouts(19);
    Checkout();
    RunFrames(2);
    EXPECT_FALSE(AdCard::IsShowing()) << "the placement's delay has not passed";
    EXPECT_EQ(Ads().NextChecks(), 20) << "a refused interstitial leaves the interval alone";
    RunSeconds(3);
    Checkout();
    RunFrames(2);
    EXPECT_TRUE(AdCard::IsShowing()) << "the 21st sale asks again";
    EXPECT_EQ(Ads().NextChecks(), 30);
}

TEST_F(AdvertisingTest, AnIntervalOfNoneAsksAtEveryCheckoutAndAJobAsksWhateverTheCount) {
    Boot(ConfigText(
        {{"interstitial_first_boot", "0"}, {"interstitial_delay", "0"}, {"checkouts_for_interstitial", "0"}}));
    WaitForTheLibrary();
    WaitForAds();
    Checkout();
    RunFrames(2);
    EXPECT_TRUE(AdCard::IsShowing());
    CloseTheInterstitial();
    Checkout();
    RunFrames(2);
    EXPECT_TRUE(AdCard::IsShowing()) << "the next sale too";
    CloseTheInterstitial();
    WaitForAds();
    GameManager::Instance->OnJobCompleted(5);
    RunFrames(2);
    EXPECT_TRUE(AdCard::IsShowing()) << "a job";
}

// The mediation network pays only when its video was watched to the end.
TEST_F(AdvertisingTest, AMediationVideoClosedEarlyPaysNothingAndTheNextOnePays) {
    Boot(ConfigText({{"interstitial_first_boot", "0"}, {"interstitial_delay", "30"}}, {"mediation"}));
    WaitForTheLibrary();
    WaitForAds();
    std::vector<RewardedType> failed;
    Ads().OnRewardedFailure.Subscribe(this, [&](RewardedType type) { failed.push_back(type); });
    const int before = Premium();

    Ads().ShowReawardedVideo(RewardedType::ADDITIONAL_PREMIUM_10, 10);
    RunFrames(2);
    ASSERT_TRUE(AdCard::IsShowing());
    RunSeconds(1);
    AdCard::Current()->Skip();
    RunSeconds(0.5f);
    EXPECT_EQ(Premium(), before);
    EXPECT_EQ(failed, std::vector{RewardedType::ADDITIONAL_PREMIUM_10});

    WaitForAds();
    Ads().ShowReawardedVideo(RewardedType::ADDITIONAL_PREMIUM_10, 10);
    RunFrames(2);
    RunSeconds(2);
    EXPECT_EQ(Premium(), before) << "nothing before the video has run";
    WatchTheCard();
    EXPECT_EQ(Premium(), before + 10);
    EXPECT_NEAR(OrvexAdsManager::GetInterstitialTimeLeftToShow(AdvertisingManager::interstitialPlacement), 30, 1)
        << "a watched video pushes the next interstitial back by its delay";
}

TEST_F(AdvertisingTest, ASecondRequestWhileAVideoShowsIsWhatTheVideoPays) {
    Boot(ConfigText(noWait, {"video_ads"}));
    WaitForTheLibrary();
    WaitForAds();
    const int before = Premium();
    const float dollars = DataSaver::Instance->GetDollars();
    Ads().ShowReawardedVideo(RewardedType::SPEED_UP_DEILIVERY, 0);
    RunFrames(2);
    Ads().ShowReawardedVideo(RewardedType::ADDITIONAL_DOLLARS_10, 25);
    EXPECT_EQ(Ads().CurrentRewardedType(), RewardedType::ADDITIONAL_DOLLARS_10);
    EXPECT_EQ(Ads().CurrentReward(), 25);
    RunFrames(2);
    WatchTheCard();
    EXPECT_FLOAT_EQ(DataSaver::Instance->GetDollars(), dollars + 25);
    EXPECT_EQ(Premium(), before);
}

// The configuration's interval survives broken answers and then a server that is down: a text that is no JSON gives
// way to the backup, one that fails its checks is not used, neither is kept, and the last good one comes back.
TEST_F(AdvertisingTest, AConfigurationThatFailsLaterKeepsItsIntervalThroughTheBackup) {
    LocalServer server;
    const std::string url = server.Address("/{0}/config.json");
    server.Serve("/test/config.json", {ConfigText({{"checkouts_for_interstitial", "3"}})});
    BootFrom(url);
    StoreCheckouts(7);
    Restart();
    BootFrom(url);
    WaitForTheLibrary();
    EXPECT_EQ(Ads().InterstitialEveryCheckouts(), 3);
    EXPECT_EQ(Ads().NextChecks(), 9);

    server.Serve("/test/config.json", {"{ \"app_id\": "});
    Restart();
    BootFrom(url);
    WaitForTheLibrary();
    EXPECT_EQ(Ads().InterstitialEveryCheckouts(), 3) << "a text that is no JSON gives way to the backup";

    nlohmann::json failsItsChecks = nlohmann::json::parse(ConfigText({{"checkouts_for_interstitial", "5"}}));
    failsItsChecks["config_ts"] = "abc";
    server.Serve("/test/config.json", {failsItsChecks.dump()});
    Restart();
    BootFrom(url);
    WaitForTheLibrary();

    server.Serve("/test/config.json", LocalServer::Answer{"", 503});
    Restart();
    BootFrom(url);
    WaitForTheLibrary();
    EXPECT_EQ(Ads().InterstitialEveryCheckouts(), 3) << "the backup is still the good text";
    EXPECT_EQ(Ads().NextChecks(), 9);
}

// The first run of a player whose configuration server never answers: the request gives up after its time-out, and
// the videos show through whichever network is ready.
TEST_F(AdvertisingTest, AServerThatNeverAnswersCostsNoVideoOnceTheRequestTimesOut) {
    LocalServer server;
    server.Serve("/test/config.json", LocalServer::Answer{"", 200, true});
    BootFrom(server.Address("/{0}/config.json"));
    const int before = Premium();
    RunSeconds(1);
    Ads().ShowReawardedVideo(RewardedType::ADDITIONAL_PREMIUM_10, 10);
    RunFrames(2);
    EXPECT_FALSE(AdCard::IsShowing()) << "nothing shows while the configuration is on its way";
    RunSeconds(10);
    EXPECT_FALSE(orvex::Orvex::Initialized());
    WaitForAds();
    Ads().ShowReawardedVideo(RewardedType::ADDITIONAL_PREMIUM_10, 10);
    RunFrames(2);
    WatchTheCard();
    EXPECT_EQ(Premium(), before + 10);
}

}  // namespace
}  // namespace ink

/*
 * Runs the mediation adapter against the engine's simulated SDK and checks which callback ends
 * each ad and whether another ad is loaded afterwards. Start initialises the adapter and lets the
 * first loads finish, shows then go through the ad card, and the SDK's failure switches make a
 * load or a display go wrong. The remaining tests read the banner and the identifiers directly,
 * without initialising the adapter.
 */
#include "orvex/ServicesSettings.h"
#include "orvex/ads/networks/AdapterTest.h"
#include "orvex/ads/networks/AdsNetworkMediationSdk.h"
#include "providers/MediationSdk.h"

namespace orvex::Ads::Networks {
namespace {

using ink::AdCardOutcome;
using ink::MediationSdk;

class AdsNetworkMediationSdkTest : public AdapterTest {
protected:
    /// An initialised adapter with an interstitial and a rewarded video ready.
    void Start() {
        // Subscribing before Initialize makes sure the event cannot be missed. The count of 1 also
        // rules out that it is raised twice.
        AdsNetworkMediationSdk::OnFinishedSdkInitialization.Subscribe(this, [this] { ++sdkReady; });
        adapter.Initialize();
        Settle();
        ASSERT_EQ(sdkReady, 1);
        ASSERT_TRUE(adapter.HasInterstitial());
        ASSERT_TRUE(adapter.HasRewardedVideo());
    }

    AdsNetworkMediationSdk adapter;
    int sdkReady = 0;
};

TEST_F(AdsNetworkMediationSdkTest, ARewardedVideoPaysOnlyWhenItRanToTheRewardBeforeItWasClosed) {
    // Only a video watched to its end completes: closing it early calls the failure, and in
    // neither case do both callbacks run.
    const struct {
        AdCardOutcome outcome;
        int completed, failed;
    } cases[] = {{AdCardOutcome::Watched, 1, 0}, {AdCardOutcome::Skipped, 0, 1}};
    Start();
    for (const auto& each : cases) {
        completed = failed = 0;
        ASSERT_TRUE(adapter.ShowRewardedVideo(Completed(), Failed()));
        Settle();
        // An open ad has not been decided yet, so neither callback may have run.
        EXPECT_EQ(completed + failed, 0);
        EndAd(each.outcome);
        EXPECT_EQ(completed, each.completed);
        EXPECT_EQ(failed, each.failed);
        EXPECT_TRUE(adapter.HasRewardedVideo());  // the next one is loaded and works
    }
}

TEST_F(AdsNetworkMediationSdkTest, AnInterstitialCompletesWhenHiddenAndAFailedDisplayCallsOnlyTheFailure) {
    Start();
    ASSERT_TRUE(adapter.ShowInterstitial(Completed(), Failed()));
    EndAd(AdCardOutcome::Watched);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);

    ASSERT_TRUE(adapter.HasInterstitial());
    // The show is still accepted, because the display fails only afterwards. The completion count
    // stays at 1 from the ad before, the failure count rises to 1, and the adapter has loaded a
    // new interstitial by the end.
    MediationSdk::Failures().nextDisplay = true;
    ASSERT_TRUE(adapter.ShowInterstitial(Completed(), Failed()));
    Settle();
    EXPECT_FALSE(ink::AdCard::IsShowing());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(adapter.HasInterstitial());
}

TEST_F(AdsNetworkMediationSdkTest, WithNothingReadyAShowIsRefusedWithoutACallbackAndFailedLoadsAreAskedAgainAtOnce) {
    // A distinctive identifier is set so that the last check can search the whole log for it: unit
    // identifiers must not be written there.
    AdsNetworkMediationSdk::SetIdForAdUnit(AdsUnits::Rewarded, "c948da32bc87c004");
    // The switch has to be on before Initialize, which asks for the first loads.
    MediationSdk::Failures().loads = true;
    adapter.Initialize();
    Settle();
    EXPECT_FALSE(adapter.HasRewardedVideo() || adapter.HasInterstitial());
    // A refusal is told by the return value alone, so a caller must not wait for the failure
    // callback after false.
    EXPECT_FALSE(adapter.ShowRewardedVideo(Completed(), Failed()));
    EXPECT_FALSE(adapter.ShowInterstitial(Completed(), Failed()));
    MediationSdk::Failures().loads = false;
    Settle();  // the load that follows each failure now fills, with no show asking
    EXPECT_TRUE(adapter.HasRewardedVideo() && adapter.HasInterstitial());
    EXPECT_EQ(completed + failed, 0);
    EXPECT_THAT(log.lines, testing::Not(testing::Contains(testing::HasSubstr("c948da32bc87c004"))));
}

TEST_F(AdsNetworkMediationSdkTest, ABannerStandsAtTheBottomOnBlackUntilHidden) {
    adapter.ShowBanner();
    const auto banner = MediationSdk::Banner("_banner_unit_");
    ASSERT_TRUE(banner.has_value());
    EXPECT_TRUE(banner->shown);
    EXPECT_EQ(banner->position, ink::MediationBannerPosition::BottomCenter);
    EXPECT_EQ(banner->background, ink::colors::black);
    adapter.HideBanner();
    // Hiding takes the banner away altogether: the SDK then has no entry for the unit, not merely
    // one that is not shown.
    EXPECT_FALSE(MediationSdk::Banner("_banner_unit_").has_value());
}

TEST_F(AdsNetworkMediationSdkTest, UnitIdentifiersChangeOnlyForTheThreeKindsOfUnit) {
    const struct {
        int unit;
        std::string interstitial, rewarded, banner;
    } cases[] = {
        {0, "id", "_rewarded_unit_", "_banner_unit_"},
        {1, "_interstitial_unit_", "id", "_banner_unit_"},
        {2, "_interstitial_unit_", "_rewarded_unit_", "id"},
        {3, "_interstitial_unit_", "_rewarded_unit_", "_banner_unit_"},
    };
    for (const auto& each : cases) {
        // Identifiers are shared by all adapters and last until a reboot. Without this one, the
        // "id" of the first row would still be there in the second.
        Reboot();
        AdsNetworkMediationSdk::SetIdForAdUnit(static_cast<AdsUnits>(each.unit), "id");
        const auto& ids = AdsNetworkMediationSdk::Identifiers();
        EXPECT_EQ(ids._interstitialAdUnitIdentifier, each.interstitial) << each.unit;
        EXPECT_EQ(ids._rewardedAdUnitIdentifier, each.rewarded) << each.unit;
        EXPECT_EQ(ids._bannerAdUnitIdentifier, each.banner) << each.unit;
    }
}

TEST_F(AdsNetworkMediationSdkTest, TheSdkKeyComesFromTheDeploymentsSettingsUntilOverridden) {
    auto settings = std::make_shared<ServicesSettings>(ServicesSettings::Unread{});
    settings->mediationSdkKey = "deployment-key";
    // The settings are installed before the identifiers are first read, so the key is taken from
    // them and not from a default.
    world->Install(settings);
    EXPECT_EQ(AdsNetworkMediationSdk::Identifiers()._sdkKey, "deployment-key");
    // An override still wins after the key has already been read once.
    AdsNetworkMediationSdk::OverrideSdkKey("other-key");
    EXPECT_EQ(AdsNetworkMediationSdk::Identifiers()._sdkKey, "other-key");
}

}  // namespace
}  // namespace orvex::Ads::Networks

/*
 * Runs the video-ads adapter against the engine's simulated SDK, from loading a unit through
 * showing it to loading it again. A show uses up the loaded ad, and the unit is loaded anew once
 * that ad has ended or failed. A show without a loaded ad returns false, calls nothing back and
 * asks for a load, so a later attempt can succeed. The adapter needs its game id before
 * Initialize, which is why the tests that show ads set it first.
 */
#include "orvex/ads/networks/AdapterTest.h"
#include "orvex/ads/networks/AdsNetworkVideoSdk.h"

namespace orvex::Ads::Networks {
namespace {

using ink::AdCardOutcome;
using ink::VideoAdsSdk;
using testing::Contains;
using testing::HasSubstr;

class AdsNetworkVideoSdkTest : public AdapterTest {
protected:
    /// An adapter with a game id, initialised and with both units loaded.
    void Start() {
        AdsNetworkVideoSdk::SetGameId("1234567");
        adapter.Initialize();
        Settle();
        ASSERT_TRUE(adapter.HasInterstitial());
        ASSERT_TRUE(adapter.HasRewardedVideo());
    }

    AdsNetworkVideoSdk adapter;
};

// This adapter completes a skipped video too, unlike the mediation adapter, which reports a
// failure for it.
TEST_F(AdsNetworkVideoSdkTest, ARewardedVideoCompletesWhetherWatchedOrSkippedAndTheUnitLoadsAgain) {
    for (const AdCardOutcome outcome : {AdCardOutcome::Watched, AdCardOutcome::Skipped}) {
        Reboot();
        completed = failed = 0;
        AdsNetworkVideoSdk fresh;
        // The id is set again for each round, after the reboot and before Initialize.
        AdsNetworkVideoSdk::SetGameId("1234567");
        fresh.Initialize();
        Settle();
        ASSERT_TRUE(fresh.ShowRewardedVideo(Completed(), Failed()));
        // The ad counts as used from the moment of the show, even before its card has been dealt
        // with.
        EXPECT_FALSE(fresh.HasRewardedVideo());
        Settle();
        EXPECT_EQ(completed, 0);
        EndAd(outcome);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(failed, 0);
        EXPECT_TRUE(fresh.HasRewardedVideo());
        // Both outcomes end in the same callback, so only the log can tell them apart.
        EXPECT_THAT(log.lines, Contains(HasSubstr(outcome == AdCardOutcome::Watched ? "COMPLETED" : "SKIPPED")));
    }
}

TEST_F(AdsNetworkVideoSdkTest, AShowWhileAnAdIsShowingIsRefusedWithoutALoadOrACallback) {
    Start();
    ASSERT_TRUE(adapter.ShowInterstitial(Completed(), Failed()));
    // The second show comes before any frame has run, so the adapter must mark itself as showing
    // within the first call.
    EXPECT_FALSE(adapter.ShowInterstitial(Completed(), Failed()));
    EXPECT_FALSE(adapter.ShowRewardedVideo(Completed(), Failed()));
    Settle();
    EXPECT_FALSE(adapter.HasInterstitial());  // no load was asked for meanwhile
    EXPECT_TRUE(adapter.HasRewardedVideo());  // and the rewarded ad was not used up
    EXPECT_EQ(completed + failed, 0);
    EXPECT_THAT(log.lines, Contains(HasSubstr("Already showing ad, skipping")));

    EndAd(AdCardOutcome::Watched);
    // The single completion belongs to the first show. The callbacks of the two refused shows are
    // never kept for later.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
}

TEST_F(AdsNetworkVideoSdkTest, AFailedShowCallsOnlyTheFailureAndAnUnloadedUnitLoadsForTheNextAttempt) {
    Start();
    // The switch spoils one show only: the interstitial further down is displayed normally.
    VideoAdsSdk::Failures().nextShow = true;
    ASSERT_TRUE(adapter.ShowRewardedVideo(Completed(), Failed()));
    Settle();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(ink::AdCard::IsShowing());
    EXPECT_TRUE(adapter.HasRewardedVideo());  // loaded again

    // Loads fail from here on, so the interstitial already loaded can still be shown but is not
    // replaced after it ends.
    VideoAdsSdk::Failures().loads = true;
    ASSERT_TRUE(adapter.ShowInterstitial(Completed(), Failed()));
    EndAd(AdCardOutcome::Watched);
    EXPECT_FALSE(adapter.HasInterstitial());
    // This refusal asks for a load that fails as well, which leaves the unit empty until loads
    // work again.
    EXPECT_FALSE(adapter.ShowInterstitial(Completed(), Failed()));
    VideoAdsSdk::Failures().loads = false;
    EXPECT_FALSE(adapter.ShowInterstitial(Completed(), Failed()));  // asks for a load, which now fills
    Settle();
    EXPECT_TRUE(adapter.ShowInterstitial(Completed(), Failed()));
    // One completed interstitial and one failed video are all that was counted. The refused
    // attempts added nothing, and the last ad is still open.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 1);
}

TEST_F(AdsNetworkVideoSdkTest, WithoutAGameIdItNeverInitialisesAndEveryShowOnlyAsksForALoad) {
    adapter.Initialize();
    Settle();
    EXPECT_FALSE(VideoAdsSdk::IsInitialized());
    // With the SDK never initialised, the load that follows each refusal cannot fill either, so
    // the adapter stays empty however often it is asked.
    EXPECT_FALSE(adapter.ShowRewardedVideo(Completed(), Failed()));
    EXPECT_FALSE(adapter.ShowInterstitial(Completed(), Failed()));
    Settle();
    EXPECT_FALSE(adapter.HasRewardedVideo() || adapter.HasInterstitial());
    EXPECT_EQ(completed + failed, 0);
    EXPECT_THAT(log.lines, Contains(HasSubstr("no game id")));
    EXPECT_THAT(log.lines, Contains(HasSubstr("Rewarded is not loaded")));
    EXPECT_THAT(log.lines, Contains(HasSubstr("no ad loaded for Rewarded_Android")));
}

TEST_F(AdsNetworkVideoSdkTest, UnitNamesChangeOnlyForTheThreeKindsOfUnit) {
    const struct {
        int unit;
        std::string interstitial, rewarded, banner;
    } cases[] = {
        {0, "I", "Rewarded_Android", "Banner_Android"},
        {1, "Interstitial_Android", "I", "Banner_Android"},
        {2, "Interstitial_Android", "Rewarded_Android", "I"},
        {3, "Interstitial_Android", "Rewarded_Android", "Banner_Android"},
    };
    for (const auto& each : cases) {
        // The names are shared and survive from row to row unless the world is rebooted.
        Reboot();
        AdsNetworkVideoSdk::SetAdUnitId(static_cast<AdsUnits>(each.unit), "I");
        EXPECT_EQ(AdsNetworkVideoSdk::AdUnitIntersitial(), each.interstitial) << each.unit;
        EXPECT_EQ(AdsNetworkVideoSdk::AdUnitRewarded(), each.rewarded) << each.unit;
        EXPECT_EQ(AdsNetworkVideoSdk::AdUnitBanner(), each.banner) << each.unit;
    }
}

}  // namespace
}  // namespace orvex::Ads::Networks

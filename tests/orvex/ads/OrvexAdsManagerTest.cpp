/*
 * Checks when the ads manager lets an ad through, which adapter gets it and which callback the
 * caller receives. The tests move game time past the interstitial delays, switch fakes between
 * ready and refusing, and compare the show counts with the callback counts. They cover a
 * configured library as well as the fallback used when no configuration could be loaded. A show
 * that returns false may or may not call the failure callback, so both are checked.
 */
#include "engine/scene/Time.h"
#include "orvex/ads/AdsWorldTest.h"
#include "orvex/ads/OrvexAdsManager.h"

namespace orvex {
namespace {

using Ads::OrvexAdsManager;

class OrvexAdsManagerTest : public AdsWorldTest {
protected:
    /// Runs game time on, ten times as fast as real time.
    void RunGameSeconds(double seconds) {
        ink::Time::SetScale(10);
        RunFrames(1);  // the scale holds from the next frame on
        // The end is fixed only after the scale has taken hold. The loop can overshoot by part of
        // a scaled frame, so the tests keep a margin, such as asking at 29 of 30 seconds.
        const double until = ink::Time::Now() + seconds;
        while (ink::Time::Now() < until) RunFrames(1);
        ink::Time::SetScale(1);
        RunFrames(1);
    }

    bool ShowInterstitial(const std::string& location) {
        return OrvexAdsManager::ShowInterstitial(callbacks.OnCompleted(), callbacks.OnFailed(), location);
    }

    Callbacks callbacks;
};

TEST_F(OrvexAdsManagerTest, EachPlacementWaitsForTheFirstBootThenItsDelayAndANegativeDelayDisablesIt) {
    StartLibraryWith(
        {{"fake::A"}},
        {{"interstitial_first_boot", "120"}, {"interstitial_delay", "30"}, {"interstitial_gameover_delay", "-1"}});
    ASSERT_TRUE(OrvexAdsManager::Initialized());
    FakeAdapter& adapter = Adapter("fake::A");
    EXPECT_EQ(OrvexAdsManager::GetInterstitialTimeLeftToShow("shop"), -1);  // no timer before the first question

    // The first question starts the placement's timer. It counts from the start of game time, so
    // 120 seconds minus the time already passed are left.
    EXPECT_FALSE(ShowInterstitial("shop"));
    EXPECT_EQ(callbacks.failed, 1);
    EXPECT_TRUE(Logged("Interstitial shop is not ready! "));
    EXPECT_NEAR(OrvexAdsManager::GetInterstitialTimeLeftToShow("shop"), 120 - ink::Time::Now(), 0.01);
    EXPECT_FALSE(OrvexAdsManager::HasInterstitial("shop"));

    RunGameSeconds(120 - ink::Time::Now());
    EXPECT_TRUE(OrvexAdsManager::HasInterstitial("shop"));
    EXPECT_TRUE(ShowInterstitial("shop"));
    EXPECT_EQ(adapter.shown, 1);
    adapter.Complete();
    EXPECT_EQ(callbacks.completed, 1);
    EXPECT_EQ(callbacks.failed, 1);
    // After the first ad the placement's own delay of 30 seconds replaces the 120 of the first
    // boot.
    EXPECT_NEAR(OrvexAdsManager::GetInterstitialTimeLeftToShow("shop"), 30, 0.01);

    RunGameSeconds(29);
    EXPECT_FALSE(ShowInterstitial("shop"));
    RunGameSeconds(1);
    EXPECT_TRUE(ShowInterstitial("shop"));
    EXPECT_EQ(adapter.shown, 2);

    // More than 150 game seconds have passed by now, so only the delay of -1 can be holding this
    // placement back.
    EXPECT_FALSE(ShowInterstitial("gameover"));
    EXPECT_FALSE(OrvexAdsManager::CanShowInterstitial("gameover"));
    EXPECT_EQ(adapter.shown, 2);
}

TEST_F(OrvexAdsManagerTest, AnUnknownNetworkFailsTenTimesThenOnceAndAMissingTypeFailsWithoutCallbacks) {
    StartLibraryWith({{"nobody"}}, {{"interstitial_first_boot", "0"}});
    EXPECT_FALSE(ShowInterstitial("shop"));
    // No adapter matches the key, so each of the ten attempts logs a line, yet the caller hears of
    // one failure for the whole request.
    EXPECT_EQ(Count("Cant show nobody"), 10);
    EXPECT_EQ(callbacks.failed, 1);
    EXPECT_EQ(Adapter("fake::A").showRequests + Adapter("fake::B").showRequests, 0);

    // The configuration has no network of type "video", so the request ends before any attempt and
    // the failure count stays at 1.
    EXPECT_FALSE(OrvexAdsManager::ShowRewardedVideo(callbacks.OnCompleted(), callbacks.OnFailed()));
    EXPECT_FALSE(OrvexAdsManager::HasRewardedVideo());
    EXPECT_TRUE(Logged("video is not enabled for this application!"));
    EXPECT_EQ(callbacks.failed, 1);
    EXPECT_EQ(callbacks.completed, 0);
}

TEST_F(OrvexAdsManagerTest, RegisteredKeysPickTheirClassAndAFailedNetworkPassesToTheNext) {
    // The first class set for a key stays. The second call is only logged, and "fast" keeps
    // leading to fake::B.
    OrvexAdsManager::SetIdForAd("fast", "fake::B");
    OrvexAdsManager::SetIdForAd("fast", "fake::A");
    EXPECT_TRUE(Logged("fast is already set!"));
    // Show type 1 starts from the highest weight, so "fast" with 5 is asked before fake::A with 1.
    StartLibraryWith({{"fast", 5, "video"}, {"fake::A", 1, "video"}}, {{"show_type", "1"}});
    FakeAdapter& a = Adapter("fake::A");
    FakeAdapter& b = Adapter("fake::B");

    // One ready adapter is enough for a video to be available, although the first in line refuses.
    b.ready = false;
    EXPECT_TRUE(OrvexAdsManager::HasRewardedVideo());
    EXPECT_TRUE(OrvexAdsManager::ShowRewardedVideo(callbacks.OnCompleted(), callbacks.OnFailed()));
    EXPECT_EQ(b.showRequests, 1);
    EXPECT_EQ(a.shown, 1);
    EXPECT_EQ(Count("Cant show fast, implementation found: true"), 1);
    a.Fail();
    EXPECT_EQ(callbacks.failed, 1);

    a.ready = false;
    EXPECT_FALSE(OrvexAdsManager::HasRewardedVideo());
    EXPECT_FALSE(OrvexAdsManager::ShowRewardedVideo(callbacks.OnCompleted(), callbacks.OnFailed()));
    // The first request asked each adapter once, and the second made ten attempts that were all
    // refused: 1 + 1 + 10 = 12.
    EXPECT_EQ(a.showRequests + b.showRequests, 1 + 1 + 10);
    EXPECT_EQ(callbacks.failed, 2);
    EXPECT_EQ(callbacks.completed, 0);
}

TEST_F(OrvexAdsManagerTest, WithoutAConfigurationTheFallbackShowsThroughTheAdaptersInRankOrder) {
    // The inner scope hides the fixture's two fakes, and registering rank 20 before rank 10 shows
    // that rank decides the order, not registration.
    Ads::AdapterRegistry::Scope onlyThese;
    Register(20, "fake::Late");
    Register(10, "fake::Early");

    // Before the configuration step has ended not even the fallback is there.
    EXPECT_FALSE(OrvexAdsManager::ShowRewardedVideo(callbacks.OnCompleted(), callbacks.OnFailed()));
    EXPECT_TRUE(Logged("Ads Manager is not initialized!"));
    // Before initialisation a request is turned down without its failure callback, unlike a
    // request that found no willing adapter.
    EXPECT_EQ(callbacks.failed, 0);

    ASSERT_EQ(StartLibrary(), false);  // the server has no configuration
    EXPECT_TRUE(Logged("orvex plugin is not initialized! Call Orvex.Initialize first."));
    EXPECT_FALSE(OrvexAdsManager::Initialized());
    std::vector<std::string> order;
    for (Ads::IAdsNetwork* adapter : Ads::AdsManager::GetCachedComponentsBundle().AdsNetworks) {
        order.push_back(Ads::AdsManager::ClassNameOf(adapter));
    }
    EXPECT_THAT(order, testing::ElementsAre("fake::Early", "fake::Late"));
    FakeAdapter& early = Adapter("fake::Early");
    FakeAdapter& late = Adapter("fake::Late");
    Ads::AdsManager::Initialize();  // a second discovery changes nothing
    EXPECT_EQ(Ads::AdsManager::GetCachedComponentsBundle().RewardedVideos.size(), 2u);
    EXPECT_EQ(early.initializations, 1);
    EXPECT_EQ(late.initializations, 1);

    early.ready = false;
    // Early refuses throughout, so each of the six requests must end at Late, whichever adapter is
    // asked first.
    for (int request = 0; request < 6; ++request) {
        EXPECT_TRUE(OrvexAdsManager::ShowRewardedVideo(callbacks.OnCompleted(), callbacks.OnFailed()));
        late.Complete();
    }
    EXPECT_EQ(late.shown, 6);
    EXPECT_EQ(callbacks.completed, 6);

    late.ready = false;
    EXPECT_FALSE(OrvexAdsManager::ShowRewardedVideo(callbacks.OnCompleted(), callbacks.OnFailed()));
    EXPECT_EQ(callbacks.failed, 1);

    // Interstitials go to the fallback under "gameover", whose timer still waits the default first minute.
    late.ready = true;
    EXPECT_FALSE(ShowInterstitial("shop"));
    EXPECT_EQ(callbacks.failed, 2);
    RunGameSeconds(60);
    // The ad is not completed here, yet the checks below find a full minute to wait again: the
    // timer restarts with the show, and "street" is refused because it shares that timer with
    // "shop".
    EXPECT_TRUE(ShowInterstitial("shop"));
    EXPECT_EQ(late.shown, 7);
    EXPECT_FALSE(ShowInterstitial("street"));
    EXPECT_NEAR(OrvexAdsManager::GetInterstitialTimeLeftToShow("gameover"), 60, 0.01);
}

}  // namespace
}  // namespace orvex

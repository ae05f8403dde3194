#include "orvex/ads/AdsManager.h"
#include "orvex/ads/networks/AdapterTest.h"
#include "orvex/ads/networks/AdsNetworkVideoSdk.h"

namespace orvex::Ads::Networks {
namespace {

using ink::AdCardOutcome;

/// The program's own two adapters, discovered by the fallback manager as when no configuration could be read.
class ShippedAdaptersTest : public AdapterTest {};

TEST_F(ShippedAdaptersTest, AVideoClosedEarlyPaysNothingAndTheNextOneWorks) {
    // Without a game id the video-ads network never fills, so every video comes from the mediation network.
    AdsManager::Initialize();
    Settle();
    for (const AdCardOutcome outcome : {AdCardOutcome::Skipped, AdCardOutcome::Watched, AdCardOutcome::Watched}) {
        ASSERT_TRUE(AdsManager::HasRewardedVideo());
        ASSERT_TRUE(AdsManager::ShowRewardedVideo(Completed(), Failed()));
        EndAd(outcome);
    }
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 2);
}

TEST_F(ShippedAdaptersTest, BothNetworksServeTheFallbackAndEachAdCompletesOnce) {
    AdsNetworkVideoSdk::SetGameId("1234567");
    AdsManager::Initialize();
    Settle();
    for (int ad = 0; ad < 6; ++ad) {
        ASSERT_TRUE(AdsManager::ShowInterstitial(Completed(), Failed()));
        EndAd(AdCardOutcome::Watched);
        ASSERT_TRUE(AdsManager::ShowRewardedVideo(Completed(), Failed()));
        EndAd(AdCardOutcome::Watched);
    }
    EXPECT_EQ(completed, 12);
    EXPECT_EQ(failed, 0);
    using testing::Contains;
    using testing::HasSubstr;
    EXPECT_THAT(log.lines, Contains(HasSubstr("video ads: Rewarded_Android ended")));
    EXPECT_THAT(log.lines, Contains(HasSubstr("mediation: reward received")));
}

}  // namespace
}  // namespace orvex::Ads::Networks

/*
 * Runs two ad SDKs that share one ad card and checks what their listeners hear when a show
 * succeeds, is refused or fails. The fixture listens to both and writes into a single list, so a
 * test can compare the order of events across the two. Its constructor leaves each SDK started
 * with a rewarded ad loaded, and the tests begin from there with an empty list.
 */
#include "providers/AdCard.h"
#include "providers/MediationSdk.h"
#include "providers/VideoAdsSdk.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// Both SDKs started, with what their listeners hear written down in order.
class AdStandInsTest : public WorldTest, public IVideoAdsInitializationListener, public IVideoAdsShowListener {
protected:
    AdStandInsTest() {
        VideoAdsSdk::Initialize("1234567", false, this);
        MediationSdk::OnRewardedRewardReceived.Subscribe(this, [this] { heard.push_back("mediation reward"); });
        MediationSdk::OnRewardedHidden.Subscribe(this, [this] { heard.push_back("mediation hidden"); });
        MediationSdk::OnRewardedDisplayFailed.Subscribe(this, [this] { heard.push_back("mediation failed"); });
        MediationSdk::Initialize();
        // Lets both initialisations finish before the loads are asked for.
        RunFrames(10);
        VideoAdsSdk::Load("Rewarded_Android", nullptr);
        MediationSdk::LoadRewarded("unit");
        RunFrames(10);
        // Drops what was heard during start-up, so each test's list begins with its own first
        // show.
        heard.clear();
    }

    void OnInitializationComplete() override { heard.push_back("video initialised"); }
    void OnInitializationFailed(VideoAdsInitializationError, const std::string&) override {
        heard.push_back("video initialisation failed");
    }
    void OnShowFailure(const std::string&, VideoAdsShowError error, const std::string&) override {
        // A refusal because of another ad is kept apart from the other failures, as the first test
        // depends on the difference.
        heard.push_back(error == VideoAdsShowError::ALREADY_SHOWING ? "video already showing" : "video failed");
    }
    void OnShowStart(const std::string&) override { heard.push_back("video start"); }
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string&, VideoAdsShowCompletionState) override { heard.push_back("video complete"); }

    void WatchToTheEnd() {
        // Close does nothing before the countdown is over, so this runs a tenth of a second past
        // it. A card must be up when this is called.
        RunSeconds(AdCard::rewardedSeconds + 0.1f);
        AdCard::Current()->Close();
        RunFrames(5);
    }

    std::vector<std::string> heard;
};

TEST_F(AdStandInsTest, OneAdShowsAtATimeAndTheOtherSdkFailsItsShowMeanwhile) {
    ASSERT_TRUE(MediationSdk::IsRewardedReady("unit"));
    MediationSdk::ShowRewarded("unit");
    ASSERT_TRUE(AdCard::IsShowing());
    VideoAdsSdk::Show("Rewarded_Android", this);
    RunFrames(3);
    EXPECT_THAT(heard, testing::ElementsAre("video already showing"));
    EXPECT_FALSE(VideoAdsSdk::IsShowing());

    WatchToTheEnd();
    EXPECT_THAT(heard, testing::ElementsAre("video already showing", "mediation reward", "mediation hidden"));
    heard.clear();

    VideoAdsSdk::Show("Rewarded_Android", this);  // its ad was not used up by the refusal
    EXPECT_TRUE(VideoAdsSdk::IsShowing());
    MediationSdk::ShowRewarded("unit");  // used up, and an ad is on the screen anyway
    WatchToTheEnd();
    // The mediation failure comes between the video's start and its completion, so the refused
    // show did not disturb the ad on the screen.
    EXPECT_THAT(heard, testing::ElementsAre("video start", "mediation failed", "video complete"));
    EXPECT_FALSE(MediationSdk::IsRewardedReady("unit"));
}

TEST_F(AdStandInsTest, TheyFillOfflineAndWithoutConsentAndFailOnlyWhenATestSaysSo) {
    VideoAdsSdk::SetMetaData("gdpr", "consent", false);
    EXPECT_FALSE(VideoAdsSdk::GetMetaData("gdpr", "consent"));
    MediationSdk::LoadInterstitial("other");
    // Runs just the number of frames that a load takes, with consent refused above.
    RunFrames(MediationSdk::loadFrames);
    EXPECT_TRUE(MediationSdk::IsInterstitialReady("other"));

    // Set before the show it is meant for; the ad loaded by the fixture then fails without a card
    // going up.
    MediationSdk::Failures().nextDisplay = true;
    MediationSdk::ShowRewarded("unit");
    RunFrames(2);
    EXPECT_FALSE(AdCard::IsShowing());
    EXPECT_THAT(heard, testing::ElementsAre("mediation failed"));

    Reboot();
    // The list belongs to the fixture and outlives the reboot, so the earlier failure has to be
    // cleared by hand.
    heard.clear();
    VideoAdsSdk::Failures().initialization = true;
    VideoAdsSdk::Initialize("1234567", false, this);
    RunFrames(10);
    EXPECT_FALSE(VideoAdsSdk::IsInitialized());
    EXPECT_THAT(heard, testing::ElementsAre("video initialisation failed"));
}

}  // namespace
}  // namespace ink

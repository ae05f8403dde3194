#pragma once

#include "game/core/Singleton.h"
#include "game/reporting/RewardedType.h"

namespace ink {

/// The game's side of advertising: it starts the services library, decides when to ask for an interstitial, and
/// reports how a rewarded video ended. Paying the reward is the listener's job.
class AdvertisingManager final : public Singleton<AdvertisingManager> {
public:
    static constexpr const char* interstitialPlacement = "gameover";

    void Describe(Fields& fields) override;

    /// Ads start either way; the answer only tells the networks whether they may be personalised.
    void InitAds(bool consent);

    /// Asks for an interstitial once the checkout count has reached the next multiple of the interval.
    bool TryShowInterstitial(int checks);
    /// Asks for one now. The library's own timer may still refuse.
    bool TryShowInterstitial();
    /// One of the two events follows in a later frame, or OnRewardedFailure at once when no network can show.
    void ShowReawardedVideo(RewardedType type, int newRew);

    void ShowInterstitialTest();
    void ShowRewardedTest();

    /// The checkout count from which the next interstitial is asked for.
    int NextChecks() const { return nextChecks; }

    Event<RewardedType, int> OnRewardedShown;
    Event<RewardedType> OnRewardedFailure;

private:
    void OrvexInited(bool success);
    void SetNextChecks();
    void RewardedSuccess();
    void RewardedFailed();

    int currentReward = 0;
    RewardedType rewardedType = RewardedType::SPEED_UP_DEILIVERY;
    int interstitalEveryCheckouts = 10;
    int nextChecks = 10;
    std::string checksKey = "checkouts_for_interstitial";
};

}  // namespace ink

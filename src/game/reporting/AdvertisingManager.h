#pragma once

#include <string>

#include "game/core/Singleton.h"
#include "game/reporting/RewardedType.h"

namespace ink {

/// The game's side of advertising: it starts the services library, decides when to ask for an interstitial, and
/// reports how a rewarded video ended. Paying the reward is the listener's job.
///
/// The deployment values (the library's application key, the video-ads game id and unit names, the mediation unit
/// ids and the two network keys) come from the services settings, never from the code.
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
    /// Remembers what the video is for, then asks for one. One of the two events follows in a later frame when the
    /// library took the request, or OnRewardedFailure once its networks ran out. A new request overwrites the
    /// purpose and amount of one still showing.
    void ShowReawardedVideo(RewardedType type, int newRew);

    /// Ask for an ad without any reward or checkout rule; for trying the networks out by hand.
    void ShowInterstitialTest();
    void ShowRewardedTest();

    /// The checkout count from which the next interstitial is asked for.
    int NextChecks() const { return nextChecks; }
    /// Checkouts between interstitials: 10, or what the configuration's metadata says.
    int InterstitialEveryCheckouts() const { return interstitalEveryCheckouts; }
    /// The purpose and amount of the last rewarded request.
    RewardedType CurrentRewardedType() const { return rewardedType; }
    int CurrentReward() const { return currentReward; }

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

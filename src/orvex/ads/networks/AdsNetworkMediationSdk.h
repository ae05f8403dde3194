#pragma once

#include <string>

#include "engine/base/Event.h"
#include "orvex/ads/AdsInterfaces.h"
#include "orvex/ads/networks/AdsUnits.h"

namespace ink {
struct MediationError;
struct MediationReward;
}  // namespace ink

namespace orvex::Ads::Networks {

/// The adapter of the mediation SDK: interstitials, rewarded videos and a banner.
///
/// One pair of callbacks serves the show in progress, of either kind; a new show replaces a pair that was never
/// called. A rewarded video pays only when the SDK reports the reward before it reports the ad hidden.
class AdsNetworkMediationSdk : public IAdsNetwork,
                               public IHasInterstitial,
                               public IHasRewardedVideo,
                               public IHasBanner,
                               public ink::Trackable {
public:
    /// The identifiers, kept for the whole run: `ink::Service<AdsNetworkMediationSdk::Statics>()`.
    struct Statics {
        Statics();

        std::string _interstitialAdUnitIdentifier = "_interstitial_unit_";
        std::string _rewardedAdUnitIdentifier = "_rewarded_unit_";
        std::string _bannerAdUnitIdentifier = "_banner_unit_";
        /// Held, never handed to the SDK, which reads its key from its own settings. Filled from the services
        /// settings.
        std::string _sdkKey;
    };

    /// Raised when the SDK reports that it is initialised.
    static inline ink::Event<> OnFinishedSdkInitialization;

    /// Stores the identifier of Interstitial, Rewarded or Banner; any other value changes nothing.
    static void SetIdForAdUnit(AdsUnits unit, const std::string& id);
    static void OverrideSdkKey(const std::string& key);
    static const Statics& Identifiers();

    void Initialize() override;

    bool ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) override;
    void PreloadInterstitial() override;
    bool HasInterstitial() override;

    bool ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) override;
    void PreloadRewardedVideos() override;
    bool HasRewardedVideo() override;

    void ShowBanner() override;
    void HideBanner() override;

private:
    void OnSdkInitialized();
    void OnInterstitialLoaded(const std::string& unitId);
    void OnInterstitialLoadFailed(const std::string& unitId, const ink::MediationError& error);
    void OnInterstitialDisplayFailed(const std::string& unitId, const ink::MediationError& error);
    void OnInterstitialHidden(const std::string& unitId);
    void OnRewardedLoaded(const std::string& unitId);
    void OnRewardedLoadFailed(const std::string& unitId, const ink::MediationError& error);
    void OnRewardedDisplayFailed(const std::string& unitId, const ink::MediationError& error);
    void OnRewardedHidden(const std::string& unitId);
    void OnRewardedRewardReceived(const std::string& unitId, const ink::MediationReward& reward);

    AdCallback _onCompleted;
    AdCallback _onFailed;
};

}  // namespace orvex::Ads::Networks

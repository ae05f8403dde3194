#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "orvex/ads/AdsInterfaces.h"
#include "orvex/ads/networks/AdsUnits.h"
#include "providers/VideoAdsSdk.h"

namespace orvex::Ads::Networks {

/// One ad unit of the video-ads SDK as the adapter sees it.
class AdUnitContext {
public:
    explicit AdUnitContext(AdsUnits unit) : Unit(unit) {}

    AdsUnits Unit;
    /// The callbacks of the show in progress, or empty.
    AdCallback OnCompleted;
    AdCallback OnFailed;
    /// An ad is loaded for this unit.
    bool Ready = false;
};

/// The adapter of the video-ads SDK: interstitials and rewarded videos, no banner.
///
/// Its identifiers are set by the game before the library starts. A rewarded video that the player skips still
/// calls the completion callback: the SDK's completion state is only logged.
class AdsNetworkVideoSdk final : public IAdsNetwork,
                                 public IHasInterstitial,
                                 public IHasRewardedVideo,
                                 public ink::IVideoAdsInitializationListener,
                                 public ink::IVideoAdsLoadListener,
                                 public ink::IVideoAdsShowListener,
                                 public ink::Trackable {
public:
    /// The identifiers, kept for the whole run: `ink::Service<AdsNetworkVideoSdk::Statics>()`.
    struct Statics {
        std::string GameId;
        std::string AdUnitIntersitial = "Interstitial_Android";
        std::string AdUnitRewarded = "Rewarded_Android";
        std::string AdUnitBanner = "Banner_Android";
    };

    /// The SDK's game identifier (the game may also write GameId() directly).
    static void SetGameId(const std::string& gameId);
    /// Stores the unit name of Interstitial, Rewarded or Banner; any other value changes nothing.
    static void SetAdUnitId(AdsUnits unit, const std::string& id);
    static std::string& GameId();
    static std::string& AdUnitIntersitial();
    static std::string& AdUnitRewarded();
    static std::string& AdUnitBanner();

    void Initialize() override;

    bool ShowInterstitial(AdCallback onComplete, AdCallback onFailed) override;
    void PreloadInterstitial() override;
    bool HasInterstitial() override;

    bool ShowRewardedVideo(AdCallback onComplete, AdCallback onFailed) override;
    void PreloadRewardedVideos() override;
    bool HasRewardedVideo() override;

    // The SDK's listeners.
    void OnInitializationComplete() override;
    void OnInitializationFailed(ink::VideoAdsInitializationError error, const std::string& message) override;
    void OnAdLoaded(const std::string& unit) override;
    void OnAdFailedToLoad(const std::string& unit, ink::VideoAdsLoadError error, const std::string& message) override;
    void OnShowFailure(const std::string& unit, ink::VideoAdsShowError error, const std::string& message) override;
    void OnShowStart(const std::string& unit) override;
    void OnShowClick(const std::string& unit) override;
    void OnShowComplete(const std::string& unit, ink::VideoAdsShowCompletionState state) override;

private:
    bool Show(const std::string& unit, AdCallback onComplete, AdCallback onFailed, const char* notLoaded);
    AdUnitContext* Context(const std::string& unit);

    std::map<std::string, AdUnitContext> _contexts;  // by unit name
};

}  // namespace orvex::Ads::Networks

#pragma once

#include <string>

#include "orvex/ads/AdsInterfaces.h"

namespace orvex::Ads {

/// The library's ad front. Once the configuration is parsed it asks the networks its show behaviours pick, up to ten
/// attempts a request, and holds each placement's interstitial timer; without a configuration every request goes to
/// the fallback AdsManager. Its state is the current world's.
class OrvexAdsManager {
public:
    /// Names the adapter class that serves the configuration's network key `id`. The class is named by the full name
    /// it is registered under (see AdapterRegistry), e.g. "orvex::Ads::Networks::AdsNetworkVideoSdk". A key that is
    /// set already keeps its first class, with an error line.
    static void SetIdForAd(const std::string& id, const std::string& adapterClassName);

    /// Runs when the configuration step ends: discovers the adapters, and becomes initialised once a configuration
    /// was parsed. It never becomes uninitialised again.
    static void Initialize();
    static bool Initialized();

    /// True when an adapter took the interstitial; exactly one of the callbacks then follows. False after onFailed,
    /// except when not even the fallback is initialised yet (no callback then).
    static bool ShowInterstitial(AdCallback onCompleted, AdCallback onFailed, const std::string& location);
    static bool HasInterstitial(const std::string& location);
    /// The placement's timer allows an interstitial now. The first question of a run starts its timer.
    static bool CanShowInterstitial(const std::string& location);
    /// The next interstitial of the placement waits its delay from now; a negative delay disables it for the run.
    static void ResetInterstitialTimer(const std::string& location);
    /// Seconds until the placement's next interstitial, 0 when it may show; −1 when it has no timer yet.
    static float GetInterstitialTimeLeftToShow(const std::string& location);

    /// True when an adapter took the video; exactly one of the callbacks then follows, the completion being the
    /// reward. False after onFailed once all attempts failed; false without a callback when the configuration has
    /// no "video" type.
    static bool ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed);
    static bool HasRewardedVideo();

    /// Shows a banner through the fallback's banner adapters; gives true.
    static bool ShowBanner();
    static void HideBanner();
};

}  // namespace orvex::Ads

#pragma once

#include <vector>

#include "orvex/ads/AdsInterfaces.h"

namespace orvex::Ads {

/// The discovered adapters sorted by what they can show, each list in the order of discovery.
struct AdsManagerCachedComponentsBundle {
    std::vector<IAdsNetwork*> AdsNetworks;
    std::vector<IHasInterstitial*> InterstitialsNetworks;
    std::vector<IHasRewardedVideo*> RewardedVideos;
};

/// The fallback ad manager: it knows no configuration and shows through whichever adapter is ready. It owns the one
/// instance of each registered adapter class; its state is the current world's, so a new boot discovers them anew.
class AdsManager {
public:
    /// Creates and initialises one instance of every class of the AdapterRegistry, in rank order, the first time;
    /// later calls change nothing else.
    static void Initialize();
    static bool Initialized();

    /// A random adapter first, then every adapter in order; true from the first that shows. When none does,
    /// onFailed and false. Not initialised: an error line and false, without a callback.
    static bool ShowInterstitial(AdCallback onCompleted, AdCallback onFailed);
    static bool ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed);
    /// Any adapter has one ready; false when not initialised.
    static bool HasInterstitial();
    static bool HasRewardedVideo();
    /// A random banner adapter shows its banner; gives true.
    static bool ShowBanner();
    static void HideBanner();

    static AdsManagerCachedComponentsBundle GetCachedComponentsBundle();
    /// The registered full class name of a discovered adapter; empty for anything else.
    static std::string ClassNameOf(const IAdsNetwork* adapter);
};

}  // namespace orvex::Ads

#include "orvex/ads/AdsManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/World.h"
#include "orvex/utils/LibraryRandom.h"
#include "orvex/utils/ListExtensions.h"
#include "orvex/utils/Logger.h"

namespace orvex::Ads {
namespace {

struct DiscoveredAdapter {
    std::string ClassName;
    std::unique_ptr<IAdsNetwork> Adapter;
};

/// The fallback's part of the world: the adapter instances it owns and the lists it sorted them into.
struct AdsManagerState {
    bool discovered = false;
    bool initialized = false;
    std::vector<DiscoveredAdapter> adapters;
    std::vector<IAdsNetwork*> adsNetworks;
    std::vector<IHasInterstitial*> interstitialNetworks;
    std::vector<IHasRewardedVideo*> rewardingNetworks;
    std::vector<IHasBanner*> networksWithBanner;
};

AdsManagerState& State() {
    return ink::Service<AdsManagerState>();
}

/// A random adapter of the list first, then all of them in order.
template <class Adapter, class Show>
bool ShowThroughAny(const std::vector<Adapter*>& adapters, const AdCallback& onFailed, Show show) {
    if (!State().initialized) {
        Utils::Logger::Error("Ads Manager is not initialized!");
        return false;
    }
    if (Adapter* first = ListExtensions::RandomItem(adapters, &Utils::LibraryDraws()); first && show(*first))
        return true;
    for (Adapter* adapter : adapters) {
        if (show(*adapter)) return true;
    }
    if (onFailed) onFailed();
    return false;
}

}  // namespace

void AdsManager::Initialize() {
    AdsManagerState& state = State();
    if (!state.discovered) {
        state.discovered = true;
        for (const AdapterRegistry::Entry& entry : AdapterRegistry::Entries()) {
            state.adapters.push_back({entry.ClassName, entry.Create()});
        }
        for (const DiscoveredAdapter& discovered : state.adapters) {
            IAdsNetwork* adapter = discovered.Adapter.get();
            state.adsNetworks.push_back(adapter);
            if (auto* interstitial = dynamic_cast<IHasInterstitial*>(adapter)) {
                state.interstitialNetworks.push_back(interstitial);
            }
            if (auto* rewarded = dynamic_cast<IHasRewardedVideo*>(adapter)) state.rewardingNetworks.push_back(rewarded);
            if (auto* banner = dynamic_cast<IHasBanner*>(adapter)) state.networksWithBanner.push_back(banner);
        }
        for (IAdsNetwork* adapter : state.adsNetworks) adapter->Initialize();
    }
    state.initialized = true;
}

bool AdsManager::Initialized() {
    return State().initialized;
}

bool AdsManager::ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) {
    return ShowThroughAny(State().interstitialNetworks, onFailed,
                          [&](IHasInterstitial& adapter) { return adapter.ShowInterstitial(onCompleted, onFailed); });
}

bool AdsManager::ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) {
    return ShowThroughAny(State().rewardingNetworks, onFailed,
                          [&](IHasRewardedVideo& adapter) { return adapter.ShowRewardedVideo(onCompleted, onFailed); });
}

bool AdsManager::HasInterstitial() {
    const AdsManagerState& state = State();
    return state.initialized && std::ranges::any_of(state.interstitialNetworks, &IHasInterstitial::HasInterstitial);
}

bool AdsManager::HasRewardedVideo() {
    const AdsManagerState& state = State();
    return state.initialized && std::ranges::any_of(state.rewardingNetworks, &IHasRewardedVideo::HasRewardedVideo);
}

bool AdsManager::ShowBanner() {
    if (IHasBanner* banner = ListExtensions::RandomItem(State().networksWithBanner, &Utils::LibraryDraws()))
        banner->ShowBanner();
    return true;
}

void AdsManager::HideBanner() {
    for (IHasBanner* banner : State().networksWithBanner) banner->HideBanner();
}

AdsManagerCachedComponentsBundle AdsManager::GetCachedComponentsBundle() {
    const AdsManagerState& state = State();
    return {state.adsNetworks, state.interstitialNetworks, state.rewardingNetworks};
}

std::string AdsManager::ClassNameOf(const IAdsNetwork* adapter) {
    for (const DiscoveredAdapter& discovered : State().adapters) {
        if (discovered.Adapter.get() == adapter) return discovered.ClassName;
    }
    return {};
}

}  // namespace orvex::Ads

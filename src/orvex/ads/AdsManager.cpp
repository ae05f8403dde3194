/*
 * Shows ads through whichever registered adapter accepts the request. Initialize creates the
 * adapters from the registry, sorts them by the interfaces they implement and starts them; the
 * show and query calls then work on those sorted lists. Everything is kept in one service object,
 * so a new one starts undiscovered and has to be initialized again.
 */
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
    // Set before the adapters are made, so they are created and started once per state, however
    // often Initialize is called.
    bool discovered = false;
    bool Initialized = false;
    std::vector<DiscoveredAdapter> adapters;
    // These lists borrow from `adapters`, which owns the objects. The pointers survive growth of
    // that vector because each adapter has its own heap allocation.
    std::vector<IAdsNetwork*> _adsNetworks;
    std::vector<IHasInterstitial*> _interstitialNetworks;
    std::vector<IHasRewardedVideo*> _rewardingNetworks;
    std::vector<IHasBanner*> _networksWithBanner;
};

AdsManagerState& State() {
    return ink::Service<AdsManagerState>();
}

/// A random adapter of the list first, then all of them in order.
template <class Adapter, class Show>
bool ShowThroughAny(const std::vector<Adapter*>& adapters, const AdCallback& onFailed, Show show) {
    // Before Initialize the call gives false without calling onFailed.
    if (!State().Initialized) {
        Utils::Logger::Error("Ads Manager is not initialized!");
        return false;
    }
    // The drawn adapter keeps its place in the loop below: with A, B and C and a draw of B, the
    // order of attempts is B, A, B, C.
    if (Adapter* first = ListExtensions::RandomItem(adapters, &Utils::LibraryDraws()); first && show(*first))
        return true;
    for (Adapter* adapter : adapters) {
        if (show(*adapter)) return true;
    }
    // Reached when every adapter refused. A refused show calls neither callback, so the failure is
    // reported here, once.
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
            state._adsNetworks.push_back(adapter);
            // The interfaces are unrelated to IAdsNetwork, so only a dynamic cast finds them; one
            // adapter may land in several lists.
            if (auto* interstitial = dynamic_cast<IHasInterstitial*>(adapter)) {
                state._interstitialNetworks.push_back(interstitial);
            }
            if (auto* rewarded = dynamic_cast<IHasRewardedVideo*>(adapter))
                state._rewardingNetworks.push_back(rewarded);
            if (auto* banner = dynamic_cast<IHasBanner*>(adapter)) state._networksWithBanner.push_back(banner);
        }
        // Adapters start after all of them are sorted, and shows are refused until the last has
        // started.
        for (IAdsNetwork* adapter : state._adsNetworks) adapter->Initialize();
    }
    state.Initialized = true;
}

bool AdsManager::Initialized() {
    return State().Initialized;
}

bool AdsManager::ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) {
    // Each attempt gets copies of the callbacks, so a refusal leaves them whole for the next
    // adapter.
    return ShowThroughAny(State()._interstitialNetworks, onFailed,
                          [&](IHasInterstitial& adapter) { return adapter.ShowInterstitial(onCompleted, onFailed); });
}

bool AdsManager::ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) {
    return ShowThroughAny(State()._rewardingNetworks, onFailed,
                          [&](IHasRewardedVideo& adapter) { return adapter.ShowRewardedVideo(onCompleted, onFailed); });
}

bool AdsManager::HasInterstitial() {
    const AdsManagerState& state = State();
    return state.Initialized && std::ranges::any_of(state._interstitialNetworks, &IHasInterstitial::HasInterstitial);
}

bool AdsManager::HasRewardedVideo() {
    const AdsManagerState& state = State();
    return state.Initialized && std::ranges::any_of(state._rewardingNetworks, &IHasRewardedVideo::HasRewardedVideo);
}

bool AdsManager::ShowBanner() {
    // Needs no check of Initialized: the list is empty until then. The result is true even when no
    // banner was shown.
    if (IHasBanner* banner = ListExtensions::RandomItem(State()._networksWithBanner, &Utils::LibraryDraws()))
        banner->ShowBanner();
    return true;
}

void AdsManager::HideBanner() {
    // Which adapter was drawn is not recorded, so all of them are told to hide.
    for (IHasBanner* banner : State()._networksWithBanner) banner->HideBanner();
}

AdsManagerCachedComponentsBundle AdsManager::GetCachedComponentsBundle() {
    const AdsManagerState& state = State();
    return {state._adsNetworks, state._interstitialNetworks, state._rewardingNetworks};
}

// Compares object addresses; an adapter not created here gives an empty name.
std::string AdsManager::ClassNameOf(const IAdsNetwork* adapter) {
    for (const DiscoveredAdapter& discovered : State().adapters) {
        if (discovered.Adapter.get() == adapter) return discovered.ClassName;
    }
    return {};
}

}  // namespace orvex::Ads

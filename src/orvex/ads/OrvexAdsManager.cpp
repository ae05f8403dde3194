/*
 * Carries out ad requests by joining three things: the network choice made through Orvex, the
 * adapters discovered by AdsManager, and a timer per interstitial placement. A request asks for a
 * network name, finds the adapter that serves it, tries to show, and reports the outcome so that
 * the next choice can differ. Until Initialize has succeeded, requests are passed to AdsManager
 * instead. Banners take that way at all times.
 */
#include "orvex/ads/OrvexAdsManager.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "orvex/Orvex.h"
#include "orvex/OrvexSettings.h"
#include "orvex/ads/AdsManager.h"
#include "orvex/ads/AdsNetworksSystem.h"
#include "orvex/utils/Logger.h"

namespace orvex::Ads {
namespace {

using Utils::Logger;

/// The placement of the fallback's interstitials, whatever the request named.
constexpr const char* fallbackLocation = "gameover";
// Attempts are counted, not networks, so one network can be asked repeatedly: a rotation over
// three networks asks each at least three times in ten attempts.
constexpr int maxAttempts = 10;

// Holds what the static methods share. The id map and the timers can be filled before
// initialisation; the adapter lists are filled once, just before the flag is set.
struct OrvexAdsManagerState {
    AdsManagerCachedComponentsBundle _cachedComponents;
    std::map<std::string, std::string> IdMap;  // network key → registered adapter class
    bool Initialized = false;
    /// Game time from which a placement may show an interstitial; −1 for never.
    std::map<std::string, double> NextInterstitialsTimesMap;
};

OrvexAdsManagerState& State() {
    return ink::Service<OrvexAdsManagerState>();
}

/// The first adapter of the list that serves the network: the class registered for its key, else the class of that
/// full name.
template <class Adapter>
Adapter* FindAdapter(const std::vector<Adapter*>& adapters, const std::string& networkName) {
    const auto& ids = State().IdMap;
    const auto registered = ids.find(networkName);
    const std::string& className = registered != ids.end() ? registered->second : networkName;
    const auto found = std::ranges::find_if(adapters, [&](Adapter* adapter) {
        // The name lookup takes an IAdsNetwork, so the capability pointer is cast across to that
        // interface of the same object.
        return AdsManager::ClassNameOf(dynamic_cast<const IAdsNetwork*>(adapter)) == className;
    });
    return found == adapters.end() ? nullptr : *found;
}

// The placement's own value wins over the general one, and that over the built-in default. With a
// general delay of 30 and 60 set for one placement, that placement waits 60 seconds and the others
// 30. A negative result means never.
int GetInterstitialDelay(const std::string& location) {
    const int delay = Orvex::GetMetadataValue<int>(OrvexSettings::InterstitialDelayKey,
                                                   static_cast<int>(OrvexSettings::DefaultInterstitialDelay));
    return Orvex::GetMetadataValue<int>(
        fmt::format(fmt::runtime(OrvexSettings::InterstitialDelayKeyLocationTemplate), location), delay);
}

void LogNotReady(const std::string& location) {
    // The placement must have a timer already, since this access would otherwise create one at 0.
    // Both callers ask CanShowInterstitial first, which sees to that.
    const double next = State().NextInterstitialsTimesMap[location];
    Logger::Info(fmt::format("Interstitial {} is not ready! {}s to display ad", location,
                             static_cast<float>(next - ink::Time::Now())));
}

void Call(const AdCallback& callback) {
    if (callback) callback();
}

}  // namespace

// The map is consulted at each request, so a key can be set before or after Initialize.
void OrvexAdsManager::SetIdForAd(const std::string& id, const std::string& adapterClassName) {
    if (!State().IdMap.try_emplace(id, adapterClassName).second) Logger::Error(id + " is already set!");
}

void OrvexAdsManager::Initialize() {
    // This comes before the checks so that the fallback has its adapters even when there is no
    // configuration, and because the bundle copied below is made from them.
    AdsManager::Initialize();
    OrvexAdsManagerState& state = State();
    if (state.Initialized) return;
    // The flag stays false on this path, so a later call can still succeed.
    if (!Orvex::Initialized()) {
        Logger::Error("orvex plugin is not initialized! Call Orvex.Initialize first.");
        return;
    }
    state._cachedComponents = AdsManager::GetCachedComponentsBundle();
    state.Initialized = true;
    Logger::Info("OrvexAdsManagers successfully initialized");
}

bool OrvexAdsManager::Initialized() {
    return State().Initialized;
}

bool OrvexAdsManager::ShowInterstitial(AdCallback onCompleted, AdCallback onFailed, const std::string& location) {
    if (!Initialized()) {
        Logger::Info("OrvexAdsManager is not initialized!");
        // One timer, that of the fallback placement, governs all requests made before
        // initialisation, whichever placement they name.
        if (CanShowInterstitial(fallbackLocation)) {
            ResetInterstitialTimer(fallbackLocation);
            return AdsManager::ShowInterstitial(std::move(onCompleted), std::move(onFailed));
        }
        Call(onFailed);
        return false;
    }
    const std::string type = OrvexSettings::InterstitialAdTypeString;
    // Support is checked before the timer, so a request for a type that is not configured starts
    // no timer.
    if (!Orvex::IsAdTypeSupported(type)) {
        Logger::Error("interstitial is not enabled for this application!");
        Call(onFailed);
        return false;
    }
    if (!CanShowInterstitial(location)) {
        LogNotReady(location);
        Call(onFailed);
        return false;
    }
    // The callbacks are passed on without a move, because an adapter that refuses must leave them
    // intact for the next attempt. A network without an adapter counts as a failure too; the
    // report lets a stack behaviour go on to another network.
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        const SupportedAdsNetwork network = Orvex::NextAdNetworkForType(type);
        IHasInterstitial* adapter = FindAdapter(State()._cachedComponents.InterstitialsNetworks, network.NetworkName);
        if (adapter && adapter->ShowInterstitial(onCompleted, onFailed)) {
            Orvex::ReportAdNetworkSuccess(type, network.NetworkName);
            // The delay counts from the moment an adapter accepts the ad, not from when the player
            // closes it.
            ResetInterstitialTimer(location);
            return true;
        }
        Orvex::ReportAdNetworkFail(type, network.NetworkName);
        Logger::Error(fmt::format("Cant show {}", network.NetworkName));
    }
    Call(onFailed);
    return false;
}

// Looks through all networks of the type and does not ask for the next one, since that would
// advance the show behaviour without an ad being shown. For a new placement the question does
// start its timer.
bool OrvexAdsManager::HasInterstitial(const std::string& location) {
    if (!Initialized()) return AdsManager::HasInterstitial();
    if (!CanShowInterstitial(location)) {
        LogNotReady(location);
        return false;
    }
    const auto& adapters = State()._cachedComponents.InterstitialsNetworks;
    return std::ranges::any_of(Orvex::GetSupportedAdsNetworksForType(OrvexSettings::InterstitialAdTypeString),
                               [&](const SupportedAdsNetwork& network) {
                                   IHasInterstitial* adapter = FindAdapter(adapters, network.NetworkName);
                                   return adapter && adapter->HasInterstitial();
                               });
}

bool OrvexAdsManager::CanShowInterstitial(const std::string& location) {
    auto& times = State().NextInterstitialsTimesMap;
    auto next = times.find(location);
    if (next == times.end()) {
        // The first time is a point in game time, not a wait from now. With a value of 20, a
        // placement first asked about at 5 has to wait until 20, while one first asked about at 50
        // may show at once.
        const double firstTime =
            GetInterstitialDelay(location) < 0
                ? -1.0
                : Orvex::GetMetadataValue<int>(OrvexSettings::InterstitialFirstBootKey,
                                               static_cast<int>(OrvexSettings::DefaultInterstitialDelay));
        next = times.emplace(location, firstTime).first;
    }
    // The second test is needed for disabled placements: their −1 lies in the past and would pass
    // the first test.
    return ink::Time::Now() >= next->second && next->second >= 0;
}

// With a delay of 30 at game time 100 the placement may show again from 130. The delay is looked
// up at each reset, so changed metadata takes effect here.
void OrvexAdsManager::ResetInterstitialTimer(const std::string& location) {
    const int delay = GetInterstitialDelay(location);
    State().NextInterstitialsTimesMap[location] = delay < 0 ? -1.0 : ink::Time::Now() + delay;
}

// Only looks the timer up and never starts one; that is left to CanShowInterstitial. A timer set
// to 130 gives 30 at game time 100, and 0 instead of −10 at 140.
float OrvexAdsManager::GetInterstitialTimeLeftToShow(const std::string& location) {
    const auto& times = State().NextInterstitialsTimesMap;
    const auto next = times.find(location);
    if (next == times.end()) return -1;
    return static_cast<float>(std::max(next->second - ink::Time::Now(), 0.0));
}

bool OrvexAdsManager::ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) {
    if (!Initialized()) {
        Logger::Info("OrvexManager is not initialized!");
        return AdsManager::ShowRewardedVideo(std::move(onCompleted), std::move(onFailed));
    }
    const std::string type = OrvexSettings::RewardedAdTypeString;
    if (!Orvex::IsAdTypeSupported(type)) {
        Logger::Error(fmt::format("{} is not enabled for this application!", type));
        return false;
    }
    // The same search as for interstitials, but no timer is involved: rewarded videos have no
    // delay between them. Success is reported when an adapter accepts the video, before it is
    // known whether the player earns the reward.
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        const SupportedAdsNetwork network = Orvex::NextAdNetworkForType(type);
        IHasRewardedVideo* adapter = FindAdapter(State()._cachedComponents.RewardedVideos, network.NetworkName);
        if (adapter && adapter->ShowRewardedVideo(onCompleted, onFailed)) {
            Orvex::ReportAdNetworkSuccess(type, network.NetworkName);
            return true;
        }
        Orvex::ReportAdNetworkFail(type, network.NetworkName);
        // The flag in the message tells a network without an adapter (false) from an adapter that
        // refused (true).
        Logger::Error(fmt::format("Cant show {}, implementation found: {}", network.NetworkName, adapter != nullptr));
    }
    Call(onFailed);
    return false;
}

bool OrvexAdsManager::HasRewardedVideo() {
    if (!Initialized()) return AdsManager::HasRewardedVideo();
    const auto& adapters = State()._cachedComponents.RewardedVideos;
    // One ready adapter is enough, though a show request may still ask other networks before it
    // reaches that one.
    return std::ranges::any_of(Orvex::GetSupportedAdsNetworksForType(OrvexSettings::RewardedAdTypeString),
                               [&](const SupportedAdsNetwork& network) {
                                   IHasRewardedVideo* adapter = FindAdapter(adapters, network.NetworkName);
                                   return adapter && adapter->HasRewardedVideo();
                               });
}

// Banners use neither the configured networks nor the timers, so this does not depend on
// Initialized.
bool OrvexAdsManager::ShowBanner() {
    return AdsManager::ShowBanner();
}

void OrvexAdsManager::HideBanner() {
    AdsManager::HideBanner();
}

}  // namespace orvex::Ads

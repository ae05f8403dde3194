/*
 * Keeps one context per ad unit, keyed by unit name, and drives each through load, show and
 * reload. Initialize fills the contexts from the shared identifiers and starts the SDK, whose
 * completion call requests the first interstitial and rewarded video. A loaded ad marks its
 * context ready; Show takes that mark and parks the caller's two callbacks there until the SDK
 * reports the end or a failure. Both outcomes request the next ad before calling back. The
 * identifiers must be in place before Initialize, since a name changed later has no context.
 */
#include "orvex/ads/networks/AdsNetworkVideoSdk.h"

#include <fmt/format.h>

#include "engine/base/EnumNames.h"
#include "engine/scene/World.h"
#include "orvex/utils/Logger.h"

ORVEX_REGISTER_ADS_NETWORK(orvex::Ads::AdapterRegistry::videoAdsRank, orvex::Ads::Networks::AdsNetworkVideoSdk);

namespace orvex::Ads::Networks {

using Utils::Logger;

namespace {

// The static setters and the adapter's own methods share this one set of identifiers, so a write
// through a returned reference such as GameId() is seen here at once.
AdsNetworkVideoSdk::Statics& Ids() {
    return ink::Service<AdsNetworkVideoSdk::Statics>();
}

}  // namespace

void AdsNetworkVideoSdk::SetGameId(const std::string& gameId) {
    Ids().GameId = gameId;
}

void AdsNetworkVideoSdk::SetAdUnitId(AdsUnits unit, const std::string& id) {
    switch (unit) {
        case AdsUnits::Interstitial:
            Ids().AdUnitIntersitial = id;
            break;
        case AdsUnits::Rewarded:
            Ids().AdUnitRewarded = id;
            break;
        case AdsUnits::Banner:
            Ids().AdUnitBanner = id;
            break;
    }
}

std::string& AdsNetworkVideoSdk::GameId() {
    return Ids().GameId;
}

std::string& AdsNetworkVideoSdk::AdUnitIntersitial() {
    return Ids().AdUnitIntersitial;
}

std::string& AdsNetworkVideoSdk::AdUnitRewarded() {
    return Ids().AdUnitRewarded;
}

std::string& AdsNetworkVideoSdk::AdUnitBanner() {
    return Ids().AdUnitBanner;
}

void AdsNetworkVideoSdk::Initialize() {
    const auto& ids = Ids();
    // Without a game id nothing is set up: no contexts exist, so both Has methods answer false and
    // Show refuses.
    if (ids.GameId.empty()) {
        Logger::Error("video ads: no game id is set, the SDK is not initialised");
        return;
    }
    const std::pair<AdsUnits, const std::string*> units[] = {{AdsUnits::Interstitial, &ids.AdUnitIntersitial},
                                                             {AdsUnits::Rewarded, &ids.AdUnitRewarded},
                                                             {AdsUnits::Banner, &ids.AdUnitBanner}};
    // The contexts must exist before the SDK starts, because OnAdLoaded drops a report for a name
    // it can't find.
    for (const auto& [unit, name] : units) {
        if (name->empty()) Logger::Error(fmt::format("video ads: the {} unit has no name", ink::EnumName(unit)));
        // Running this again replaces each context with a fresh one, which clears its ready mark
        // and any waiting callbacks. Two units with the same name share one entry, and the later
        // in the list wins.
        _contexts.insert_or_assign(*name, AdUnitContext(unit));
    }
    ink::VideoAdsSdk::Initialize(ids.GameId, false, this);
}

bool AdsNetworkVideoSdk::ShowInterstitial(AdCallback onComplete, AdCallback onFailed) {
    Logger::Info("video ads: interstitial requested");
    return Show(Ids().AdUnitIntersitial, std::move(onComplete), std::move(onFailed), "Interstitial is not loaded");
}

void AdsNetworkVideoSdk::PreloadInterstitial() {
    ink::VideoAdsSdk::Load(Ids().AdUnitIntersitial, this);
}

bool AdsNetworkVideoSdk::HasInterstitial() {
    const AdUnitContext* context = Context(Ids().AdUnitIntersitial);
    // Null before Initialize has run, or when the unit was renamed since; both count as having no
    // ad.
    return context && context->Ready;
}

bool AdsNetworkVideoSdk::ShowRewardedVideo(AdCallback onComplete, AdCallback onFailed) {
    Logger::Info("video ads: rewarded video requested");
    return Show(Ids().AdUnitRewarded, std::move(onComplete), std::move(onFailed), "Rewarded is not loaded");
}

void AdsNetworkVideoSdk::PreloadRewardedVideos() {
    ink::VideoAdsSdk::Load(Ids().AdUnitRewarded, this);
}

bool AdsNetworkVideoSdk::HasRewardedVideo() {
    const AdUnitContext* context = Context(Ids().AdUnitRewarded);
    return context && context->Ready;
}

// Returns true once the show is handed to the SDK, and the outcome then arrives through one of the
// callbacks. On false neither callback is kept or called, so the caller has to act on the return
// value.
bool AdsNetworkVideoSdk::Show(const std::string& unit, AdCallback onComplete, AdCallback onFailed,
                              const char* notLoaded) {
    if (ink::VideoAdsSdk::IsShowing()) {
        Logger::Info("Already showing ad, skipping");
        return false;
    }
    AdUnitContext* context = Context(unit);
    if (context && context->Ready) {
        context->OnCompleted = std::move(onComplete);
        context->OnFailed = std::move(onFailed);
        // A loaded ad serves one show. The mark comes back with the OnAdLoaded that follows the
        // reload at the end of this show.
        context->Ready = false;
        ink::VideoAdsSdk::Show(unit, this);
        return true;
    }
    Logger::Info(notLoaded);
    // A refused request still asks for an ad, so a later attempt can succeed.
    ink::VideoAdsSdk::Load(unit, this);
    return false;
}

// The pointer stays valid while other entries are added, as map nodes don't move.
AdUnitContext* AdsNetworkVideoSdk::Context(const std::string& unit) {
    const auto found = _contexts.find(unit);
    return found == _contexts.end() ? nullptr : &found->second;
}

void AdsNetworkVideoSdk::OnInitializationComplete() {
    Logger::Info("video ads: initialisation complete");
    // The banner has a context but is not loaded here or anywhere else in the adapter.
    ink::VideoAdsSdk::Load(Ids().AdUnitIntersitial, this);
    ink::VideoAdsSdk::Load(Ids().AdUnitRewarded, this);
}

void AdsNetworkVideoSdk::OnInitializationFailed(ink::VideoAdsInitializationError error, const std::string& message) {
    Logger::Error(fmt::format("video ads: initialisation failed: {} {}", ink::EnumName(error), message));
}

void AdsNetworkVideoSdk::OnAdLoaded(const std::string& unit) {
    Logger::Info(fmt::format("video ads: ad loaded for {}", unit));
    if (AdUnitContext* context = Context(unit)) context->Ready = true;
}

void AdsNetworkVideoSdk::OnAdFailedToLoad(const std::string& unit, ink::VideoAdsLoadError error,
                                          const std::string& message) {
    // No retry happens here. The next attempt comes from a preload call or from a Show that finds
    // nothing ready.
    Logger::Error(fmt::format("video ads: no ad loaded for {}: {} {}", unit, ink::EnumName(error), message));
}

void AdsNetworkVideoSdk::OnShowFailure(const std::string& unit, ink::VideoAdsShowError error,
                                       const std::string& message) {
    Logger::Error(fmt::format("video ads: showing {} failed: {} {}", unit, ink::EnumName(error), message));
    AdUnitContext* context = Context(unit);
    if (!context) return;
    // Both callbacks leave the context before the caller's code runs. That code may start another
    // show and store a new pair, which clearing afterwards would wipe out.
    const AdCallback failed = std::exchange(context->OnFailed, {});
    context->OnCompleted = {};
    ink::VideoAdsSdk::Load(unit, this);
    if (failed) failed();
}

void AdsNetworkVideoSdk::OnShowStart(const std::string&) {}

void AdsNetworkVideoSdk::OnShowClick(const std::string&) {}

void AdsNetworkVideoSdk::OnShowComplete(const std::string& unit, ink::VideoAdsShowCompletionState state) {
    Logger::Info(fmt::format("video ads: {} ended, {}", unit, ink::EnumName(state)));
    AdUnitContext* context = Context(unit);
    if (!context) return;
    // Whatever the completion state: a skipped video counts as shown.
    const AdCallback completed = std::exchange(context->OnCompleted, {});
    // Exactly one callback of the pair is used per show, so the failure one is dropped here,
    // before the completion code can store a new one.
    context->OnFailed = {};
    ink::VideoAdsSdk::Load(unit, this);
    if (completed) completed();
}

}  // namespace orvex::Ads::Networks

/*
 * Connects the mediation SDK to the ad interfaces and turns its events into the two callbacks of a
 * request. Initialize starts the SDK; once it reports ready, one interstitial and one rewarded
 * video are requested and the ad events are subscribed. Showing works only with an ad already
 * loaded, so a refusal, a failure or a closed ad leads to a new load. The callbacks are stored
 * when an ad is handed to the SDK and are used up by the event that settles it.
 */
#include "orvex/ads/networks/AdsNetworkMediationSdk.h"

#include <utility>

#include <fmt/format.h>

#include "engine/scene/World.h"
#include "orvex/ServicesSettings.h"
#include "orvex/utils/Logger.h"
#include "providers/MediationSdk.h"

// The macro stands outside the namespace and names the class in full, the form by which
// OrvexAdsManager::SetIdForAd refers to adapters. The rank decides its place in the order of
// creation.
ORVEX_REGISTER_ADS_NETWORK(orvex::Ads::AdapterRegistry::mediationRank, orvex::Ads::Networks::AdsNetworkMediationSdk);

namespace orvex::Ads::Networks {

using ink::MediationSdk;
using Utils::Logger;

// Unit identifiers are deployment secrets: the log names the kind of unit, never its identifier.

namespace {

// The identifiers live in a service and not in the adapter, so the static setters need no
// instance.
AdsNetworkMediationSdk::Statics& Ids() {
    return ink::Service<AdsNetworkMediationSdk::Statics>();
}

/// Calls a stored callback once and forgets it.
void CallOnce(AdCallback& callback) {
    // The member is emptied before the call. A callback that requests another ad stores new
    // callbacks in the same member, and clearing it afterwards would lose them. It also means that
    // a second event finds nothing left to call.
    if (const AdCallback call = std::exchange(callback, {})) call();
}

}  // namespace

// The key starts as the one from the services settings and holds until OverrideSdkKey replaces it.
AdsNetworkMediationSdk::Statics::Statics() : _sdkKey(ink::Service<ServicesSettings>().mediationSdkKey) {}

// Only stores the identifier; an ad already requested is not loaded again. To be used by the first
// loads, the identifiers must be set before the SDK reports that it is ready.
void AdsNetworkMediationSdk::SetIdForAdUnit(AdsUnits unit, const std::string& id) {
    switch (unit) {
        case AdsUnits::Interstitial:
            Ids()._interstitialAdUnitIdentifier = id;
            break;
        case AdsUnits::Rewarded:
            Ids()._rewardedAdUnitIdentifier = id;
            break;
        case AdsUnits::Banner:
            Ids()._bannerAdUnitIdentifier = id;
            break;
    }
}

void AdsNetworkMediationSdk::OverrideSdkKey(const std::string& key) {
    Ids()._sdkKey = key;
}

const AdsNetworkMediationSdk::Statics& AdsNetworkMediationSdk::Identifiers() {
    return Ids();
}

void AdsNetworkMediationSdk::Initialize() {
    // Subscribed before the SDK starts, so that the event cannot be missed even if it is raised
    // during the call below.
    MediationSdk::OnSdkInitialized.Subscribe(this, &AdsNetworkMediationSdk::OnSdkInitialized);
    MediationSdk::Initialize();
}

void AdsNetworkMediationSdk::OnSdkInitialized() {
    Logger::Info("mediation: SDK initialised");
    // Raised ahead of the first loads, which read the unit identifiers as they stand at that
    // point.
    OnFinishedSdkInitialization.Raise();
    PreloadInterstitial();
    PreloadRewardedVideos();

    MediationSdk::OnInterstitialLoaded.Subscribe(this, &AdsNetworkMediationSdk::OnInterstitialLoaded);
    MediationSdk::OnInterstitialLoadFailed.Subscribe(this, &AdsNetworkMediationSdk::OnInterstitialLoadFailed);
    MediationSdk::OnInterstitialDisplayFailed.Subscribe(this, &AdsNetworkMediationSdk::OnInterstitialDisplayFailed);
    MediationSdk::OnInterstitialHidden.Subscribe(this, &AdsNetworkMediationSdk::OnInterstitialHidden);
    MediationSdk::OnRewardedLoaded.Subscribe(this, &AdsNetworkMediationSdk::OnRewardedLoaded);
    MediationSdk::OnRewardedLoadFailed.Subscribe(this, &AdsNetworkMediationSdk::OnRewardedLoadFailed);
    MediationSdk::OnRewardedDisplayFailed.Subscribe(this, &AdsNetworkMediationSdk::OnRewardedDisplayFailed);
    MediationSdk::OnRewardedHidden.Subscribe(this, &AdsNetworkMediationSdk::OnRewardedHidden);
    MediationSdk::OnRewardedRewardReceived.Subscribe(this, &AdsNetworkMediationSdk::OnRewardedRewardReceived);
}

// A refusal stores neither callback and calls neither, so the caller is free to offer them to
// another network. It also requests a load, to give a later attempt a better chance.
bool AdsNetworkMediationSdk::ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) {
    if (!MediationSdk::IsInterstitialReady(Ids()._interstitialAdUnitIdentifier)) {
        Logger::Info("mediation: no interstitial is ready");
        PreloadInterstitial();
        return false;
    }
    // Stored before the SDK is called, so that an event raised during the call finds them.
    // Interstitials and rewarded videos share this one pair, so only one ad of either kind can be
    // awaiting its outcome.
    _onCompleted = std::move(onCompleted);
    _onFailed = std::move(onFailed);
    MediationSdk::ShowInterstitial(Ids()._interstitialAdUnitIdentifier);
    // True says only that the SDK was asked to show the ad; a display failure arrives later
    // through the stored callback.
    return true;
}

void AdsNetworkMediationSdk::PreloadInterstitial() {
    Logger::Info("mediation: loading an interstitial");
    MediationSdk::LoadInterstitial(Ids()._interstitialAdUnitIdentifier);
}

bool AdsNetworkMediationSdk::HasInterstitial() {
    return MediationSdk::IsInterstitialReady(Ids()._interstitialAdUnitIdentifier);
}

// Works like ShowInterstitial, but completion here depends on the reward event, not on the video
// being closed.
bool AdsNetworkMediationSdk::ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) {
    if (!MediationSdk::IsRewardedReady(Ids()._rewardedAdUnitIdentifier)) {
        Logger::Info("mediation: no rewarded video is ready");
        PreloadRewardedVideos();
        return false;
    }
    _onCompleted = std::move(onCompleted);
    _onFailed = std::move(onFailed);
    Logger::Info("mediation: showing a rewarded video");
    MediationSdk::ShowRewarded(Ids()._rewardedAdUnitIdentifier);
    return true;
}

void AdsNetworkMediationSdk::PreloadRewardedVideos() {
    Logger::Info("mediation: loading a rewarded video");
    MediationSdk::LoadRewarded(Ids()._rewardedAdUnitIdentifier);
}

bool AdsNetworkMediationSdk::HasRewardedVideo() {
    return MediationSdk::IsRewardedReady(Ids()._rewardedAdUnitIdentifier);
}

// The banner must exist before it can be coloured, and it gets its colour before it becomes
// visible.
void AdsNetworkMediationSdk::ShowBanner() {
    const std::string& unit = Ids()._bannerAdUnitIdentifier;
    MediationSdk::CreateBanner(unit, ink::MediationBannerPosition::BottomCenter);
    MediationSdk::SetBannerBackgroundColor(unit, ink::colors::black);
    MediationSdk::ShowBanner(unit);
}

void AdsNetworkMediationSdk::HideBanner() {
    const std::string& unit = Ids()._bannerAdUnitIdentifier;
    MediationSdk::HideBanner(unit);
    // HideBanner destroys the banner as well, which matches ShowBanner creating one each time.
    MediationSdk::DestroyBanner(unit);
}

// Nothing is recorded here, because readiness is asked of the SDK itself whenever it is needed.
void AdsNetworkMediationSdk::OnInterstitialLoaded(const std::string&) {
    Logger::Info("mediation: interstitial loaded");
}

// No callback is called: a load belongs to no request, and a request that found nothing ready has
// already been answered with false.
void AdsNetworkMediationSdk::OnInterstitialLoadFailed(const std::string&, const ink::MediationError& error) {
    PreloadInterstitial();
    Logger::Error(fmt::format("mediation: an interstitial failed to load: {}", error.message));
}

// ShowInterstitial has already returned true by now, so OrvexAdsManager tries no other network;
// the caller learns of the failure through onFailed alone.
void AdsNetworkMediationSdk::OnInterstitialDisplayFailed(const std::string&, const ink::MediationError& error) {
    PreloadInterstitial();
    CallOnce(_onFailed);
    Logger::Error(fmt::format("mediation: an interstitial failed to display: {}", error.message));
}

// Closing an interstitial counts as its completion. The next load is requested first, so it is
// already under way when the caller's code runs.
void AdsNetworkMediationSdk::OnInterstitialHidden(const std::string&) {
    PreloadInterstitial();
    CallOnce(_onCompleted);
    Logger::Info("mediation: interstitial hidden");
}

void AdsNetworkMediationSdk::OnRewardedLoaded(const std::string&) {
    Logger::Info("mediation: rewarded video loaded");
}

void AdsNetworkMediationSdk::OnRewardedLoadFailed(const std::string&, const ink::MediationError& error) {
    PreloadRewardedVideos();
    Logger::Error(fmt::format("mediation: a rewarded video failed to load: {}", error.message));
}

// Uses up onFailed but leaves the completion stored. If the hidden event follows, its test for
// both callbacks fails, and the failure is not reported twice.
void AdsNetworkMediationSdk::OnRewardedDisplayFailed(const std::string&, const ink::MediationError& error) {
    PreloadRewardedVideos();
    CallOnce(_onFailed);
    Logger::Error(fmt::format("mediation: a rewarded video failed to display: {}", error.message));
}

// The completion is called as soon as the reward arrives, while the next load waits for the video
// to be hidden.
void AdsNetworkMediationSdk::OnRewardedRewardReceived(const std::string&, const ink::MediationReward&) {
    CallOnce(_onCompleted);
    Logger::Info("mediation: reward received");
}

void AdsNetworkMediationSdk::OnRewardedHidden(const std::string&) {
    PreloadRewardedVideos();
    // The SDK reports the reward first, so a completion still waiting means the player closed the video early.
    if (_onCompleted && _onFailed) {
        // The completion is dropped before onFailed runs, for if onFailed requests another video,
        // clearing it afterwards would remove the new request's completion. After a full view the
        // reward has already emptied it, and this branch is skipped.
        _onCompleted = {};
        CallOnce(_onFailed);
    }
    Logger::Info("mediation: rewarded video hidden");
}

}  // namespace orvex::Ads::Networks

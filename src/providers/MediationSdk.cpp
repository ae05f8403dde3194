/*
 * Takes an ad unit from load to show and answers through static events, raised later by way of
 * Defer. One MediationState holds the ready unit ids, the banners and the failure switches. Load
 * and Show serve both kinds of ad and are told by a member pointer which set of ids to work on: a
 * load puts the id in, a show takes it out and gives the card a callback that turns the outcome
 * into the closing events. Banners are plain records that change at once and raise nothing.
 */
#include "providers/MediationSdk.h"

#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "providers/AdCard.h"
#include "providers/Deferred.h"

namespace ink {

namespace {

/// The SDK's side for one run.
struct MediationState : Trackable {
    bool initialized = false;
    bool initializing = false;
    // As a set it holds a unit once: loading it again while it is ready still gives a single show.
    std::set<std::string> interstitials;  // unit ids with an ad ready
    std::set<std::string> rewarded;
    std::map<std::string, MediationBanner> banners;
    MediationFailures failures;
};

MediationState& State() {
    return Service<MediationState>();
}

const MediationError noFill{204, "No fill"};
const MediationError notReady{-5201, "The ad is not ready"};
const MediationError alreadyShowing{-23, "An ad is showing already"};
const MediationError displayFailed{-5601, "The ad could not be displayed"};

void Load(std::set<std::string> MediationState::*ready, const std::string& unitId,
          const Event<const std::string&>& loaded, const Event<const std::string&, const MediationError&>& failed) {
    MediationState& state = State();
    // Decided at the call, not when the answer is due: a load begun before initialisation ends
    // fails, even if it ends within the three frames of waiting.
    if (!state.initialized || state.failures.loads) {
        const MediationError error = state.initialized ? noFill : MediationError{-1, "The SDK is not initialised"};
        // The id and the error are copied because the action outlives this call. The event is held
        // by reference, so it must live on as well, as the static members passed here do.
        Defer(state, MediationSdk::loadFrames, [unitId, error, &failed] { failed.Raise(unitId, error); });
        return;
    }
    Defer(state, MediationSdk::loadFrames, [ready, unitId, &loaded] {
        (State().*ready).insert(unitId);
        // The id is in the set by now, so a listener can show the ad straight from this event.
        loaded.Raise(unitId);
    });
}

/// Puts the unit's ad on the card; `closed` hears how it ended. A refusal is a display failure on the next frame.
void Show(std::set<std::string> MediationState::*ready, const std::string& unitId, AdCardKind kind,
          const Event<const std::string&, const MediationError&>& displayFailedEvent,
          std::function<void(AdCardOutcome)> closed) {
    MediationState& state = State();
    const auto fail = [&](const MediationError& error) {
        Defer(state, 1, [unitId, error, &displayFailedEvent] { displayFailedEvent.Raise(unitId, error); });
    };
    // The order decides what a refusal costs. The first two leave a ready ad ready for another
    // try; after the erase it is used up, even if the display then fails.
    if (!(state.*ready).contains(unitId)) return fail(notReady);
    if (AdCard::IsShowing()) return fail(alreadyShowing);
    (state.*ready).erase(unitId);
    // Reads and clears the switch in one step. A show refused above does not get here and leaves
    // it set for the next one.
    if (std::exchange(state.failures.nextDisplay, false)) return fail(displayFailed);
    if (!AdCard::Show(kind, std::move(closed))) fail(displayFailed);
}

}  // namespace

void MediationSdk::Initialize() {
    MediationState& state = State();
    // A repeated call is answered too, and every listener of the event hears it again.
    if (state.initialized) {
        Defer(state, 1, [] { OnSdkInitialized.Raise(); });
        return;
    }
    if (state.initializing) return;
    state.initializing = true;
    // `initializing` is set by now and nothing clears it on this path, so later calls return above
    // even once the switch is off.
    if (state.failures.initialization) {
        Log::Warning("Mediation: initialisation does not end");
        return;
    }
    // Both flags change before the event, so a listener finds the SDK initialised and can load at
    // once.
    Defer(state, loadFrames, [] {
        State().initialized = true;
        State().initializing = false;
        OnSdkInitialized.Raise();
    });
}

bool MediationSdk::IsInitialized() {
    return State().initialized;
}

bool MediationSdk::IsInterstitialReady(const std::string& unitId) {
    return State().interstitials.contains(unitId);
}

void MediationSdk::LoadInterstitial(const std::string& unitId) {
    Load(&MediationState::interstitials, unitId, OnInterstitialLoaded, OnInterstitialLoadFailed);
}

void MediationSdk::ShowInterstitial(const std::string& unitId) {
    // The card calls back in the frame of the press, while it is still up; hidden follows a frame
    // later, whatever the outcome.
    Show(&MediationState::interstitials, unitId, AdCardKind::Interstitial, OnInterstitialDisplayFailed,
         [unitId](AdCardOutcome) { Defer(State(), 1, [unitId] { OnInterstitialHidden.Raise(unitId); }); });
}

bool MediationSdk::IsRewardedReady(const std::string& unitId) {
    return State().rewarded.contains(unitId);
}

void MediationSdk::LoadRewarded(const std::string& unitId) {
    Load(&MediationState::rewarded, unitId, OnRewardedLoaded, OnRewardedLoadFailed);
}

void MediationSdk::ShowRewarded(const std::string& unitId) {
    Show(&MediationState::rewarded, unitId, AdCardKind::Rewarded, OnRewardedDisplayFailed,
         [unitId](AdCardOutcome outcome) {
             // Closed in frame 10, a watched ad gives its reward in frame 11 and is hidden in
             // frame 12; a skipped one is hidden in frame 11.
             if (outcome == AdCardOutcome::Watched) {
                 // The reward always comes before the ad is reported hidden.
                 Defer(State(), 1, [unitId] { OnRewardedRewardReceived.Raise(unitId, MediationReward{"reward", 1}); });
                 Defer(State(), 2, [unitId] { OnRewardedHidden.Raise(unitId); });
             } else {
                 Defer(State(), 1, [unitId] { OnRewardedHidden.Raise(unitId); });
             }
         });
}

void MediationSdk::CreateBanner(const std::string& unitId, MediationBannerPosition position) {
    // Creating a unit's banner again starts it afresh: not shown, and with the default background.
    State().banners[unitId] = MediationBanner{.position = position};
}

void MediationSdk::SetBannerBackgroundColor(const std::string& unitId, Color color) {
    // Looked up with find because indexing would create a banner; for a unit without one, setting
    // the colour, showing and hiding do nothing.
    if (const auto found = State().banners.find(unitId); found != State().banners.end())
        found->second.background = color;
}

void MediationSdk::ShowBanner(const std::string& unitId) {
    if (const auto found = State().banners.find(unitId); found != State().banners.end()) found->second.shown = true;
}

void MediationSdk::HideBanner(const std::string& unitId) {
    if (const auto found = State().banners.find(unitId); found != State().banners.end()) found->second.shown = false;
}

void MediationSdk::DestroyBanner(const std::string& unitId) {
    State().banners.erase(unitId);
}

std::optional<MediationBanner> MediationSdk::Banner(const std::string& unitId) {
    const auto found = State().banners.find(unitId);
    if (found == State().banners.end()) return std::nullopt;
    // The caller gets a copy, so changing it does not touch the banner kept here.
    return found->second;
}

MediationFailures& MediationSdk::Failures() {
    // A reference, so switches are set in place and count from the next call that looks at them.
    return State().failures;
}

}  // namespace ink

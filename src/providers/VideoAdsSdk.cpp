/*
 * Plays the part of a video-ads SDK on one shared VideoAdsState. Each request is checked against
 * that state when it is made, and Answer brings the result to the listener on a later frame. The
 * order is Initialize, Load, Show, each after the success of the one before: `initialized` and
 * `loaded` change only when the deferred answer comes, so a Load right after the first Initialize
 * fails. Show uses up the loaded ad, puts up the AdCard and reports its start and its outcome
 * separately.
 */
#include "providers/VideoAdsSdk.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <set>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "providers/AdCard.h"
#include "providers/Deferred.h"

namespace ink {

namespace {

/// The SDK's side for one run.
struct VideoAdsState : Trackable {
    bool initialized = false;
    bool showing = false;
    std::set<std::string> loaded;  // units with an ad ready
    std::map<std::pair<std::string, std::string>, bool> metaData;
    VideoAdsFailures failures;
};

VideoAdsState& State() {
    return Service<VideoAdsState>();
}

/// Answers on a later frame: `done` happens in any case, and then the listener hears of it, unless there is none or
/// it is a Trackable that has ended meanwhile.
template <class Listener>
void Answer(Listener* listener, int frames, std::function<void(Listener&)> call, std::function<void()> done = {}) {
    // The lifetime is taken now, while the listener still exists; asking the bare pointer later
    // could touch a destroyed object. For a listener that is no Trackable, `life` stays empty and
    // the call is made regardless, so such a listener must outlive its answer. A null listener
    // passes the cast as null.
    std::optional<Lifetime> life;
    if (const auto* tracked = dynamic_cast<const Trackable*>(listener)) life = tracked->GetLifetime();
    Defer(State(), frames, [listener, life, call = std::move(call), done = std::move(done)] {
        // The state changes before the listener hears of it, so OnInitializationComplete can
        // already call Load and OnAdLoaded can already call Show.
        if (done) done();
        if (listener && (!life || life->IsAlive())) call(*listener);
    });
}

bool IsRewardedUnit(const std::string& unit) {
    std::string lower = unit;
    // std::tolower is undefined for negative values, which a plain char can hold, hence the
    // unsigned char.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("rewarded") != std::string::npos;
}

}  // namespace

void VideoAdsSdk::Initialize(const std::string& gameId, bool testMode, IVideoAdsInitializationListener* listener) {
    VideoAdsState& state = State();
    Log::Info("Video ads: initialising{}", testMode ? " in test mode" : "");
    if (gameId.empty() || state.failures.initialization) {
        const bool noId = gameId.empty();
        Answer<IVideoAdsInitializationListener>(listener, loadFrames, [noId](IVideoAdsInitializationListener& heard) {
            if (noId) {
                heard.OnInitializationFailed(VideoAdsInitializationError::INVALID_ARGUMENT, "no game id");
            } else {
                heard.OnInitializationFailed(VideoAdsInitializationError::INTERNAL_ERROR, "initialisation failed");
            }
        });
        return;
    }
    Answer<IVideoAdsInitializationListener>(
        listener, loadFrames, [](IVideoAdsInitializationListener& heard) { heard.OnInitializationComplete(); },
        [] { State().initialized = true; });
}

bool VideoAdsSdk::IsInitialized() {
    return State().initialized;
}

void VideoAdsSdk::Load(const std::string& unit, IVideoAdsLoadListener* listener) {
    VideoAdsState& state = State();
    if (!state.initialized || state.failures.loads) {
        // The reason is fixed at the time of the call. If initialisation ends during the three
        // frames of waiting, the load still fails as not initialised.
        const bool early = !state.initialized;
        Answer<IVideoAdsLoadListener>(listener, loadFrames, [unit, early](IVideoAdsLoadListener& heard) {
            if (early) {
                heard.OnAdFailedToLoad(unit, VideoAdsLoadError::INITIALIZE_FAILED, "not initialised");
            } else {
                heard.OnAdFailedToLoad(unit, VideoAdsLoadError::NO_FILL, "no ad to fill");
            }
        });
        return;
    }
    Answer<IVideoAdsLoadListener>(
        listener, loadFrames, [unit](IVideoAdsLoadListener& heard) { heard.OnAdLoaded(unit); },
        [unit] { State().loaded.insert(unit); });
}

void VideoAdsSdk::Show(const std::string& unit, IVideoAdsShowListener* listener) {
    VideoAdsState& state = State();
    const auto fail = [&](VideoAdsShowError error, const std::string& message) {
        Answer<IVideoAdsShowListener>(listener, 1, [unit, error, message](IVideoAdsShowListener& heard) {
            heard.OnShowFailure(unit, error, message);
        });
    };
    if (!state.initialized) return fail(VideoAdsShowError::NOT_INITIALIZED, "not initialised");
    // The second test also catches a card that was put up by something other than this Show.
    if (state.showing || AdCard::IsShowing()) return fail(VideoAdsShowError::ALREADY_SHOWING, "an ad is showing");
    if (!state.loaded.contains(unit)) return fail(VideoAdsShowError::NOT_READY, "no ad loaded for the unit");
    // From here on the ad is spent, even if the show fails below, and the unit must be loaded
    // again. The refusals above leave it loaded.
    state.loaded.erase(unit);
    // Reads and clears the switch in one step. A show refused by an earlier check does not reach
    // this, so the switch waits for the next one that does.
    if (std::exchange(state.failures.nextShow, false)) {
        return fail(VideoAdsShowError::VIDEO_PLAYER_ERROR, "the video could not be played");
    }

    const AdCardKind kind = IsRewardedUnit(unit) ? AdCardKind::Rewarded : AdCardKind::Interstitial;
    // The card's outcome ends the show: `showing` is cleared at once, so a new show is possible
    // before the listener hears of the completion a frame later.
    const bool shown = AdCard::Show(kind, [unit, listener](AdCardOutcome outcome) {
        State().showing = false;
        const auto completion = outcome == AdCardOutcome::Watched ? VideoAdsShowCompletionState::COMPLETED
                                                                  : VideoAdsShowCompletionState::SKIPPED;
        Answer<IVideoAdsShowListener>(
            listener, 1, [unit, completion](IVideoAdsShowListener& heard) { heard.OnShowComplete(unit, completion); });
    });
    if (!shown) return fail(VideoAdsShowError::INTERNAL_ERROR, "the ad could not be put up");
    state.showing = true;
    Answer<IVideoAdsShowListener>(listener, 1, [unit](IVideoAdsShowListener& heard) { heard.OnShowStart(unit); });
}

bool VideoAdsSdk::IsShowing() {
    return State().showing;
}

void VideoAdsSdk::SetMetaData(const std::string& category, const std::string& key, bool value) {
    State().metaData[{category, key}] = value;
}

bool VideoAdsSdk::GetMetaData(const std::string& category, const std::string& key) {
    const auto& metaData = State().metaData;
    // Uses find so that asking for an unknown pair gives false without adding it to the map.
    const auto found = metaData.find({category, key});
    return found != metaData.end() && found->second;
}

VideoAdsFailures& VideoAdsSdk::Failures() {
    return State().failures;
}

}  // namespace ink

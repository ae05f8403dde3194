#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace ink {

enum class VideoAdsInitializationError { INTERNAL_ERROR, INVALID_ARGUMENT };
enum class VideoAdsLoadError { INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL };
enum class VideoAdsShowError { NOT_INITIALIZED, NOT_READY, VIDEO_PLAYER_ERROR, ALREADY_SHOWING, INTERNAL_ERROR };
enum class VideoAdsShowCompletionState { COMPLETED, SKIPPED };

class IVideoAdsInitializationListener {
public:
    virtual ~IVideoAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(VideoAdsInitializationError error, const std::string& message) = 0;
};

class IVideoAdsLoadListener {
public:
    virtual ~IVideoAdsLoadListener() = default;
    virtual void OnAdLoaded(const std::string& unit) = 0;
    virtual void OnAdFailedToLoad(const std::string& unit, VideoAdsLoadError error, const std::string& message) = 0;
};

class IVideoAdsShowListener {
public:
    virtual ~IVideoAdsShowListener() = default;
    virtual void OnShowFailure(const std::string& unit, VideoAdsShowError error, const std::string& message) = 0;
    virtual void OnShowStart(const std::string& unit) = 0;
    virtual void OnShowClick(const std::string& unit) = 0;
    virtual void OnShowComplete(const std::string& unit, VideoAdsShowCompletionState state) = 0;
};

/// What a test makes the video-ads SDK do wrong: `VideoAdsSdk::Failures()`.
struct VideoAdsFailures {
    bool initialization = false;  // every initialisation reports failure
    bool loads = false;           // every load reports failure
    bool nextShow = false;        // the next show reports failure instead of showing, then this clears itself
};

/// Stand-in of the video-ads SDK. It sends nothing and always fills: a load completes a few frames later, offline
/// and whatever the consent, and a show puts up the ad card (AdCard). A unit whose name holds "rewarded" (in any
/// case) shows a rewarded video; every other unit an interstitial.
///
/// Listeners are called on later frames than the call that they answer. A listener that is also a Trackable is
/// not called once it has ended.
class VideoAdsSdk {
public:
    /// A few frames later the listener hears of success, or of failure when the game id is empty.
    static void Initialize(const std::string& gameId, bool testMode, IVideoAdsInitializationListener* listener);
    static bool IsInitialized();

    /// Before initialisation ends, the load fails. Loading a unit that is loaded already reports it loaded again.
    static void Load(const std::string& unit, IVideoAdsLoadListener* listener);
    /// Shows the unit's loaded ad, which it uses up. A unit without one, or a show while an ad is showing, reports
    /// a show failure.
    static void Show(const std::string& unit, IVideoAdsShowListener* listener);
    /// An ad of this SDK is on the screen.
    static bool IsShowing();

    /// Consent and other settings of the SDK, such as ("gdpr", "consent"). They change nothing here: the ads of the
    /// stand-in are the same for everybody.
    static void SetMetaData(const std::string& category, const std::string& key, bool value);
    /// What was set, or false.
    static bool GetMetaData(const std::string& category, const std::string& key);

    static VideoAdsFailures& Failures();

    static constexpr int loadFrames = 3;
};

}  // namespace ink

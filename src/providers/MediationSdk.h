#pragma once

#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Event.h"

namespace ink {

struct MediationError {
    int code = 0;
    std::string message;
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

enum class MediationBannerPosition { TopCenter, BottomCenter };

struct MediationBanner {
    MediationBannerPosition position = MediationBannerPosition::BottomCenter;
    Color background = colors::black;
    bool shown = false;
};

/// What a test makes the mediation SDK do wrong: `MediationSdk::Failures()`.
struct MediationFailures {
    bool initialization = false;  // initialisation never ends
    bool loads = false;           // every load reports failure
    bool nextDisplay = false;     // the next show reports a display failure instead of showing, then this clears itself
};

/// Stand-in of the mediation SDK. It sends nothing and always fills: a load completes a few frames later and the
/// unit becomes ready, offline and whatever the consent; a show puts up the ad card (AdCard). Ads are kept by unit
/// id, and a shown ad is used up.
///
/// Its events are raised on later frames than the calls that cause them. A rewarded ad watched to its end raises
/// the reward, and then, a frame later, hidden; one closed early raises only hidden.
class MediationSdk {
public:
    /// Raised a few frames after Initialize.
    static inline Event<> OnSdkInitialized;

    static inline Event<const std::string&> OnInterstitialLoaded;
    static inline Event<const std::string&, const MediationError&> OnInterstitialLoadFailed;
    static inline Event<const std::string&, const MediationError&> OnInterstitialDisplayFailed;
    static inline Event<const std::string&> OnInterstitialHidden;

    static inline Event<const std::string&> OnRewardedLoaded;
    static inline Event<const std::string&, const MediationError&> OnRewardedLoadFailed;
    static inline Event<const std::string&, const MediationError&> OnRewardedDisplayFailed;
    static inline Event<const std::string&> OnRewardedHidden;
    static inline Event<const std::string&, const MediationReward&> OnRewardedRewardReceived;

    /// The SDK's key comes from its own settings.
    static void Initialize();
    static bool IsInitialized();

    static bool IsInterstitialReady(const std::string& unitId);
    static void LoadInterstitial(const std::string& unitId);
    /// A unit that is not ready, or a show while an ad is on the screen, reports a display failure.
    static void ShowInterstitial(const std::string& unitId);

    static bool IsRewardedReady(const std::string& unitId);
    static void LoadRewarded(const std::string& unitId);
    static void ShowRewarded(const std::string& unitId);

    /// The stand-in draws no banner: it keeps, by unit, whether one exists, its colour and whether it is shown.
    static void CreateBanner(const std::string& unitId, MediationBannerPosition position);
    static void SetBannerBackgroundColor(const std::string& unitId, Color color);
    static void ShowBanner(const std::string& unitId);
    static void HideBanner(const std::string& unitId);
    static void DestroyBanner(const std::string& unitId);
    /// The unit's banner, if one was created and not destroyed since.
    static std::optional<MediationBanner> Banner(const std::string& unitId);

    static MediationFailures& Failures();

    static constexpr int loadFrames = 3;
};

}  // namespace ink

/*
 * Sets up the ad networks and passes requests for interstitial and rewarded ads to Orvex.
 * Interstitials can be held back by a checkout count, nextChecks, which is worked out anew when
 * Orvex is ready, when the save is loaded and after an ad is accepted. A rewarded request keeps
 * its type and amount in members until a callback turns them into an event for the listeners.
 */
#include "game/reporting/AdvertisingManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/base/EnumNames.h"
#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/scene/World.h"
#include "game/save/DataSaver.h"
#include "orvex/Orvex.h"
#include "orvex/ServicesSettings.h"
#include "orvex/ads/OrvexAdsManager.h"
#include "orvex/ads/networks/AdsNetworkMediationSdk.h"
#include "orvex/ads/networks/AdsNetworkVideoSdk.h"
#include "providers/VideoAdsSdk.h"

namespace ink {

INK_REGISTER(AdvertisingManager);

namespace {

// The adapters by the names they are registered under.
constexpr const char* videoAdsAdapter = "orvex::Ads::Networks::AdsNetworkVideoSdk";
constexpr const char* mediationAdapter = "orvex::Ads::Networks::AdsNetworkMediationSdk";

}  // namespace

void AdvertisingManager::Describe(Fields& fields) {
    fields.Operation("ShowInterstitialTest", this, &AdvertisingManager::ShowInterstitialTest);
    fields.Operation("ShowRewardedTest", this, &AdvertisingManager::ShowRewardedTest);
}

void AdvertisingManager::InitAds(bool consent) {
    using orvex::Ads::OrvexAdsManager;
    using orvex::Ads::Networks::AdsNetworkMediationSdk;
    using orvex::Ads::Networks::AdsNetworkVideoSdk;
    using orvex::Ads::Networks::AdsUnits;

    // Subscribed before Initialize is called, so that a completion raised during that call is not
    // missed.
    orvex::Orvex::OnInitializationCompleted.Subscribe(this, &AdvertisingManager::OrvexInited);
    Log::Info("Initiating Orvex");
    const orvex::ServicesSettings& settings = Service<orvex::ServicesSettings>();

    // The adapters get their keys and unit names ahead of Initialize, which itself takes only the
    // application key and a flag.
    AdsNetworkVideoSdk::SetGameId(settings.videoAdsGameId);
    AdsNetworkVideoSdk::SetAdUnitId(AdsUnits::Interstitial, settings.interstitialUnitName);
    AdsNetworkVideoSdk::SetAdUnitId(AdsUnits::Rewarded, settings.rewardedUnitName);
    AdsNetworkVideoSdk::SetAdUnitId(AdsUnits::Banner, settings.bannerUnitName);
    OrvexAdsManager::SetIdForAd(settings.videoAdsNetworkKey, videoAdsAdapter);

    AdsNetworkMediationSdk::SetIdForAdUnit(AdsUnits::Interstitial, settings.mediationInterstitialUnitId);
    AdsNetworkMediationSdk::SetIdForAdUnit(AdsUnits::Rewarded, settings.mediationRewardedUnitId);
    OrvexAdsManager::SetIdForAd(settings.mediationNetworkKey, mediationAdapter);

    orvex::Orvex::Initialize(settings.applicationKey, false);
    // The checkout count is taken as 0 until the save is loaded, so the threshold is worked out
    // again then.
    DataSaver::OnDataLoaded.Subscribe(this, &AdvertisingManager::SetNextChecks);
    // Ads start either way: the answer only says whether they may be chosen for the player.
    VideoAdsSdk::SetMetaData("gdpr", "consent", consent);
}

void AdvertisingManager::OrvexInited(bool success) {
    Log::Info("On Orvex Initialization Completed, success: {}", success);
    // After a failure, or without the key in the metadata, the interval and the threshold stay as
    // they were.
    if (!success || !orvex::Orvex::HasMetadataKey(checksKey)) return;
    interstitalEveryCheckouts = orvex::Orvex::GetMetadataValue<int>(checksKey, 0);
    SetNextChecks();
}

// With an interval of 5 and 12 checkouts, 12 / 5 gives 2 and the threshold is 5 * 3 = 15. At
// exactly 15 checkouts it moves on to 20, so the same count does not ask twice.
void AdvertisingManager::SetNextChecks() {
    const DataSaver* saver = DataSaver::Instance;
    const int64_t checkouts = saver && saver->IsDataLoaded() ? saver->GetCheckouts() : 0;
    // Widened to 64 bits because the next multiple may lie above the range of int; the clamp
    // brings it back.
    const int64_t every = interstitalEveryCheckouts;
    // The next multiple of the interval above the count; an interval of 0 asks at every checkout.
    const int64_t next = every == 0 ? 0 : every * (checkouts / every + 1);
    nextChecks =
        static_cast<int>(std::clamp<int64_t>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool AdvertisingManager::TryShowInterstitial(int checks) {
    if (checks < nextChecks) return false;
    // A refused ad leaves the threshold alone, so one due at 15 is tried again at 16.
    if (!orvex::Ads::OrvexAdsManager::ShowInterstitial({}, {}, interstitialPlacement)) return false;
    // The new threshold comes from the save's checkout count, not from the number passed in.
    SetNextChecks();
    return true;
}

// Asks at once, neither testing nor moving the checkout threshold.
bool AdvertisingManager::TryShowInterstitial() {
    return orvex::Ads::OrvexAdsManager::ShowInterstitial({}, {}, interstitialPlacement);
}

void AdvertisingManager::ShowReawardedVideo(RewardedType type, int newRew) {
    // Stored before the request, because the callbacks carry no data and read these members. One
    // request's type and amount are held at a time.
    currentReward = newRew;
    rewardedType = type;
    Log::Info("Showing rewarded video {} {}", EnumName(type), newRew);
    const bool accepted = orvex::Ads::OrvexAdsManager::ShowRewardedVideo(
        [self = Ref(this)] {
            if (self) self->RewardedSuccess();
        },
        [self = Ref(this)] {
            if (self) self->RewardedFailed();
        });
    // Acceptance only means that the request was taken. The reward is announced from the success
    // callback, not from here.
    if (accepted) {
        Log::Info("Showing ad, mute audio here, etc.");
    } else {
        Log::Info("Ad wont show");
    }
}

void AdvertisingManager::RewardedSuccess() {
    OnRewardedShown.Raise(rewardedType, currentReward);
}

void AdvertisingManager::RewardedFailed() {
    Log::Info("Rewarded video failed");
    OnRewardedFailure.Raise(rewardedType);
}

// Passes no callbacks and leaves the checkout threshold as it is.
void AdvertisingManager::ShowInterstitialTest() {
    orvex::Ads::OrvexAdsManager::ShowInterstitial({}, {}, interstitialPlacement);
}

void AdvertisingManager::ShowRewardedTest() {
    // With empty callbacks neither reward event is raised, so a test ad announces no reward.
    orvex::Ads::OrvexAdsManager::ShowRewardedVideo({}, {});
}

}  // namespace ink

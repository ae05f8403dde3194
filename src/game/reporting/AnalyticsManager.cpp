/*
 * Turns what happens in the game into text events for the analytics SDK, and starts the analytics,
 * attribution and social SDKs according to the player's consent. The static report methods build a
 * text from a prefix and pass it through one helper, so they need no instance. The start runs once
 * and records the consent in the shared AnalyticsState, from which later consent changes and
 * returns of focus decide whether and how to connect again. Conversion values go through the
 * attribution instance stored there by the last connection, and the save decides whether a new
 * value may still replace the old one.
 */
#include "game/reporting/AnalyticsManager.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/base/EnumNames.h"
#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/reporting/KvrSocialStarter.h"
#include "game/save/DataSaver.h"
#include "orvex/ServicesSettings.h"
#include "providers/AnalyticsSdk.h"
#include "providers/AttributionSdk.h"
#include "providers/SocialSdk.h"
#include "providers/VideoAdsSdk.h"

namespace ink {

namespace {

/// Every report goes to the SDK, which submits it only while the analytics consent allows.
void SendDesignEvent(std::string_view text) {
    Service<AnalyticsSdk>().NewDesignEvent(text);
}

/// The prefix with the number while it is small enough, then the bare prefix in any case.
void SendNumbered(std::string_view prefix, int n) {
    // With the prefix "DAY_", day 30 sends "DAY_30" and then "DAY_", while day 31 sends only
    // "DAY_". There is no lower limit.
    if (n <= AnalyticsManager::maxNumber) SendDesignEvent(fmt::format("{}{}", prefix, n));
    SendDesignEvent(prefix);
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void AnalyticsManager::Describe(Fields& fields) {
    fields("SocialStarter", SocialStarter);
}

void AnalyticsManager::OnStart() {
    // Without a GameManager at this moment nothing is subscribed, and later consent changes do not
    // arrive through this event.
    if (GameManager* game = GameManager::Instance) {
        game->OnAnalyticsAdsConsentChanged.Subscribe(this, &AnalyticsManager::OnConsentsUpdate);
    }
}

void AnalyticsManager::Initialize(bool consent) {
    // A second call is ignored altogether, even with another answer; a changed answer has to come
    // through OnConsentsUpdate.
    if (inited) return;
    inited = true;
    AnalyticsState& state = Service<AnalyticsState>();
    // The state starts out as true, so a refusal must be stored here for OnFocusChanged to
    // reconnect with it and for OnConsentsUpdate to compare against it.
    state.lastConsent = consent;
    AnalyticsSdk& sdk = Service<AnalyticsSdk>();
    sdk.Initialize();
    sdk.SetEnabledEventSubmission(consent);
    if (state.needAttribution) AttributionConnect(consent);
    if (SocialStarter) {
        SocialStarter->ConnectSocial(consent);
    } else {
        Log::Error("AnalyticsManager: 'SocialStarter' is null!");
    }
}

void AnalyticsManager::OnFocusChanged(bool focused) {
    // Back from a pause: the attribution connects again.
    if (!focused || !inited) return;
    // The answer comes from the state rather than from Initialize, so a change made in between is
    // kept when reconnecting.
    const AnalyticsState& state = Service<AnalyticsState>();
    if (state.needAttribution) AttributionConnect(state.lastConsent);
}

void AnalyticsManager::OnConsentsUpdate(bool analyticsConsent, bool adsConsent) {
    Log::Info("Consnet changed {} {}", TrueFalse(analyticsConsent), TrueFalse(adsConsent));
    // The two advertising calls stand before the early return below, so that a change of the
    // advertising answer alone still gets through.
    Service<SocialSdk>().SetAdvertiserTrackingEnabled(adsConsent);
    VideoAdsSdk::SetMetaData("gdpr", "consent", adsConsent);
    AnalyticsState& state = Service<AnalyticsState>();
    // With true in force, a call with (true, false) updates tracking and the "gdpr" value above
    // and stops here, without a new attribution connection.
    if (analyticsConsent == state.lastConsent) return;
    state.lastConsent = analyticsConsent;
    if (state.needAttribution) AttributionConnect(analyticsConsent);
    Service<AnalyticsSdk>().SetEnabledEventSubmission(analyticsConsent);
    Service<SocialSdk>().SetLimitEventUsage(!analyticsConsent);
}

// Design events

void AnalyticsManager::ReportDayStart(int day) {
    SendNumbered(newDay, day);
}

void AnalyticsManager::ReportTutorial(int step) {
    SendDesignEvent(fmt::format("{}{}", tutorial, step));
}

void AnalyticsManager::ReportHotelUpgrade(int newLevel) {
    SendDesignEvent(fmt::format("{}{}", hotelUpgrade, newLevel));
}

void AnalyticsManager::ReportHotelReceptionUpgrade(int newLevel) {
    SendDesignEvent(fmt::format("{}{}", hotelReceptionUpgrade, newLevel));
}

void AnalyticsManager::ReportProductLicense(int licenseId) {
    SendDesignEvent(fmt::format("{}{}", productLicense, licenseId));
}

void AnalyticsManager::ReportTattoosLicense(int licenseId) {
    SendDesignEvent(fmt::format("{}{}", tattoosLicense, licenseId));
}

void AnalyticsManager::ReportServiceBuy(std::string_view serviceId) {
    SendDesignEvent(fmt::format("{}{}", serviceBuy, serviceId));
}

void AnalyticsManager::ReportMaidRoomCleanSpeedUp() {
    SendDesignEvent(maidRoomCleanSpeedUp);
}

void AnalyticsManager::ReportSingleRoomAutoClean(std::string_view type) {
    SendDesignEvent(fmt::format("{}{}", singleRoomAutoClean, type));
}

void AnalyticsManager::ReportCustomEvent(std::string_view ev) {
    SendDesignEvent(ev);
}

void AnalyticsManager::ReportCheckout(int n) {
    // SendNumbered is not used because the progression event needs the same numbered text:
    // checkout 5 sends "CHECKOUT_5" as a design event and as a progression start, then
    // "CHECKOUT_".
    if (n <= maxNumber) {
        const std::string numbered = fmt::format("{}{}", checkout, n);
        SendDesignEvent(numbered);
        Service<AnalyticsSdk>().NewProgressionEvent(ProgressionStatus::Start, numbered);
    }
    SendDesignEvent(checkout);
}

void AnalyticsManager::ReportProductOrder(int n) {
    SendNumbered(productOrder, n);
}

void AnalyticsManager::ReportFurnitureOrder(int n) {
    SendNumbered(furniture_order, n);
}

void AnalyticsManager::ReportRewardedStarted(RewardedType type) {
    SendDesignEvent(fmt::format("{}{}", rewardedStart, EnumName(type)));
}

void AnalyticsManager::ReportShootingGameStart() {
    SendDesignEvent(shootingGameStart);
}

void AnalyticsManager::ReportShootingGameFinish(bool win) {
    SendDesignEvent(win ? shootingGameWin : shootingGameLose);
}

// Attribution

void AnalyticsManager::ReportCV(int val, bool always) {
    DataSaver* saver = DataSaver::Instance;
    if (!saver) return;
    // With 0 stored, a value of 5 goes through and is stored; after that 8 is dropped because 5 is
    // above 1, unless `always` is set.
    if (!always && saver->GetConversionValue() > 1) return;
    UpdateConversionValue(val);
    // `always` also decides whether the save is written at once; otherwise the value stays in
    // memory until some other write.
    saver->SetConversionValue(val, always);
}

void AnalyticsManager::UpdateConversionValue(int val) {
    const AnalyticsState& state = Service<AnalyticsState>();
    // The instance exists only after a successful AttributionConnect, so an earlier value ends
    // here silently.
    if (!state.needAttribution || !state.AttributionInstance) return;
    const std::string_view label = GetCoarseLabel(val);
    Log::Info("Updating Conversion V: {} {}", val, label);
    state.AttributionInstance->UpdatePostbackConversionValue(val, label);
}

CoarseValue AnalyticsManager::GetCoarsVelue(int val) {
    // The two limits are compared differently: 15 is still LOW, 16 to 29 are MEDIUM, and 30 is
    // already HIGH.
    if (val <= 15) return CoarseValue::LOW;
    if (val < 30) return CoarseValue::MEDIUM;
    return CoarseValue::HIGH;
}

std::string_view AnalyticsManager::GetCoarseLabel(CoarseValue cor) {
    // The enumerator is used as the index, so coarseLabels must keep the order of CoarseValue.
    return coarseLabels[static_cast<size_t>(cor)];
}

void AnalyticsManager::AttributionConnect(bool consent) {
    const std::vector<std::string> parameters{"imei"};
    AnalyticsState& state = Service<AnalyticsState>();
    state.AttributionInstance = Service<AttributionSdk>().GetInstance(GetAttributionSdkKey());
    if (!state.AttributionInstance) {
        Log::Error("No attribution key is set: nothing is attributed");
        return;
    }
    AttributionInstance& instance = *state.AttributionInstance;
    // The consent choice, store type and excluded parameters are all set before Connect, so that
    // the connection is made with them in place.
    if (consent) {
        instance.OptIn();
    } else {
        instance.OptOut();
    }
    instance.SetStoreType(1);  // this platform's store
    // This applies whatever the consent is.
    instance.OptOutParameters(parameters);
    instance.Connect();
}

std::string AnalyticsManager::GetAttributionSdkKey() {
    // This platform's; the other phone platform's would be attributionKeyOtherPlatform.
    return Service<orvex::ServicesSettings>().attributionKey;
}

INK_REGISTER(AnalyticsManager);

}  // namespace ink

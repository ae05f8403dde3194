#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/core/Singleton.h"
#include "game/reporting/RewardedType.h"

namespace ink {

class AttributionInstance;
class KvrSocialStarter;

enum class CoarseValue { LOW, MEDIUM, HIGH };

/// The one place where the game reports what the player does: design events to the analytics SDK, the install
/// attribution and its conversion value to the attribution SDK, app activation to the social SDK.
///
/// Reports may be made at any time, also without a manager in the scene. The SDK submits them only once the manager
/// has started it with the analytics consent, and drops them while the consent is refused. Advertiser tracking and the
/// video-ads SDK's consent follow the advertising answer instead.
class AnalyticsManager final : public Singleton<AnalyticsManager> {
public:
    static constexpr std::string_view coarseLabels[] = {"low", "medium", "high"};
    static constexpr std::string_view checkout = "CHECKOUT_";
    static constexpr std::string_view productOrder = "PRODUCT_ORDER_";
    static constexpr std::string_view furniture_order = "FURNITURE_ORDER_";
    static constexpr std::string_view rewardedStart = "REWARDED_";
    static constexpr std::string_view newDay = "DAY_";
    static constexpr std::string_view tutorial = "TUTORIAL_";
    static constexpr std::string_view hotelUpgrade = "HOTEL_UPGRADE_";
    static constexpr std::string_view hotelReceptionUpgrade = "HOTEL_RECEPTION_UPGRADE_";
    static constexpr std::string_view productLicense = "PRODUCT_LICENSE_BUY_";
    static constexpr std::string_view tattoosLicense = "TATTOOS_LICENSE_BUY_";
    static constexpr std::string_view serviceBuy = "SERVICE_BUY_";
    static constexpr std::string_view maidRoomCleanSpeedUp = "MAID_ROOM_CLEAN_SPEED_UP";
    static constexpr std::string_view singleRoomAutoClean = "SINGLE_ROOM_AUTO_CLEAN_";
    static constexpr std::string_view shootingGameStart = "SHOOTING_GAME_START";
    static constexpr std::string_view shootingGameWin = "SHOOTING_GAME_WIN";
    static constexpr std::string_view shootingGameLose = "SHOOTING_GAME_LOSE";
    static constexpr std::string_view incomeBonusFree = "INCOME_BONUS_FREE";
    static constexpr std::string_view incomeBonusPremium = "INCOME_BONUS_PREMIUM";
    /// The highest number that gets a numbered event.
    static constexpr int maxNumber = 30;

    void Describe(Fields& fields) override;

    /// Once a run, with the stored analytics answer, as soon as the consent questions are answered.
    void Initialize(bool consent);
    /// After a change on the privacy page. The advertising answer is always applied, the analytics answer only when it
    /// differs from the one in force.
    void OnConsentsUpdate(bool analyticsConsent, bool adsConsent);

    // Each design event is a prefix followed by its number or text. The numbered ones (day, checkout, orders) carry
    // the number up to maxNumber and are always followed by the bare prefix.

    static void ReportDayStart(int day);
    static void ReportTutorial(int step);
    static void ReportHotelUpgrade(int newLevel);
    static void ReportHotelReceptionUpgrade(int newLevel);
    static void ReportProductLicense(int licenseId);
    static void ReportTattoosLicense(int licenseId);
    static void ReportServiceBuy(std::string_view serviceId);
    static void ReportMaidRoomCleanSpeedUp();
    /// `type` is "AD" or "PREMIUM".
    static void ReportSingleRoomAutoClean(std::string_view type);
    static void ReportCustomEvent(std::string_view ev);
    /// Also a progression event ("start") for the numbered checkout.
    static void ReportCheckout(int n);
    static void ReportProductOrder(int n);
    static void ReportFurnitureOrder(int n);
    static void ReportRewardedStarted(RewardedType type);
    static void ReportShootingGameStart();
    static void ReportShootingGameFinish(bool win);
    /// Interstitials are counted by the ad networks themselves; nothing is sent for them here.
    static void ReportInterstitial() {}

    /// Sends and stores the conversion value. Without `always` it does so only while the stored one is at most 1.
    static void ReportCV(int val, bool always);
    static void UpdateConversionValue(int val);
    static CoarseValue GetCoarsVelue(int val);
    static std::string_view GetCoarseLabel(CoarseValue cor);
    static std::string_view GetCoarseLabel(int val) { return GetCoarseLabel(GetCoarsVelue(val)); }

    static void AttributionConnect(bool consent);
    /// This platform's key, from the services settings. Never logged.
    static std::string GetAttributionSdkKey();

    bool Inited() const { return inited; }

private:
    void OnStart() override;
    void OnFocusChanged(bool focused) override;

    Ref<KvrSocialStarter> SocialStarter;
    bool inited = false;
};

/// What the analytics manager keeps for a whole run, outside any one object: `Service<AnalyticsState>()`.
struct AnalyticsState {
    /// The analytics consent last applied.
    bool lastConsent = true;
    /// Set on every connection.
    std::shared_ptr<ink::AttributionInstance> AttributionInstance;
    /// The attribution SDK is in use.
    bool needAttribution = true;
};

}  // namespace ink

#pragma once

#include <string_view>

#include "game/core/Singleton.h"
#include "game/reporting/RewardedType.h"

namespace ink {

class KvrSocialStarter;

enum class CoarseValue { LOW, MEDIUM, HIGH };

/// The one place where the game reports what the player does. Reports may be made at any time, also without a
/// manager in the scene: they are dropped unless the analytics consent has been given.
class AnalyticsManager final : public Singleton<AnalyticsManager> {
public:
    void Describe(Fields& fields) override;

    void Initialize(bool consent);
    void OnConsentsUpdate(bool analyticsConsent, bool adsConsent);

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
    static void ReportCheckout(int n);
    static void ReportProductOrder(int n);
    static void ReportFurnitureOrder(int n);
    static void ReportRewardedStarted(RewardedType type);
    static void ReportShootingGameStart();
    static void ReportShootingGameFinish(bool win);

    /// Sends and stores the conversion value. Without `always` it does so only while the stored one is at most 1.
    static void ReportCV(int val, bool always);
    static void UpdateConversionValue(int val);
    static CoarseValue GetCoarsVelue(int val);
    static std::string_view GetCoarseLabel(CoarseValue cor);
    static std::string_view GetCoarseLabel(int val) { return GetCoarseLabel(GetCoarsVelue(val)); }

    static void AttributionConnect(bool consent);
    static const std::string& GetAttributionSdkKey();

private:
    void OnStart() override;
    void OnFocusChanged(bool focused) override;

    Ref<KvrSocialStarter> SocialStarter;
    bool inited = false;
    bool lastConsent = true;
};

}  // namespace ink

#include "game/reporting/AnalyticsManager.h"

#include <string>

#include "engine/base/Log.h"
#include "game/consent/GDPRMain.h"

namespace ink {

namespace {

/// Until the game reports to an analytics service, a design event goes to the log, and only while the player allows
/// analytics, as the service would submit it only then.
void SendDesignEvent(const std::string& text) {
    if (GDPRMain::IsAnalyticsConsent()) Log::Info("Analytics design event {}", text);
}

}  // namespace

void AnalyticsManager::ReportTattoosLicense(int licenseId) {
    SendDesignEvent(std::string(tattoosLicense) + std::to_string(licenseId));
}

}  // namespace ink

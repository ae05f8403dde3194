/*
 * Keeps the consent answers in the preferences and tells the game once when they are complete. The
 * callback waits in GDPRState, outside the component, so the game can register it without holding
 * the object. It is run from one of two places: at the start of the scene if all answers are
 * already stored, or from HandleConsents when the panel delivers them. Either way it is taken out
 * of the state before it is called.
 */
#include "game/consent/GDPRMain.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/View.h"
#include "game/consent/GDPRUI.h"

namespace ink {

INK_REGISTER(GDPRMain);

namespace {

/// The countries whose players may consent only from 16 on, by their two-letter codes.
constexpr std::array<std::string_view, 27> euCountries{"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI",
                                                       "FR", "GR", "ES", "NL", "IE", "LT", "LU", "MT", "DE",
                                                       "PL", "PT", "RO", "SE", "SK", "SI", "HU", "IT", "LV"};

// A missing answer reads as no, just like a stored 0. IsAnswered is what tells the two apart.
bool IsStoredYes(const char* key) {
    const Preferences& preferences = Service<Preferences>();
    return preferences.HasKey(key) && preferences.GetInt(key) == 1;
}

/// The country part of a locale such as "de_DE" or "pt-BR"; empty when there is none.
std::string_view CountryOf(std::string_view locale) {
    const size_t separator = locale.find_first_of("_-");
    if (separator == std::string_view::npos) return {};
    // A separator at the very end is still a valid start for substr and gives an empty view.
    // Anything shorter than two letters counts as no country.
    const std::string_view country = locale.substr(separator + 1, 2);
    return country.size() == 2 ? country : std::string_view{};
}

}  // namespace

void PartnerData::Describe(Fields& fields) {
    fields("PartnerName", PartnerName)("PartnerPolicyLink", PartnerPolicyLink);
    fields("IsAnalyticsPartner", IsAnalyticsPartner);
}

// IsEUPlayer is not among the fields, since OnCreate derives it from the device's locale.
void GDPRMain::Describe(Fields& fields) {
    fields("EnableDebugMessages", EnableDebugMessages)("LocalizationCsv", LocalizationCsv)("GameName", GameName);
    fields("ExpressGDPRPopup", ExpressGDPRPopup)("AgeControl", AgeControl)("TargetAge", TargetAge);
    fields("_partnersData", _partnersData);
}

void GDPRMain::OnCreate() {
    // The static EnableGdprPanel reaches the panel through this reference.
    Service<GDPRState>()._gdprUi = GetComponent<GDPRUI>();
    const std::string_view country = CountryOf(World::Current().Settings().deviceLocale);
    // Without a country the flag keeps its default of true, and with it the higher age of 16. With
    // "en_US" the country is not in the list, the flag becomes false and AgeOfConsent gives 13.
    if (!country.empty()) {
        IsEUPlayer = std::find(euCountries.begin(), euCountries.end(), country) != euCountries.end();
    }
}

void GDPRMain::OnStart() {
    GDPRState& state = Service<GDPRState>();
    if (!IsAnswered() || !state._onFilledConsentsAction) return;
    // Taken out first: the callback may register another.
    const std::function<void()> callback = std::move(state._onFilledConsentsAction);
    // A moved-from std::function is left in an unspecified state, so it is cleared explicitly.
    // This has to happen before the call, or it would wipe a callback registered during it.
    state._onFilledConsentsAction = nullptr;
    callback();
}

// Nothing is called here even if the answers are already complete. A callback set after OnStart
// waits for the next HandleConsents.
void GDPRMain::SetOnFilledConsentsAction(std::function<void()> callback) {
    Service<GDPRState>()._onFilledConsentsAction = std::move(callback);
}

bool GDPRMain::IsAnalyticsConsent() {
    return IsStoredYes(analyticsConsentKey);
}

bool GDPRMain::IsAdvertisementConsent() {
    return IsStoredYes(advertisementConsentKey);
}

bool GDPRMain::IsPlayerInAppropriateAge() {
    return IsStoredYes(appropriateAgeKey);
}

// Looks at whether the answers are there, not at what they say: three times no is a complete
// answer.
bool GDPRMain::IsAnswered() {
    const Preferences& preferences = Service<Preferences>();
    return preferences.HasKey(analyticsConsentKey) && preferences.HasKey(advertisementConsentKey) &&
           preferences.HasKey(appropriateAgeKey);
}

void GDPRMain::StoreConsents(bool isAnalyticsConsent, bool isAdvertisementConsent, bool isPlayerAnAdult) {
    Preferences& preferences = Service<Preferences>();
    bool written = preferences.SetInt(analyticsConsentKey, isAnalyticsConsent ? 1 : 0);
    // SetInt stands before && so that each write is attempted even when an earlier one has failed.
    written = preferences.SetInt(advertisementConsentKey, isAdvertisementConsent ? 1 : 0) && written;
    written = preferences.SetInt(appropriateAgeKey, isPlayerAnAdult ? 1 : 0) && written;
    if (!written) Log::Error("The consent answers could not be written; they hold for this run only");
}

void GDPRMain::EnableGdprPanel() {
    // Also turns away a player who has not answered yet, because a missing age answer reads as no.
    if (!IsPlayerInAppropriateAge()) return;
    if (GDPRUI* ui = Service<GDPRState>()._gdprUi.get()) ui->EnableGdprPanel(true);
}

void GDPRMain::HandleConsents(bool isAnalyticsConsent, bool isAdvertisementConsent, bool isPlayerAnAdult) {
    // Storing comes first so that the callback already reads the new answers through the static
    // queries.
    StoreConsents(isAnalyticsConsent, isAdvertisementConsent, isPlayerAnAdult);
    GDPRState& state = Service<GDPRState>();
    if (state._onFilledConsentsAction) {
        const std::function<void()> callback = std::move(state._onFilledConsentsAction);
        state._onFilledConsentsAction = nullptr;
        // The panel is still open at this point, and the code below goes on using this object
        // after the callback returns.
        callback();
    }
    // The panel is found by position, as the first child, so the order of the children matters. A
    // panel with a View is hidden through it; one without is switched off.
    const auto& children = transform().Children();
    if (!children.empty()) {
        SceneObject& panel = children.front()->object();
        if (View* view = panel.GetComponent<View>()) {
            view->Hide();
        } else {
            panel.SetActive(false);
        }
    }
    Log::Warning("Appropriate age: {}", isPlayerAnAdult);
    Log::Warning("Advertisement consent: {}", isAdvertisementConsent);
    Log::Warning("Analytics consent: {}", isAnalyticsConsent);
}

// Resumes after a single frame and ends without a result.
Routine GDPRMain::WaitForATTData() {
    co_await NextFrame();
}

}  // namespace ink

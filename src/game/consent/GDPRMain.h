#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Routine.h"

namespace ink {

class GDPRUI;

/// A recipient of data, listed on the data-choices page.
struct PartnerData {
    void Describe(Fields& fields);

    std::string PartnerName;
    std::string PartnerPolicyLink;
    bool IsAnalyticsPartner = false;  // else an advertising partner
};

/// The consent flow's rules and stored answers. It knows nothing of the game, which registers one callback and reads
/// the answers through the static queries. Its object also carries the GDPRUI, and its first child is the panel.
///
/// The three answers are kept as preferences, 1 for yes and 0 for no, and always written together; a missing one is
/// a question not yet answered, and the panel opens until all three are there.
class GDPRMain final : public Component {
public:
    static constexpr const char* analyticsConsentKey = "ANALYTICS_CONSENT";
    static constexpr const char* advertisementConsentKey = "ADVERTISEMENT_CONSENT";
    static constexpr const char* appropriateAgeKey = "APPROPRIATE_AGE";

    void Describe(Fields& fields) override;

    /// Replaces the callback that runs, once, as soon as the answers are complete.
    static void SetOnFilledConsentsAction(std::function<void()> callback);

    static bool IsAnalyticsConsent();
    static bool IsAdvertisementConsent();
    static bool IsPlayerInAppropriateAge();
    /// All three answers are stored.
    static bool IsAnswered();
    /// Stores the answers without announcing them. Before the scene starts, this skips the consent pages.
    static void StoreConsents(bool isAnalyticsConsent, bool isAdvertisementConsent, bool isPlayerAnAdult);

    /// Reopens the data-choices page, for an adult only.
    static void EnableGdprPanel();

    /// Stores the answers, announces them and closes the panel.
    void HandleConsents(bool isAnalyticsConsent, bool isAdvertisementConsent, bool isPlayerAnAdult);
    std::vector<PartnerData> GetPartnersDataList() const { return _partnersData; }
    /// The youngest age at which a player in this country may consent.
    int AgeOfConsent() const { return IsEUPlayer ? 16 : 13; }

    // A prompt for permission to track, which only another phone platform asks for. Nothing calls these here.
    void HandleATTPopup() {}
    bool CanHandleATTPopup() const { return false; }
    Routine WaitForATTData();

    bool EnableDebugMessages = false;
    std::string LocalizationCsv;  // a content file, extension included
    std::string GameName;
    bool ExpressGDPRPopup = false;
    bool AgeControl = false;
    int TargetAge = 0;
    /// True until the device's country says otherwise.
    bool IsEUPlayer = true;

private:
    void OnCreate() override;
    void OnStart() override;

    std::vector<PartnerData> _partnersData;
};

/// What the consent flow keeps for a whole run of the game, outside any one object: `Service<GDPRState>()`.
struct GDPRState {
    std::function<void()> _onFilledConsentsAction;
    Ref<GDPRUI> _gdprUi;
};

}  // namespace ink

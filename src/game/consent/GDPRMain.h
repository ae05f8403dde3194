#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace ink {

/// A recipient of data, listed on the data-choices page.
struct PartnerData {
    void Describe(Fields& fields);

    std::string PartnerName;
    std::string PartnerPolicyLink;
    bool IsAnalyticsPartner = false;  // else an advertising partner
};

/// The consent flow's rules and stored answers. It knows nothing of the game, which registers one callback and reads
/// the answers through the static queries. Its object also carries the GDPRUI, and its first child is the panel.
class GDPRMain final : public Component {
public:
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

    bool EnableDebugMessages = false;
    std::string LocalizationCsv;  // a content file
    std::string GameName;
    bool ExpressGDPRPopup = false;
    bool AgeControl = false;
    int TargetAge = 0;
    bool IsEUPlayer = true;

private:
    void OnCreate() override;
    void OnStart() override;

    std::vector<PartnerData> _partnersData;
};

}  // namespace ink

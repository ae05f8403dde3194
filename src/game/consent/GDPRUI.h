#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace ink {

class Button;
class GDPRLocalization;
class GDPRMain;
class Label;
class SceneObject;
class Slider;
class Template;
class Transform;

/// The consent panel and its pages: a summary with the accept and manage-data buttons, the data choices with a
/// switch for each consent, an age question, and the privacy policy and the terms to read. It opens by itself while
/// any answer is missing, and fills its texts from the consent flow's own table in the player's language.
class GDPRUI final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Opens the panel: the data choices when the player comes back to them, else the age question or the summary.
    void EnableGdprPanel(bool isSecondLaunch);
    void OnAcceptConsentsClick();
    /// Flips the analytics consent, or the advertising one.
    void HandleToggleClick(bool isAnalyticsToggle);
    /// Applies the chosen age.
    void OnAgeAccept();
    /// Takes the age from the slider.
    void HandleAgeChoice(const Slider& slider);
    /// Moves the age slider by some years, for keys and gamepads.
    void StepAge(int years);
    /// Opens an address in the device's browser.
    void OpenUrl(const std::string& url);

    // The pages, for the panel's own buttons.
    void ShowSummaryPage();
    void ShowDataChoicesPage();
    /// The data choices' back button: to the summary on the first run; opened again from the settings, it closes the
    /// panel and leaves the stored answers as they were.
    void OnChoicesBack();
    void ShowPolicyPage();
    void ShowTermsPage();

    bool AnalyticsConsentValue() const { return _analyticsConsentValue; }
    bool AdvertisementConsentValue() const { return _advertisementConsentValue; }
    bool IsPlayerAnAdult() const { return _isPlayerAnAdult; }
    int PlayerAge() const { return _playerAge; }
    /// The page on view, or null while the panel is closed.
    SceneObject* VisiblePage() const;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void FillTexts();
    void FillPartnersLists();
    void ShowPage(SceneObject* page);
    void ShowToggles(const std::vector<Ref<SceneObject>>& toggles, bool isOn);
    void ShowDocument(const char* titleKey, const char* bodyKey);
    std::string Text(const char* key) const;
    void SetText(const Ref<Label>& label, const char* key) const;

    Ref<GDPRMain> _gdprMain;
    Ref<SceneObject> _gdprParentPanel;
    Ref<SceneObject> _gdpr1Panel;
    Ref<SceneObject> _gdpr2Panel;
    Ref<SceneObject> _ageControlPanel;
    Ref<SceneObject> _documentPanel;
    Ref<SceneObject> _gdpr1ManageData;
    Ref<Label> _gdpr1YoungNote;  // shown instead of the choices to a player below the age of consent
    Ref<Button> _ageControlOkButton;
    Ref<Slider> _ageSlider;
    std::vector<Ref<SceneObject>> _analyticsToggleGroups;      // shown while on, shown while off
    std::vector<Ref<SceneObject>> _advertisementToggleGroups;  // the same
    Ref<Label> _ageText;
    const Template* _partnerLineTemplate = nullptr;
    Ref<Transform> _analyticsPartnersContent;
    Ref<Transform> _advertisementPartnersContent;

    Ref<Label> _gdpr1TopText;
    Ref<Label> _gdpr1Description;
    Ref<Label> _gdpr1PolicyPrivacy;
    Ref<Label> _gdpr1TermsOfService;
    Ref<Label> _gdpr1AcceptButton;
    Ref<Label> _gdpr1ManageDataButton;
    Ref<Label> _gdpr2TopText;
    Ref<Label> _gdpr2AnalyticsLabel;
    Ref<Label> _gdpr2AnalyticsToggleLabel;
    Ref<Label> _gdpr2AdvertisementLabel;
    Ref<Label> _gdpr2AdvertisementToggleLabel;
    Ref<Label> _gdpr2AnalyticsDescription;
    Ref<Label> _gdpr2AdvertisementDescription;
    Ref<Label> _gdpr2AcceptButton;
    Ref<Label> _gdpr2BackButton;
    Ref<Label> _analyticsToggleOn;
    Ref<Label> _analyticsToggleOff;
    Ref<Label> _advertisementToggleOn;
    Ref<Label> _advertisementToggleOff;
    Ref<Label> _ageChoiceLabel;
    Ref<Label> _ageDescription;
    Ref<Label> _ageUnit;
    Ref<Label> _ageOkButton;
    Ref<Label> _documentTitle;
    Ref<Label> _documentBody;
    Ref<Label> _documentBackButton;

    bool _analyticsConsentValue = true;
    bool _advertisementConsentValue = true;
    int _playerAge = 17;
    bool _isPlayerAnAdult = true;
    bool _partnersPanelInitialized = false;
    bool _reopened = false;  // opened again from the settings, straight on the data choices
    std::unique_ptr<GDPRLocalization> _localization;
};

}  // namespace ink

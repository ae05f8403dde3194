/*
 * Runs the consent panel, from choosing the first page to handing the answers to GDPRMain.
 * EnableGdprPanel prepares everything on each opening: the language, the texts, the partner lists,
 * the switches and the page to begin with. Until the player accepts, the choices live only in this
 * object's fields; OnAcceptConsentsClick, or the age page in express mode, passes them to
 * GDPRMain::HandleConsents, which stores them. Apart from the GDPRMain and the parent panel, the
 * parts of the panel are optional, which is why they are tested for null before use.
 */
#include "game/consent/GDPRUI.h"

#include <optional>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "engine/platform/Browser.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/View.h"
#include "engine/ui/Widget.h"
#include "game/consent/GDPRLocalization.h"
#include "game/consent/GDPRMain.h"

namespace ink {

INK_REGISTER(GDPRUI);

namespace {

/// Shows or hides an object through its view, so that it fades, or else by switching it.
void SetShown(SceneObject* object, bool shown) {
    if (!object) return;
    if (View* view = object->GetComponent<View>()) {
        // The object is switched on before its view is made visible. On hiding, only the view is
        // told and the object stays active, so being active alone does not mean being shown.
        if (shown) object->SetActive(true);
        view->SetVisible(shown);
    } else {
        object->SetActive(shown);
    }
}

// Counterpart of SetShown: both the object's active flag and, where there is one, its view have to
// agree.
bool IsShownObject(const SceneObject* object) {
    if (!object || !object->IsActive()) return false;
    const View* view = object->GetComponent<View>();
    return !view || view->IsVisible();
}

}  // namespace

void GDPRUI::Describe(Fields& fields) {
    fields.Required("_gdprMain", _gdprMain)("_gdprParentPanel", _gdprParentPanel);
    fields("_gdpr1Panel", _gdpr1Panel)("_gdpr2Panel", _gdpr2Panel)("_ageControlPanel", _ageControlPanel);
    fields("_documentPanel", _documentPanel)("_gdpr1ManageData", _gdpr1ManageData);
    fields("_gdpr1YoungNote", _gdpr1YoungNote);
    fields("_ageControlOkButton", _ageControlOkButton)("_ageSlider", _ageSlider);
    fields("_analyticsToggleGroups", _analyticsToggleGroups)("_advertisementToggleGroups", _advertisementToggleGroups);
    fields("_ageText", _ageText)("_partnerLineTemplate", _partnerLineTemplate);
    fields("_analyticsPartnersContent", _analyticsPartnersContent);
    fields("_advertisementPartnersContent", _advertisementPartnersContent);
    fields("_gdpr1TopText", _gdpr1TopText)("_gdpr1Description", _gdpr1Description);
    fields("_gdpr1PolicyPrivacy", _gdpr1PolicyPrivacy)("_gdpr1TermsOfService", _gdpr1TermsOfService);
    fields("_gdpr1AcceptButton", _gdpr1AcceptButton)("_gdpr1ManageDataButton", _gdpr1ManageDataButton);
    fields("_gdpr2TopText", _gdpr2TopText)("_gdpr2AnalyticsLabel", _gdpr2AnalyticsLabel);
    fields("_gdpr2AnalyticsToggleLabel", _gdpr2AnalyticsToggleLabel);
    fields("_gdpr2AdvertisementLabel", _gdpr2AdvertisementLabel);
    fields("_gdpr2AdvertisementToggleLabel", _gdpr2AdvertisementToggleLabel);
    fields("_gdpr2AnalyticsDescription", _gdpr2AnalyticsDescription);
    fields("_gdpr2AdvertisementDescription", _gdpr2AdvertisementDescription);
    fields("_gdpr2AcceptButton", _gdpr2AcceptButton)("_gdpr2BackButton", _gdpr2BackButton);
    fields("_analyticsToggleOn", _analyticsToggleOn)("_analyticsToggleOff", _analyticsToggleOff);
    fields("_advertisementToggleOn", _advertisementToggleOn)("_advertisementToggleOff", _advertisementToggleOff);
    fields("_ageChoiceLabel", _ageChoiceLabel)("_ageDescription", _ageDescription)("_ageUnit", _ageUnit)("_ageOkButton",
                                                                                                         _ageOkButton);
    fields("_documentTitle", _documentTitle)("_documentBody", _documentBody);
    fields("_documentBackButton", _documentBackButton);
    // The check has to follow the reading of both lists above. ShowToggles relies on the order in
    // them: index 0 is shown while on, index 1 while off.
    if (_analyticsToggleGroups.size() != 2 || _advertisementToggleGroups.size() != 2) {
        fields.Fail("each consent needs two toggle objects: the one shown while on, and the one shown while off");
    }

    fields.Operation("OnAcceptConsentsClick", this, &GDPRUI::OnAcceptConsentsClick);
    fields.Operation("HandleToggleClick", this, &GDPRUI::HandleToggleClick);
    fields.Operation("OnAgeAccept", this, &GDPRUI::OnAgeAccept);
    fields.Operation("StepAge", this, &GDPRUI::StepAge);
    fields.Operation("OpenUrl", this, &GDPRUI::OpenUrl);
    fields.Operation("ShowSummaryPage", this, &GDPRUI::ShowSummaryPage);
    fields.Operation("ShowDataChoicesPage", this, &GDPRUI::ShowDataChoicesPage);
    fields.Operation("OnChoicesBack", this, &GDPRUI::OnChoicesBack);
    fields.Operation("ShowPolicyPage", this, &GDPRUI::ShowPolicyPage);
    fields.Operation("ShowTermsPage", this, &GDPRUI::ShowTermsPage);
}

void GDPRUI::OnCreate() {
    if (_ageSlider) {
        // The lambda ignores the value it is handed and lets HandleAgeChoice read the slider, so
        // the same method also serves the direct call in EnableGdprPanel.
        _ageSlider->onValueChanged.Subscribe(this, [this](float) { HandleAgeChoice(*_ageSlider); });
    }
    // Every answer must be there, the age too, or the game would wait for it for ever.
    if (!GDPRMain::IsAnswered()) EnableGdprPanel(false);
}

void GDPRUI::OnDestroy() {
    // The subscription's lambda captures this, so it must be gone before the object is. The owner
    // given here is the one used to subscribe.
    if (_ageSlider) _ageSlider->onValueChanged.Unsubscribe(this);
}

void GDPRUI::EnableGdprPanel(bool isSecondLaunch) {
    SetShown(_gdprParentPanel.get(), true);
    // Remembered for OnChoicesBack, which closes the panel in one case and returns to the summary
    // in the other.
    _reopened = isSecondLaunch;
    // The table is read and parsed on the first opening only. Later openings just pick the
    // language again, so a locale stored in the meantime takes effect when FillTexts runs below.
    if (!_localization) {
        _localization = std::make_unique<GDPRLocalization>(_gdprMain->EnableDebugMessages);
        std::optional<std::string> csv;
        // With no file name, or a file that is not found, csv stays without a value; the panel
        // still opens, but with empty texts.
        if (!_gdprMain->LocalizationCsv.empty() && Service<Content>().Locate(_gdprMain->LocalizationCsv)) {
            csv = Service<Content>().ReadFile(_gdprMain->LocalizationCsv);
        }
        _localization->LoadLocalization(csv, _gdprMain->GameName);
    } else {
        _localization->DetermineLanguage();
    }
    FillTexts();
    FillPartnersLists();

    if (isSecondLaunch) {
        // Coming back from the settings: the choices as they were given, not as this run started.
        _analyticsConsentValue = GDPRMain::IsAnalyticsConsent();
        _advertisementConsentValue = GDPRMain::IsAdvertisementConsent();
    }
    ShowToggles(_analyticsToggleGroups, _analyticsConsentValue);
    ShowToggles(_advertisementToggleGroups, _advertisementConsentValue);
    // Brings _playerAge and the age text in line with the slider before the player has moved it.
    // Without a slider the default age of 17 remains.
    if (_ageSlider) HandleAgeChoice(*_ageSlider);

    Control* focus = nullptr;
    if (isSecondLaunch) {
        ShowPage(_gdpr2Panel.get());
        // The reference is to the label, so the button to focus is looked for among its parents.
        if (_gdpr2AcceptButton) focus = _gdpr2AcceptButton->GetComponentInParent<Button>();
    } else if (_gdprMain->AgeControl && _gdprMain->TargetAge < _gdprMain->AgeOfConsent()) {
        ShowPage(_ageControlPanel.get());
        focus = _ageControlOkButton.get();
    } else {
        ShowPage(_gdpr1Panel.get());
        if (_gdpr1AcceptButton) focus = _gdpr1AcceptButton->GetComponentInParent<Button>();
    }
    if (focus) Service<Interface>().Focus(focus);
}

void GDPRUI::OnAcceptConsentsClick() {
    _gdprMain->HandleConsents(_analyticsConsentValue, _advertisementConsentValue, _isPlayerAnAdult);
}

// Changes the pending choice and its switch; nothing is stored until the player accepts.
void GDPRUI::HandleToggleClick(bool isAnalyticsToggle) {
    bool& value = isAnalyticsToggle ? _analyticsConsentValue : _advertisementConsentValue;
    value = !value;
    ShowToggles(isAnalyticsToggle ? _analyticsToggleGroups : _advertisementToggleGroups, value);
}

void GDPRUI::OnAgeAccept() {
    // The limit itself is old enough: where the age of consent is 16, a player of 15 is under age
    // and one of 16 is not.
    const bool underAge = _playerAge < _gdprMain->AgeOfConsent();
    if (underAge) {
        _analyticsConsentValue = false;
        _advertisementConsentValue = false;
        // An under-age answer sticks, as nothing in this class sets the flag back to true. Both
        // consents are withdrawn with it, and the switches follow so that they show what will be
        // stored.
        _isPlayerAnAdult = false;
        ShowToggles(_analyticsToggleGroups, false);
        ShowToggles(_advertisementToggleGroups, false);
    }
    // In express mode, confirming a sufficient age counts as a yes to both consents and is stored
    // and announced at once. This must come after the age check, which may have cleared the flag.
    if (_gdprMain->ExpressGDPRPopup && _isPlayerAnAdult) _gdprMain->HandleConsents(true, true, true);
    // The manage-data part and the note for young players take turns: exactly one of them is
    // switched on, if both exist.
    if (_gdpr1ManageData) _gdpr1ManageData->SetActive(_isPlayerAnAdult);
    if (_gdpr1YoungNote) _gdpr1YoungNote->object().SetActive(!_isPlayerAnAdult);
    ShowSummaryPage();
}

void GDPRUI::HandleAgeChoice(const Slider& slider) {
    const float value = slider.Value();
    // A slider at 0 stands for no age chosen and is shown as blanks. The age is then 0, which
    // OnAgeAccept treats as under age. Fractions are cut off, so 15.9 counts as 15.
    if (_ageText) _ageText->SetText(value == 0 ? std::string("_ _") : std::to_string(int(value)));
    _playerAge = int(value);
}

void GDPRUI::StepAge(int years) {
    // Only the slider is moved here; _playerAge is written by HandleAgeChoice alone, which keeps
    // the number on view and the stored age together.
    if (_ageSlider) _ageSlider->SetValue(_ageSlider->Value() + float(years));
}

void GDPRUI::OpenUrl(const std::string& url) {
    Service<Browser>().Open(url);
}

void GDPRUI::ShowSummaryPage() {
    ShowPage(_gdpr1Panel.get());
    if (_gdpr1AcceptButton) {
        if (Button* accept = _gdpr1AcceptButton->GetComponentInParent<Button>()) Service<Interface>().Focus(accept);
    }
}

void GDPRUI::ShowDataChoicesPage() {
    ShowPage(_gdpr2Panel.get());
}

void GDPRUI::OnChoicesBack() {
    // Switches flipped after reopening are dropped by closing, since the next opening reads the
    // stored answers again. On the first run they are kept, and the summary's accept button sends
    // them.
    if (_reopened) {
        SetShown(_gdprParentPanel.get(), false);
    } else {
        ShowSummaryPage();
    }
}

void GDPRUI::ShowPolicyPage() {
    ShowDocument("gdpr_policy_privacy", "gdpr_policy_text");
}

void GDPRUI::ShowTermsPage() {
    ShowDocument("gdpr_terms_of_service", "gdpr_terms_text");
}

SceneObject* GDPRUI::VisiblePage() const {
    // The parent is tested first because a page can keep its own shown state while the panel
    // around it is hidden.
    if (!IsShownObject(_gdprParentPanel.get())) return nullptr;
    for (SceneObject* page : {_gdpr1Panel.get(), _gdpr2Panel.get(), _ageControlPanel.get(), _documentPanel.get()}) {
        if (IsShownObject(page)) return page;
    }
    return nullptr;
}

// Runs on every opening, so the labels follow a changed language. The document page's title and
// body are not set here but by ShowDocument, as they depend on which document is opened.
void GDPRUI::FillTexts() {
    SetText(_gdpr1TopText, "gdpr_help_label");
    SetText(_gdpr1Description, "gdpr1_description3");
    SetText(_gdpr1PolicyPrivacy, "gdpr_policy_privacy");
    SetText(_gdpr1TermsOfService, "gdpr_terms_of_service");
    SetText(_gdpr1AcceptButton, "gdpr_accept_terms_button");
    SetText(_gdpr1ManageDataButton, "gdpr_manage_data_button");
    SetText(_gdpr1YoungNote, "gdpr_young_note");
    SetText(_gdpr2TopText, "gdpr3_top_label");
    SetText(_gdpr2AnalyticsLabel, "gdpr_analytics_support");
    SetText(_gdpr2AnalyticsToggleLabel, "gdpr_analytics_support");
    SetText(_gdpr2AdvertisementLabel, "gdpr_advertising");
    SetText(_gdpr2AdvertisementToggleLabel, "gdpr_advertising");
    SetText(_gdpr2AnalyticsDescription, "gdpr_analytics_description");
    SetText(_gdpr2AdvertisementDescription, "gdpr_advertising_description");
    SetText(_gdpr2AcceptButton, "gdpr_accept_button");
    SetText(_gdpr2BackButton, "gdpr_back_button");
    SetText(_analyticsToggleOn, "gdpr_toggle_on");
    SetText(_advertisementToggleOn, "gdpr_toggle_on");
    SetText(_analyticsToggleOff, "gdpr_toggle_off");
    SetText(_advertisementToggleOff, "gdpr_toggle_off");
    SetText(_ageChoiceLabel, "gdpr_age_check");
    SetText(_ageDescription, "gdpr_age_description");
    SetText(_ageUnit, "gdpr_age_unit");
    SetText(_ageOkButton, "gdpr_ok_button");
    SetText(_documentBackButton, "gdpr_back_button");
}

void GDPRUI::FillPartnersLists() {
    const std::vector<PartnerData> partners = _gdprMain->GetPartnersDataList();
    // The lines are created once and kept for later openings. If there are no partners or no
    // template, the flag stays false and the next opening tries again.
    if (partners.empty() || _partnersPanelInitialized || !_partnerLineTemplate) return;
    for (const PartnerData& partner : partners) {
        // A partner without a name gets no line, and neither does one whose list is not set up.
        if (partner.PartnerName.empty()) continue;
        Transform* list =
            partner.IsAnalyticsPartner ? _analyticsPartnersContent.get() : _advertisementPartnersContent.get();
        if (!list) continue;
        SceneObject& line = Instantiate(*_partnerLineTemplate, list);
        std::string text = "● " + partner.PartnerName;
        if (!partner.PartnerPolicyLink.empty()) {
            text += "\n" + partner.PartnerPolicyLink;
            // The policy link takes a second line of text, so the entry is given its own size;
            // without a link it keeps the template's.
            Widget::Of(line).SetSize({700, 90});
        }
        if (Label* label = line.GetComponentInChildren<Label>()) label->SetText(text);
    }
    _partnersPanelInitialized = true;
}

void GDPRUI::ShowPage(SceneObject* page) {
    for (SceneObject* each : {_gdpr1Panel.get(), _gdpr2Panel.get(), _ageControlPanel.get(), _documentPanel.get()}) {
        // The page to show is left out of the hiding, so a page that is already open is not hidden
        // and shown again. A null page hides all four.
        if (each != page) SetShown(each, false);
    }
    SetShown(page, true);
}

void GDPRUI::ShowToggles(const std::vector<Ref<SceneObject>>& toggles, bool isOn) {
    // Guards the two fixed indexes below. Either entry may still be null and is then skipped.
    if (toggles.size() != 2) return;
    if (toggles[0]) toggles[0]->SetActive(isOn);
    if (toggles[1]) toggles[1]->SetActive(!isOn);
}

// The policy and the terms share one page, so its texts are replaced before it is shown; otherwise
// the previous document could appear first.
void GDPRUI::ShowDocument(const char* titleKey, const char* bodyKey) {
    SetText(_documentTitle, titleKey);
    SetText(_documentBody, bodyKey);
    ShowPage(_documentPanel.get());
}

// Empty until the first EnableGdprPanel has created the localization.
std::string GDPRUI::Text(const char* key) const {
    return _localization ? _localization->GetLocalizedString(key) : std::string();
}

void GDPRUI::SetText(const Ref<Label>& label, const char* key) const {
    if (label) label->SetText(Text(key));
}

}  // namespace ink

/*
 * Runs the painting interface: it passes the chosen colour, size and button presses to
 * TattooingManager and shows how accurate the current canvas is. A click on a colour or size
 * travels from the Button through the element's OnClick and OnClickEvent to SelectColor or
 * SelectSize. SetContext has to come before Show, which reads the canvas for the picture and the
 * first accuracy. Hide drops the canvas, and with it the readings in Update stop.
 */
#include "game/tattoo/screens/TattooingScreen.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/tattoo/Tattoo.h"
#include "game/tattoo/TattooBrushData.h"
#include "game/tattoo/TattooingManager.h"

namespace ink {

INK_REGISTER(TattooingColorElementUI);
INK_REGISTER(TattooingBrushSizeElementUI);
INK_REGISTER(TattooingScreen);

void TattooingColorElementUI::Describe(Fields& fields) {
    fields("selectedOutline", selectedOutline)("image", image)("button", button)("brushColor", brushColor);
}

void TattooingColorElementUI::BrushColor(const BrushColorData* value) {
    brushColor = value;
    // The picture follows the colour, and a null colour clears the texture, so no swatch of an
    // earlier colour stays behind.
    if (image) image->SetTexture(value ? value->Sprite() : nullptr);
}

void TattooingColorElementUI::OnStart() {
    if (button) button->onClick.Subscribe(this, &TattooingColorElementUI::OnClick);
}

void TattooingColorElementUI::OnClick() {
    // The callback is looked up at the click, so the screen may set it before or after OnStart;
    // until then a click does nothing.
    if (OnClickEvent) OnClickEvent(*this);
}

void TattooingColorElementUI::SetSelectedOutlineActive(bool on) {
    if (selectedOutline) selectedOutline->SetActive(on);
}

void TattooingBrushSizeElementUI::Describe(Fields& fields) {
    fields("selectedOutline", selectedOutline)("image", image)("button", button)("brushSize", brushSize);
}

void TattooingBrushSizeElementUI::BrushSize(const BrushSizeData* value) {
    brushSize = value;
    // As with colours, a null size leaves the button without a picture.
    if (image) image->SetTexture(value ? value->Sprite() : nullptr);
}

void TattooingBrushSizeElementUI::OnStart() {
    if (button) button->onClick.Subscribe(this, &TattooingBrushSizeElementUI::OnClick);
}

void TattooingBrushSizeElementUI::OnClick() {
    if (OnClickEvent) OnClickEvent(*this);
}

void TattooingBrushSizeElementUI::SetSelectedOutlineActive(bool on) {
    if (selectedOutline) selectedOutline->SetActive(on);
}

void TattooingScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields("finalTattooImage", finalTattooImage)("nextButton", nextButton)("colorElements", colorElements)(
        "brushSizeElements", brushSizeElements)("accuracyText", accuracyText)("autocompletePriceText",
                                                                              autocompletePriceText);
    fields.Operation("OnResetClick", this, &TattooingScreen::OnResetClick);
    fields.Operation("OnAutocompleteClick", this, &TattooingScreen::OnAutocompleteClick);
    fields.Operation("OnNextClick", this, &TattooingScreen::OnNextClick);
}

void TattooingScreen::Show() {
    BaseUIScreen::Show();
    // Binding comes before the selections below, which pass on the colour and size that
    // BindButtons gives the elements.
    if (!init) BindButtons();
    if (!colorElements.empty() && colorElements[0]) SelectColor(*colorElements[0]);
    if (!brushSizeElements.empty() && brushSizeElements[0]) SelectSize(*brushSizeElements[0]);
    if (finalTattooImage) finalTattooImage->SetTexture(context.Tattoo ? context.Tattoo->GetFinalSprite() : nullptr);
    if (autocompletePriceText) {
        autocompletePriceText->SetText("<sprite index=1> " + std::to_string(TattooingManager::autoCompletePrice));
    }
    // Looked up once per showing, because the line is rebuilt every few frames.
    accuracyLocalized = LocalizationManager::GetLocalizedString("UI_ACCURACY");
    // Both values are reset before the first line is written. A canvas at score 0 then reads
    // without a colour tag, one at 0.42 reads green, and the negative final score hands the
    // reading back to the canvas.
    lastAccuracy = 0;
    finalAccuracy = -1;
    UpdateAccuracyText();
    SetInteractable(true);
}

void TattooingScreen::Hide() {
    BaseUIScreen::Hide();
    // Update and UpdateAccuracyText take an empty context as the sign to do nothing.
    context = {};
}

void TattooingScreen::SetNextButtonInteractable(bool on) {
    if (nextButton) nextButton->SetInteractable(on);
}

void TattooingScreen::SetContext(Tattoo* tattoo) {
    context.Tattoo = tattoo;
}

void TattooingScreen::BindButtons() {
    // The binding is done once for the life of the screen, so the manager must exist by the first
    // showing; without it the elements are bound to no colour and no size.
    init = true;
    const TattooingManager* manager = TattooingManager::Instance;
    for (size_t i = 0; i < colorElements.size(); ++i) {
        TattooingColorElementUI* element = colorElements[i];
        if (!element) continue;
        // Buttons and colours are paired by index. With five buttons and three colours, buttons 0
        // to 2 get a colour and 3 and 4 get null; an empty slot among the buttons still uses up
        // its index.
        element->BrushColor(manager && i < manager->GetBrushColors().size() ? manager->GetBrushColors()[i] : nullptr);
        element->OnClickEvent = [this](TattooingColorElementUI& clicked) { OnColorClick(clicked); };
        element->SetSelectedOutlineActive(false);
    }
    for (size_t i = 0; i < brushSizeElements.size(); ++i) {
        TattooingBrushSizeElementUI* element = brushSizeElements[i];
        if (!element) continue;
        element->BrushSize(manager && i < manager->GetBrushSizes().size() ? manager->GetBrushSizes()[i] : nullptr);
        element->OnClickEvent = [this](TattooingBrushSizeElementUI& clicked) { OnSizeClick(clicked); };
        element->SetSelectedOutlineActive(false);
    }
}

void TattooingScreen::SelectColor(TattooingColorElementUI& element) {
    // The old outline goes off before the new one comes on, so choosing the same element again
    // leaves it lit. The other order would switch it off.
    if (selectedColorElementUI) selectedColorElementUI->SetSelectedOutlineActive(false);
    selectedColorElementUI = &element;
    element.SetSelectedOutlineActive(true);
    // An element without a colour is still outlined, but the brush keeps the colour it had.
    if (TattooingManager::Instance && element.BrushColor())
        TattooingManager::Instance->SetBrushColor(*element.BrushColor());
}

void TattooingScreen::SelectSize(TattooingBrushSizeElementUI& element) {
    // The same order as in SelectColor, for the same reason.
    if (selectedBrushSizeElementUI) selectedBrushSizeElementUI->SetSelectedOutlineActive(false);
    selectedBrushSizeElementUI = &element;
    element.SetSelectedOutlineActive(true);
    if (TattooingManager::Instance && element.BrushSize())
        TattooingManager::Instance->SetBrushSize(*element.BrushSize());
}

void TattooingScreen::OnColorClick(TattooingColorElementUI& element) {
    SelectColor(element);
    PlayClick();
}

void TattooingScreen::OnSizeClick(TattooingBrushSizeElementUI& element) {
    SelectSize(element);
    PlayClick();
}

// The click comes first, so that the manager's own sound (a refusal, or the finish) is the one heard.

void TattooingScreen::OnResetClick() {
    PlayClick();
    if (TattooingManager::Instance) TattooingManager::Instance->ResetTattooing();
}

void TattooingScreen::OnAutocompleteClick() {
    PlayClick();
    if (TattooingManager::Instance) TattooingManager::Instance->AutoCompleteTattoo();
}

void TattooingScreen::OnNextClick() {
    // Unlike reset and autocomplete, this button plays no click of its own here.
    if (TattooingManager::Instance) TattooingManager::Instance->OnNextClick();
}

void TattooingScreen::Update() {
    // Frames 0, 10, 20 and so on are read, and only while a canvas is set.
    if (context.Tattoo && Time::Frame() % accuracyEveryFrames == 0) UpdateAccuracyText();
}

void TattooingScreen::UpdateAccuracyText() {
    if (!context.Tattoo || !accuracyText) return;
    // Zero counts as a final score too; just a negative value lets the canvas be read.
    const float score = finalAccuracy >= 0 ? finalAccuracy : context.Tattoo->GetScore();
    accuracyText->SetText(AccuracyText(accuracyLocalized, score, lastAccuracy));
    // Each reading is compared with the one before it, so the colour lasts for one reading: 0.40
    // then 0.42 turns green, and a second 0.42 loses the tag.
    lastAccuracy = score;
}

void TattooingScreen::ShowFinalAccuracy(float score) {
    // Stored before the redraw, so the line changes at once and the later readings in Update keep
    // this score. The canvas must still be set, or no text is written.
    finalAccuracy = score;
    UpdateAccuracyText();
}

std::string TattooingScreen::AccuracyText(const std::string& label, float score, float last) {
    // Whole percent, a half to the even neighbour: 12.5 reads 12, 13.5 reads 14.
    const int percent = static_cast<int>(std::nearbyint(score * 100));
    // The raw scores are compared, not the rounded percentages: a step from 0.421 to 0.424 is
    // green although both read 42%.
    const char* tag = score > last ? "<color=green>" : score < last ? "<color=red>" : "";
    // Without an opening tag the closing one must be left out as well.
    if (*tag == '\0') return fmt::format("{}: {}%", label, percent);
    return fmt::format("{}: {}{}%</color>", label, tag, percent);
}

void TattooingScreen::PlayClick() {
    if (SoundEngine::Instance) SoundEngine::Instance->PlayUIClip(UIClipType::CLICK);
}

}  // namespace ink

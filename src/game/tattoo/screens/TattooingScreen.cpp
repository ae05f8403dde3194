#include "game/tattoo/screens/TattooingScreen.h"

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/tattoo/TattooBrushData.h"

namespace ink {

INK_REGISTER(TattooingColorElementUI);
INK_REGISTER(TattooingBrushSizeElementUI);
INK_REGISTER(TattooingScreen);

void TattooingColorElementUI::Describe(Fields& fields) {
    fields("selectedOutline", selectedOutline)("image", image)("button", button)("brushColor", brushColor);
}

void TattooingColorElementUI::BrushColor(const BrushColorData* value) {
    brushColor = value;
    if (image) image->SetTexture(value ? value->Sprite() : nullptr);
}

void TattooingColorElementUI::OnStart() {
    if (button) button->onClick.Subscribe(this, &TattooingColorElementUI::OnClick);
}

void TattooingColorElementUI::OnClick() {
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
}

void TattooingScreen::Hide() {
    BaseUIScreen::Hide();
    context = {};
}

void TattooingScreen::SetNextButtonInteractable(bool on) {
    if (nextButton) nextButton->SetInteractable(on);
}

void TattooingScreen::SetContext(Tattoo* /*tattoo*/) {}

void TattooingScreen::OnResetClick() {}

void TattooingScreen::OnAutocompleteClick() {}

void TattooingScreen::UpdateAccuracyText() {}

void TattooingScreen::Update() {}

void TattooingScreen::BindButtons() {}

void TattooingScreen::SelectColor(TattooingColorElementUI&) {}

void TattooingScreen::SelectSize(TattooingBrushSizeElementUI&) {}

void TattooingScreen::OnColorClick(TattooingColorElementUI&) {}

void TattooingScreen::OnSizeClick(TattooingBrushSizeElementUI&) {}

void TattooingScreen::OnNextClick() {}

}  // namespace ink

/*
 * Passes a fill share through to an image, and wraps such a bar in a control whose object is
 * switched on and off around a hold. Neither class keeps a copy of the share: reading it back asks
 * the image.
 */
#include "game/ui/ProgressBar.h"

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace ink {

INK_REGISTER(ProgressBar);
INK_REGISTER(HoldControl);

void ProgressBar::Describe(Fields& fields) {
    fields.Required("ImageFill", ImageFill);
}

void ProgressBar::UpdateValue(float value) {
    ImageFill->SetFillAmount(value);
}

float ProgressBar::Value() const {
    return ImageFill->FillAmount();
}

void HoldControl::Describe(Fields& fields) {
    fields.Required("progress", progress);
}

// The fill goes back to 0 here, not in EndHold, so a new hold does not begin with the share the
// last one reached.
void HoldControl::StartHold() {
    object().SetActive(true);
    progress->UpdateValue(0);
}

void HoldControl::UpdateVal(float value) {
    progress->UpdateValue(value);
}

bool HoldControl::IsVisible() const {
    return object().IsActive();
}

void HoldControl::EndHold() {
    object().SetActive(false);
}

}  // namespace ink

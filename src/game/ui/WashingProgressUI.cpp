/*
 * Drives a view that can be shown and hidden, with a fill image and an optional percentage label
 * fed from the same share.
 */
#include "game/ui/WashingProgressUI.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"

namespace ink {

INK_REGISTER(WashingProgressUI);

void WashingProgressUI::Describe(Fields& fields) {
    fields.Required("uiView", uiView).Required("fillImage", fillImage)("fillLabel", fillLabel);
}

void WashingProgressUI::Show() {
    uiView->Show();
}

void WashingProgressUI::Hide() {
    uiView->Hide();
}

void WashingProgressUI::Render(float fill) {
    fillImage->SetFillAmount(fill);
    // Rounding down keeps 100% for a finished job: 0.996 reads 99%. NaN and infinity are written
    // as 0, since converting them to int is undefined.
    const int percent = std::isfinite(fill) ? static_cast<int>(std::floor(fill * 100)) : 0;
    if (fillLabel) fillLabel->SetText(std::to_string(percent) + "%");
}

}  // namespace ink

/*
 * Shows a level number in a short label and, where content provides them, in a longer localized
 * label and a progress bar. The last level is remembered so that a language change can rewrite the
 * text without a new call from outside.
 */
#include "game/ui/StoreLevelView.h"

#include "engine/content/Fields.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Label.h"
#include "game/ui/ProgressBar.h"

namespace ink {

INK_REGISTER(StoreLevelView);

void StoreLevelView::Describe(Fields& fields) {
    fields.Required("label", label)("longerLabel", longerLabel)("progress", progress)("lastLevel", lastLevel);
}

void StoreLevelView::OnStart() {
    Service<Localization>().LocaleChanged.Subscribe(this, &StoreLevelView::WriteLabels);
}

void StoreLevelView::UpdateValue(int level, float fill) {
    lastLevel = level;
    WriteLabels();
    if (progress) progress->UpdateValue(fill);
}

void StoreLevelView::WriteLabels() {
    // Both labels are built from lastLevel alone, which makes this usable as the locale handler.
    // Until the first update it holds 1 or the value set in content.
    label->SetText(std::to_string(lastLevel));
    if (longerLabel) longerLabel->SetText(Service<Localization>().Get("UI_LEVEL") + " " + std::to_string(lastLevel));
}

}  // namespace ink

/*
 * Writes a localized caption followed by a count and its total. The two numbers are remembered, so
 * the locale handler, subscribed in Show and dropped in Hide, can rebuild the text by itself.
 */
#include "game/ui/hotel/CleaningProgress.h"

#include <string>

#include "engine/content/Fields.h"
#include "engine/text/Localization.h"
#include "engine/ui/Label.h"
#include "game/core/LocalizationManager.h"

namespace ink {

INK_REGISTER(CleaningProgress);

void CleaningProgress::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("progressText", progressText);
}

void CleaningProgress::Show() {
    BaseUIScreen::Show();
    Localization& texts = Service<Localization>();
    // Unsubscribing first keeps a repeated Show from adding a second handler.
    texts.LocaleChanged.Unsubscribe(this);
    texts.LocaleChanged.Subscribe(this, &CleaningProgress::WriteProgress);
}

void CleaningProgress::Hide() {
    BaseUIScreen::Hide();
    Service<Localization>().LocaleChanged.Unsubscribe(this);
}

void CleaningProgress::UpdateProgress(int value, int max) {
    lastValue = value;
    lastMax = max;
    WriteProgress();
}

// The numbers are written as given, without a division or a check, so a total of 0 simply reads
// "0/0".
void CleaningProgress::WriteProgress() {
    progressText->SetText(LocalizationManager::GetLocalizedString("UI_CLEANING_PROGRESS") + " " +
                          std::to_string(lastValue) + "/" + std::to_string(lastMax));
}

}  // namespace ink

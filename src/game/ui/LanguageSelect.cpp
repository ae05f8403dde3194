/*
 * Steps through the list of locales and hands the chosen one to LocalizationManager. OnStart
 * launches FindSelected, which waits for the texts and then looks up the current locale's index.
 * Once that has set inited, the two arrow operations move the index through Select.
 */
#include "game/ui/LanguageSelect.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/scene/World.h"
#include "engine/tasks/Routine.h"
#include "engine/text/Localization.h"
#include "engine/ui/Label.h"
#include "game/core/LocalizationManager.h"

namespace ink {

INK_REGISTER(LanguageSelect);

void LanguageSelect::Describe(Fields& fields) {
    fields("LanguageName", LanguageName);
    fields.Operation("SetNextLocaleSelected", this, &LanguageSelect::SetNextLocaleSelected);
    fields.Operation("SetPrevLocaleSelected", this, &LanguageSelect::SetPrevLocaleSelected);
}

void LanguageSelect::OnStart() {
    if (LanguageName) LanguageName->SetKey("SETTINGS_LANGUAGE");
    StartRoutine(FindSelected());
}

Routine LanguageSelect::FindSelected() {
    Localization& texts = Service<Localization>();
    co_await texts.WhenReady();
    const auto& locales = texts.Locales();
    const auto found = std::find(locales.begin(), locales.end(), texts.Locale());
    // A current locale that is not in the list leaves inited false, so the arrows stay without
    // effect.
    if (found == locales.end()) co_return;
    selected = static_cast<int>(found - locales.begin());
    inited = true;
}

void LanguageSelect::SetNextLocaleSelected() {
    if (inited) Select(selected + 1);
}

void LanguageSelect::SetPrevLocaleSelected() {
    if (inited) Select(selected - 1);
}

void LanguageSelect::Select(int index) {
    const auto& locales = Service<Localization>().Locales();
    const int count = static_cast<int>(locales.size());
    if (count == 0) return;
    // The remainder of a negative index is negative, hence the added count: with 5 locales, -1
    // becomes 4, the last one, and 5 becomes 0.
    selected = ((index % count) + count) % count;
    LocalizationManager::SelectLocale(locales[static_cast<size_t>(selected)]);
}

}  // namespace ink

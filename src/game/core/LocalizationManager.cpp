/*
 * The static lookups go straight to the engine's Localization service, so they need no scene
 * object, and this class holds no table or language of its own. The scene object only adds an
 * operation through which content can change the language.
 */
#include "game/core/LocalizationManager.h"

#include "engine/content/Fields.h"
#include "engine/text/Localization.h"

namespace ink {

INK_REGISTER(LocalizationManager);

void LocalizationManager::Describe(Fields& fields) {
    fields.Operation("SelectLocale", this, &LocalizationManager::ChooseLocale);
}

std::string LocalizationManager::GetLocalizedString(std::string_view key) {
    return Service<Localization>().Get(key);
}

std::string LocalizationManager::GetLocalizedString(std::string_view key, const std::string& paramVal) {
    return Service<Localization>().FormatNamed(key, "X", paramVal);
}

// The number goes in as plain decimal digits with no grouping for the locale: 1500 fills {X} as
// "1500".
std::string LocalizationManager::GetLocalizedString(std::string_view key, int paramVal) {
    return GetLocalizedString(key, std::to_string(paramVal));
}

std::string LocalizationManager::GetLocalizedStringParams(std::string_view key,
                                                          const std::vector<std::string>& paramVal) {
    return Service<Localization>().Format(key, paramVal);
}

void LocalizationManager::SelectLocale(const std::string& code) {
    Service<Localization>().SelectLocale(code);
}

const std::string& LocalizationManager::CurrentLocale() {
    return Service<Localization>().Locale();
}

}  // namespace ink

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"

namespace ink {

/// Turns text keys into the player's language. The lookups are static and work from anywhere; the scene object lets
/// buttons switch the language, and every label that shows a key follows at once.
class LocalizationManager final : public Singleton<LocalizationManager> {
public:
    void Describe(Fields& fields) override;

    /// The one string table: the folder of content whose locales hold every text of the game.
    static constexpr const char* LocalizationTable = "texts";

    static std::string GetLocalizedString(std::string_view key);
    /// The text refers to the value as {X}.
    static std::string GetLocalizedString(std::string_view key, const std::string& paramVal);
    static std::string GetLocalizedString(std::string_view key, int paramVal);
    /// The text refers to the values as {0}, {1} and so on.
    static std::string GetLocalizedStringParams(std::string_view key, const std::vector<std::string>& paramVal);

    /// A two-letter code such as "de"; an unknown one changes nothing. The choice is kept for the next start.
    static void SelectLocale(const std::string& code);
    static const std::string& CurrentLocale();

private:
    /// For buttons, which call members.
    void ChooseLocale(const std::string& code) { SelectLocale(code); }
};

}  // namespace ink

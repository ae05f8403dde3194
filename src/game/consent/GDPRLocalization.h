#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ink {

/// The languages a device reports, named as the consent texts' header names them.
enum class SystemLanguage {
    English,
    Polish,
    French,
    German,
    Spanish,
    Italian,
    Portuguese,
    Japanese,
    Korean,
    Dutch,
    Russian,
    Turkish,
    Chinese,
    Unknown,
};

/// The header name of a language, such as "German".
std::string_view NameOf(SystemLanguage language);
/// The language of a device locale such as "de_DE"; Unknown for one that is not listed.
SystemLanguage SystemLanguageOf(std::string_view deviceLocale);
/// The language of the device the game runs on.
SystemLanguage DeviceLanguage();

/// One text of the consent panel in every language that has it.
struct LocalizedString {
    std::string StringKey;
    std::map<std::string, std::string, std::less<>> LocalizedValues;  // by language name, such as "English"
};

/// The consent panel's own texts. They come from a table of comma-separated values with a column per language,
/// named in the header row: the panel is a part of its own and does not lean on the game's language tables.
///
///     key,English,German
///     gdpr_accept_button,Accept,Akzeptieren
///
/// A cell in double quotes may hold commas; "{GAME_NAME}" is replaced by the game's name. The player's stored
/// language wins over the device's, and a text missing in the chosen language is given in English.
class GDPRLocalization {
public:
    explicit GDPRLocalization(bool enableDebugMessages) : _areDebugMessagesEnabled(enableDebugMessages) {}

    /// Reads the whole table and picks the language. Without a table every text is empty.
    void LoadLocalization(const std::optional<std::string>& localizationCsv, const std::string& gameName);
    /// The device's language, or the one the player chose in the game.
    void DetermineLanguage();
    /// The text in the current language, else in English; empty for a key the table lacks.
    std::string GetLocalizedString(std::string_view stringKey) const;

    SystemLanguage CurrentLanguage() const { return currentLanguage; }
    const std::vector<std::string>& AvailableLanguages() const { return _avaliableLocalizationLanguages; }
    const std::vector<LocalizedString>& Strings() const { return _localizedStrings; }

    static constexpr std::array<SystemLanguage, 9> availableLanguages{
        SystemLanguage::English,    SystemLanguage::Polish,   SystemLanguage::French,
        SystemLanguage::German,     SystemLanguage::Spanish,  SystemLanguage::Italian,
        SystemLanguage::Portuguese, SystemLanguage::Japanese, SystemLanguage::Korean};
    /// The two-letter code of each of availableLanguages, in the same order.
    static constexpr std::array<std::string_view, 9> locales{"en", "pl", "fr", "de", "es", "it", "pt", "ja", "ko"};

private:
    /// Cells by column, then by row. The header row sets the number of columns.
    using Grid = std::vector<std::vector<std::optional<std::string>>>;

    Grid LoadCSV(std::string_view text, const std::string& gameName) const;
    std::vector<std::string> SplitElements(std::string_view row, const std::string& gameName) const;
    static bool IsQuoteEnded(std::string_view gathered);
    static std::string GetCorrectedString(std::string cell, const std::string& gameName);
    void SetAvaliableLanguages(const Grid& grid);
    /// The column to read: the current language's, or English when the table has none.
    std::string GetAppropriateLanguage() const;

    SystemLanguage currentLanguage = SystemLanguage::English;
    std::vector<LocalizedString> _localizedStrings;
    std::vector<std::string> _avaliableLocalizationLanguages;
    bool _areDebugMessagesEnabled = false;
};

}  // namespace ink

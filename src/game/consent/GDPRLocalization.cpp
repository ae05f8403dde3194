/*
 * Parses the consent panel's text table and looks texts up in the language that applies. Loading
 * splits the text into rows, the rows into cells, and turns them into a grid held column by
 * column, from which the strings and the list of languages are built. The language is then picked
 * from the device and the stored preference, so a lookup before loading finds no text. Languages
 * are joined to columns by name alone, which means the names in the table below must match the
 * header cells letter for letter.
 */
#include "game/consent/GDPRLocalization.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"

namespace ink {

namespace {

constexpr std::string_view english = "English";
constexpr std::string_view gameNameToken = "{GAME_NAME}";
constexpr const char* storedLocaleKey = "selected-locale";

struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
    std::string_view name;
};

// Unknown has no entry, so NameOf falls through to "Unknown" and a locale with an unlisted code
// ends up there too. This list is longer than GDPRLocalization::availableLanguages: Dutch, for
// example, can come from the device but not from the stored locale.
constexpr std::array<LanguageCode, 13> languages{{
    {"en", SystemLanguage::English, "English"},
    {"pl", SystemLanguage::Polish, "Polish"},
    {"fr", SystemLanguage::French, "French"},
    {"de", SystemLanguage::German, "German"},
    {"es", SystemLanguage::Spanish, "Spanish"},
    {"it", SystemLanguage::Italian, "Italian"},
    {"pt", SystemLanguage::Portuguese, "Portuguese"},
    {"ja", SystemLanguage::Japanese, "Japanese"},
    {"ko", SystemLanguage::Korean, "Korean"},
    {"nl", SystemLanguage::Dutch, "Dutch"},
    {"ru", SystemLanguage::Russian, "Russian"},
    {"tr", SystemLanguage::Turkish, "Turkish"},
    {"zh", SystemLanguage::Chinese, "Chinese"},
}};

// The result is a view into the caller's text and must not outlive it. Text made up of blanks
// alone gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string ReplaceAll(std::string text, std::string_view token, std::string_view value) {
    // The search resumes behind the inserted value, so a value that itself contains the token is
    // not expanded again and the loop ends.
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
    return text;
}

}  // namespace

std::string_view NameOf(SystemLanguage language) {
    for (const LanguageCode& entry : languages) {
        if (entry.language == language) return entry.name;
    }
    return "Unknown";
}

SystemLanguage SystemLanguageOf(std::string_view deviceLocale) {
    // Taking two characters from position 0 is valid for shorter text as well: "de_DE" gives "de",
    // and an empty locale stays empty and matches no entry.
    const std::string_view code = deviceLocale.substr(0, 2);
    for (const LanguageCode& entry : languages) {
        if (entry.code == code) return entry.language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceLanguage() {
    return SystemLanguageOf(World::Current().Settings().deviceLocale);
}

void GDPRLocalization::LoadLocalization(const std::optional<std::string>& localizationCsv,
                                        const std::string& gameName) {
    // Both lists are emptied first, so loading again replaces the earlier table instead of adding
    // to it.
    _localizedStrings.clear();
    _avaliableLocalizationLanguages.clear();
    if (!localizationCsv) {
        if (_areDebugMessagesEnabled) Log::Error("GDPR: LOCALIZATION CSV IS MISSING!");
        DetermineLanguage();
        return;
    }
    const Grid grid = LoadCSV(*localizationCsv, gameName);
    const size_t rows = grid.empty() ? 0 : grid.front().size();
    // Row 0 is the header and column 0 holds the keys, so the texts start at 1 in both directions.
    for (size_t row = 1; row < rows; ++row) {
        LocalizedString text;
        text.StringKey = grid[0][row].value_or("");
        for (size_t column = 1; column < grid.size(); ++column) {
            // An absent cell makes no entry, while a cell left empty between two commas makes an
            // empty one; the lookup falls back to English for both. If two columns share a name,
            // emplace keeps the first.
            if (grid[column][row]) text.LocalizedValues.emplace(grid[column][0].value_or(""), *grid[column][row]);
        }
        _localizedStrings.push_back(std::move(text));
    }
    SetAvaliableLanguages(grid);
    DetermineLanguage();
    if (_areDebugMessagesEnabled) {
        Log::Warning("GDPR: LOCALIZATION CSV LOADED SUCCESFULLY! (AVALIABLE LANGUAGES: {})",
                     _avaliableLocalizationLanguages.size());
    }
}

void GDPRLocalization::DetermineLanguage() {
    // The device's language is set first and stays in force when nothing is stored or the stored
    // code is not in locales.
    currentLanguage = DeviceLanguage();
    const std::string stored = Service<Preferences>().GetString(storedLocaleKey);
    if (stored.empty()) {
        Log::Info("Not found stored locale");
        return;
    }
    Log::Info("Found stored locale {}", stored);
    const auto found = std::find(locales.begin(), locales.end(), stored);
    // The two arrays are parallel: "de" is found at index 3, and availableLanguages[3] is German.
    // A language added to one needs its partner at the same place in the other.
    if (found != locales.end()) currentLanguage = availableLanguages[size_t(found - locales.begin())];
}

std::string GDPRLocalization::GetLocalizedString(std::string_view stringKey) const {
    // If a key occurs twice in the table, the first row wins.
    const auto text = std::find_if(_localizedStrings.begin(), _localizedStrings.end(),
                                   [&](const LocalizedString& each) { return each.StringKey == stringKey; });
    if (text == _localizedStrings.end()) {
        if (_areDebugMessagesEnabled) Log::Warning("GDPR: KEY '{}' DOES NOT EXIST!", stringKey);
        return {};
    }
    const auto inLanguage = text->LocalizedValues.find(GetAppropriateLanguage());
    if (inLanguage != text->LocalizedValues.end() && !inLanguage->second.empty()) return inLanguage->second;
    if (_areDebugMessagesEnabled) {
        Log::Warning("GDPR: THERE IS NO '{}' LOCALIZATION FOR '{}' KEY. USING ENGLISH INSTEAD.",
                     NameOf(DeviceLanguage()), stringKey);
    }
    const auto inEnglish = text->LocalizedValues.find(english);
    return inEnglish != text->LocalizedValues.end() ? inEnglish->second : std::string();
}

GDPRLocalization::Grid GDPRLocalization::LoadCSV(std::string_view text, const std::string& gameName) const {
    std::vector<std::vector<std::string>> rows;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Trimming also removes the carriage return of Windows line ends. Blank lines are dropped,
        // so the first line with content is the header. A line break ends the row even inside
        // quotes.
        const std::string_view row = Trim(text.substr(start, end - start));
        if (!row.empty()) rows.push_back(SplitElements(row, gameName));
        start = end + 1;
    }
    if (rows.empty()) return {};
    const size_t columns = rows.front().size();
    // The grid starts with every cell absent and is sized by the header. Cells beyond the header's
    // width are left out by the std::min below.
    Grid grid(columns, std::vector<std::optional<std::string>>(rows.size()));
    for (size_t row = 0; row < rows.size(); ++row) {
        // A row never has more cells than the header; one with fewer leaves the rest absent.
        for (size_t column = 0; column < std::min(columns, rows[row].size()); ++column) {
            grid[column][row] = std::move(rows[row][column]);
        }
    }
    return grid;
}

std::vector<std::string> GDPRLocalization::SplitElements(std::string_view row, const std::string& gameName) const {
    std::vector<std::string> cells;
    std::string cell;
    for (const char c : row) {
        // A comma splits only outside quotes. In k,"a,b",c the second comma comes after "a, which
        // has one quote, and is kept; the third comes after "a,b", which has two, and ends the
        // cell.
        if (c == ',' && IsQuoteEnded(cell)) {
            cells.push_back(GetCorrectedString(std::move(cell), gameName));
            cell.clear();
        } else {
            cell += c;
        }
    }
    // The last cell has no comma behind it and is added here. An empty one is not, so "a,b," gives
    // two cells.
    if (!cell.empty()) cells.push_back(GetCorrectedString(std::move(cell), gameName));
    return cells;
}

bool GDPRLocalization::IsQuoteEnded(std::string_view gathered) {
    return std::count(gathered.begin(), gathered.end(), '"') % 2 == 0;
}

std::string GDPRLocalization::GetCorrectedString(std::string cell, const std::string& gameName) {
    // The size check keeps a lone quote from making size() - 2 wrap around; such a cell becomes
    // empty.
    if (!cell.empty() && cell.front() == '"') cell = cell.size() >= 2 ? cell.substr(1, cell.size() - 2) : "";
    if (cell.empty()) return cell;
    // The name goes in after the row has been split, so commas or quotes in it cannot disturb the
    // cells. Trimming comes last and also takes blanks that the name brings to either end.
    return std::string(Trim(ReplaceAll(std::move(cell), gameNameToken, gameName)));
}

void GDPRLocalization::SetAvaliableLanguages(const Grid& grid) {
    for (size_t column = 1; column < grid.size(); ++column) {
        // front() is valid because LoadCSV returns either no columns at all or columns with at
        // least the header row.
        const std::optional<std::string>& name = grid[column].front();
        if (name && !name->empty()) _avaliableLocalizationLanguages.push_back(*name);
    }
}

std::string GDPRLocalization::GetAppropriateLanguage() const {
    const std::string_view name = NameOf(currentLanguage);
    const bool inTable = std::find(_avaliableLocalizationLanguages.begin(), _avaliableLocalizationLanguages.end(),
                                   name) != _avaliableLocalizationLanguages.end();
    return std::string(inTable ? name : english);
}

}  // namespace ink

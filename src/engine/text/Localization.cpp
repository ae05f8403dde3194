/*
 * Loads the texts of all locales into one table per locale and looks them up by key. The
 * constructor reads the JSON files, then the CSV files, both through Add, which refuses
 * contradictions, and only then lists the locales and picks the current one. Lookups go through
 * Find, which tries the current locale and then English; Get, Format and FormatNamed build on it.
 * Tables do not change after construction, and SelectLocale only switches which is searched first.
 */
#include "engine/text/Localization.h"

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/storage/Preferences.h"
#include "engine/tasks/Routine.h"

namespace ink {

namespace {

constexpr std::string_view english = "en";
constexpr const char* preferenceKey = "selected-locale";

/// Replaces every "{name}" by the value.
std::string Substitute(std::string text, std::string_view name, std::string_view value) {
    const std::string marker = "{" + std::string(name) + "}";
    // The search goes on behind the inserted value, so a value that itself contains the marker is
    // not filled again and cannot loop for ever.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
        text.replace(at, marker.size(), value);
    }
    return text;
}

/// The rows of comma-separated text. A field in double quotes may hold commas, line breaks and doubled quotes.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text, const std::string& file) {
    // There is one open row from the start, so `rows.back()` is valid throughout.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false, wasQuoted = false;
    int line = 1;
    const auto endField = [&] {
        rows.back().push_back(std::move(field));
        // A moved-from string has no guaranteed content, so it is cleared before the next field.
        field.clear();
        wasQuoted = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (quoted) {
            // Inside quotes a doubled quote stands for one: "say ""hi""" gives say "hi". This test
            // must come before the one for a closing quote.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n' || c == '\r') {
            // The line feed that follows ends the row, so a Windows line break does not count
            // twice. A lone carriage return ends a row by itself.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            endField();
            rows.emplace_back();
        } else {
            field += c;
        }
    }
    // The line is the one where the text ran out, not where the quote was opened.
    if (quoted) throw ContentError(fmt::format("{}:{}: a quoted field is not closed", file, line));
    // Closes a last row without a line break. After a final line break both are empty, and nothing
    // is added.
    if (!field.empty() || !rows.back().empty()) endField();
    // A blank line has been read as a row with one empty field. Dropping it lets the callers use
    // the first cell as the key.
    std::erase_if(
        rows, [](const std::vector<std::string>& row) { return row.empty() || (row.size() == 1 && row[0].empty()); });
    return rows;
}

}  // namespace

void Localization::Add(const std::string& code, const std::string& key, const std::string& text,
                       const std::string& where) {
    Table& table = tables[code];
    // emplace leaves an existing entry alone, so the same text given twice passes and only a
    // different one is an error.
    const auto [found, added] = table.emplace(key, text);
    if (!added && found->second != text) {
        throw ContentError(where + ": another file gives '" + key + "' another text in '" + code + "'");
    }
}

void Localization::AddCsv(const std::string& file) {
    const auto rows = ParseCsv(Service<Content>().ReadFile(file), file);
    if (rows.empty()) return;
    const std::vector<std::string>& header = rows.front();
    if (header.empty() || header[0] != "key") throw ContentError(file + ":1: the first column must be \"key\"");
    for (size_t row = 1; row < rows.size(); ++row) {
        const std::vector<std::string>& cells = rows[row];
        // A longer row has cells without a locale. A shorter one is accepted, and the locales it
        // leaves out get no text.
        if (cells.size() > header.size()) {
            throw ContentError(fmt::format("{}: the row of '{}' has more columns than the header", file, cells[0]));
        }
        for (size_t column = 1; column < cells.size(); ++column) {
            // An empty cell is not stored as an empty text, so that Find can fall back to English
            // for it.
            if (!cells[column].empty()) Add(header[column], cells[0], cells[column], file + ": " + cells[0]);
        }
    }
}

Localization::Localization() {
    Content& content = Service<Content>();
    for (const std::string& path : content.List("texts", ".json")) {
        // texts/<locale>/<file>
        const size_t start = path.find('/') + 1;
        // For "texts/de/menu" start is 6 and end is 8, which gives "de". Without any slash, npos +
        // 1 wraps round to 0, which the next test catches.
        const size_t end = path.find('/', start);
        if (start == 0 || end == std::string::npos) {
            throw ContentError(path + ".json: a text file belongs in the folder of its locale, texts/<locale>/");
        }
        const std::string code = path.substr(start, end - start);
        // Creates the table even when the file has no members, so that the locale is still listed
        // and selectable.
        tables[code];
        for (const ContentValue& member : content.ReadJson(path).Members()) {
            try {
                Add(code, member.Key(), member.AsString(), path + ".json");
            } catch (const ContentError&) {
                member.Fail("another file gives this key another text");
            }
        }
    }
    for (const std::string& path : content.List("texts", ".csv")) AddCsv(path + ".csv");
    // English goes first by hand; the others follow in the map's order, sorted by code.
    if (tables.contains(std::string(english))) locales.emplace_back(english);
    for (const auto& [code, table] : tables) {
        if (code != english) locales.push_back(code);
    }
    const std::string stored = Service<Preferences>().GetString(preferenceKey);
    // Only the language part counts here: "de_AT" looks for the table "de".
    const std::string device = World::Current().Settings().deviceLocale.substr(0, 2);
    for (const std::string& wanted : {stored, device, std::string(english)}) {
        if (tables.contains(wanted)) {
            locale = wanted;
            break;
        }
    }
    // With none of the three present, the first listed locale serves. With no texts at all the
    // locale stays empty.
    if (locale.empty() && !locales.empty()) locale = locales.front();
}

void Localization::SelectLocale(const std::string& code) {
    if (!tables.contains(code)) {
        Log::Warning("There are no texts in the language '{}'", code);
        return;
    }
    // Stored before the comparison, so choosing the language already in use still records it, for
    // example when it came from the device.
    Service<Preferences>().SetString(preferenceKey, code);
    if (code == locale) return;
    locale = code;
    // Raised after the switch, so that listeners who fetch their texts again get the new language.
    LocaleChanged.Raise();
}

Wait Localization::WhenReady() const {
    return Until([] { return true; });
}

const std::string* Localization::Find(std::string_view key) const {
    // The null pointer stands for English. The result points into a table and is null when both
    // lack the key.
    for (const std::string* code : {&locale, static_cast<const std::string*>(nullptr)}) {
        const auto table = tables.find(code ? *code : std::string(english));
        if (table == tables.end()) continue;
        if (const auto found = table->second.find(key); found != table->second.end()) return &found->second;
    }
    return nullptr;
}

bool Localization::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string Localization::Get(std::string_view key) const {
    if (const std::string* text = Find(key)) return *text;
    Log::Error("No text has the key '{}'", key);
    return std::string(key);
}

std::string Localization::Format(std::string_view key, std::span<const std::string> arguments) const {
    std::string text = Get(key);
    // A placeholder without an argument stays as written, and a surplus argument changes nothing.
    for (size_t i = 0; i < arguments.size(); ++i) text = Substitute(std::move(text), std::to_string(i), arguments[i]);
    return text;
}

std::string Localization::FormatNamed(std::string_view key, std::string_view name, std::string_view value) const {
    return Substitute(Get(key), name, value);
}

std::string Localization::FormatNamed(std::string_view key, std::span<const NamedArgument> arguments) const {
    std::string text = Get(key);
    for (const auto& [name, value] : arguments) text = Substitute(std::move(text), name, value);
    return text;
}

std::string TextKey::Text() const {
    // The empty key is handled here because Get would log it as an error.
    return key.empty() ? std::string() : Service<Localization>().Get(key);
}

void ReadField(const FieldSource& source, TextKey& field) {
    field.key = source.value.AsString();
    // Needs the Localization service to exist already. Has also accepts a key that only English
    // has, and it logs nothing.
    if (!field.key.empty() && !Service<Localization>().Has(field.key)) {
        source.value.Fail("no text has the key '" + field.key + "'");
    }
}

}  // namespace ink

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
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
        text.replace(at, marker.size(), value);
    }
    return text;
}

}  // namespace

Localization::Localization() {
    Content& content = Service<Content>();
    for (const std::string& path : content.List("texts", ".json")) {
        // texts/<locale>/<file>
        const size_t start = path.find('/') + 1;
        const size_t end = path.find('/', start);
        if (start == 0 || end == std::string::npos) {
            throw ContentError(path + ".json: a text file belongs in the folder of its locale, texts/<locale>/");
        }
        const std::string code = path.substr(start, end - start);
        Table& table = tables[code];
        for (const ContentValue& member : content.ReadJson(path).Members()) {
            const std::string& text = member.AsString();
            const auto [found, added] = table.emplace(member.Key(), text);
            if (!added && found->second != text) member.Fail("another file gives this key another text");
        }
    }
    if (tables.contains(std::string(english))) locales.emplace_back(english);
    for (const auto& [code, table] : tables) {
        if (code != english) locales.push_back(code);
    }
    const std::string stored = Service<Preferences>().GetString(preferenceKey);
    const std::string device = World::Current().Settings().deviceLocale.substr(0, 2);
    for (const std::string& wanted : {stored, device, std::string(english)}) {
        if (tables.contains(wanted)) {
            locale = wanted;
            break;
        }
    }
    if (locale.empty() && !locales.empty()) locale = locales.front();
}

void Localization::SelectLocale(const std::string& code) {
    if (!tables.contains(code)) {
        Log::Warning("There are no texts in the language '{}'", code);
        return;
    }
    Service<Preferences>().SetString(preferenceKey, code);
    if (code == locale) return;
    locale = code;
    LocaleChanged.Raise();
}

Wait Localization::WhenReady() const {
    return Until([] { return true; });
}

const std::string* Localization::Find(std::string_view key) const {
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
    return key.empty() ? std::string() : Service<Localization>().Get(key);
}

void ReadField(const FieldSource& source, TextKey& field) {
    field.key = source.value.AsString();
    if (!field.key.empty() && !Service<Localization>().Has(field.key)) {
        source.value.Fail("no text has the key '" + field.key + "'");
    }
}

}  // namespace ink

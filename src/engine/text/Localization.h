#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Event.h"

namespace ink {

struct FieldSource;
struct Wait;

/// The player's language and its texts: `Service<Localization>()`. It is ready as soon as it exists.
///
/// Each folder in content/texts is a locale, and its files, {"KEY": "text"}, merge into one table. A CSV file in
/// content/texts has a "key" column and one column per locale, named by its code. The first locale is the stored
/// one, else the device's language, else English.
///
///     Service<Localization>().FormatNamed("HINT_RESTOCK", "X", product);   // "Restock {X}"
///     Service<Localization>().Format("DAY_OF", {"3", "7"});                 // "Day {0} of {1}"
class Localization {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    /// Throws ContentError when two files give one key different texts.
    Localization();

    /// Two-letter codes, English first.
    const std::vector<std::string>& Locales() const { return locales; }
    const std::string& Locale() const { return locale; }
    /// Stores the choice in the preference "selected-locale" and raises LocaleChanged. Ignores an unknown code.
    void SelectLocale(const std::string& code);
    Event<> LocaleChanged;
    /// For code that waits for the texts as it starts; they are loaded already, so it goes on at once.
    Wait WhenReady() const;

    bool Has(std::string_view key) const;
    /// Falls back to English. A key that no table has is logged as an error and stands for itself.
    std::string Get(std::string_view key) const;
    /// Fills {0}, {1} and so on.
    std::string Format(std::string_view key, std::span<const std::string> arguments) const;
    std::string Format(std::string_view key, std::initializer_list<std::string> arguments) const {
        return Format(key, std::span{arguments.begin(), arguments.size()});
    }
    /// Fills {name}.
    std::string FormatNamed(std::string_view key, std::string_view name, std::string_view value) const;
    using NamedArgument = std::pair<std::string_view, std::string>;
    std::string FormatNamed(std::string_view key, std::span<const NamedArgument> arguments) const;
    std::string FormatNamed(std::string_view key, std::initializer_list<NamedArgument> arguments) const {
        return FormatNamed(key, std::span{arguments.begin(), arguments.size()});
    }

    const Table& TableOf(const std::string& code) const { return tables.at(code); }

private:
    const std::string* Find(std::string_view key) const;
    /// Throws ContentError when the key has another text already.
    void Add(const std::string& code, const std::string& key, const std::string& text, const std::string& where);
    void AddCsv(const std::string& file);

    std::map<std::string, Table> tables;
    std::vector<std::string> locales;
    std::string locale;
};

/// A field that names a text. Content that names a missing text is rejected; "" means none.
struct TextKey {
    std::string key;

    /// In the current language; empty for an empty key.
    std::string Text() const;
    operator std::string_view() const { return key; }
    friend bool operator==(const TextKey&, const TextKey&) = default;
};

void ReadField(const FieldSource& source, TextKey& field);

}  // namespace ink

#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/storage/WriteFailures.h"

namespace ink {

/// Small integer and string values by key, kept in "preferences.json" in the data folder: `Service<Preferences>()`.
/// Every change is written at once. A damaged file is set aside and reads as empty.
class Preferences {
public:
    Preferences();

    bool HasKey(const std::string& key) const { return values.contains(key); }
    /// The fallback stands in for a value that is missing or of the other kind.
    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;

    // These tell whether the file now holds the change. The value is kept for this run either way.
    bool SetInt(const std::string& key, int value) { return Set(key, value); }
    bool SetString(const std::string& key, std::string value) { return Set(key, std::move(value)); }
    bool DeleteKey(const std::string& key);

private:
    using Value = std::variant<int, std::string>;

    bool Set(const std::string& key, Value value);
    bool Write();

    std::map<std::string, Value> values;
    bool unwritten = false;
    WriteFailures writeFailures;
};

}  // namespace ink

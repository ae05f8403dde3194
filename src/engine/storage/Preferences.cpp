/*
 * Loads a JSON object into a map at construction and rewrites the whole file from that map when a
 * change needs storing. Lookups read only the map. A failed write leaves `unwritten` set; the next
 * set or delete then writes even if it changes nothing, which also carries the earlier change to
 * the disk.
 */
#include "engine/storage/Preferences.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/Files.h"
#include "engine/storage/JsonText.h"

namespace ink {

namespace {

// Needs a current World, whose settings name the data folder.
std::filesystem::path PreferencesFile() {
    return World::Current().Settings().dataDir / "preferences.json";
}

}  // namespace

Preferences::Preferences() {
    const std::filesystem::path file = PreferencesFile();
    const auto bytes = ReadWholeFile(file);
    // A file that is missing or cannot be read starts the map empty and is not set aside.
    if (!bytes) return;
    nlohmann::json parsed;  // null, so damaged, unless the text is JSON
    try {
        parsed = ParseJsonText(*bytes);
    } catch (const JsonTextError&) {
    }
    bool damaged = !parsed.is_object();
    if (!damaged) {
        for (const auto& [key, value] : parsed.items()) {
            if (value.is_number_integer()) {
                values[key] = value.get<int>();
            } else if (value.is_string()) {
                values[key] = value.get<std::string>();
            } else {
                // The loop goes on after a value of another kind, so {"a": 1, "b": true} is
                // damaged but still yields a = 1.
                damaged = true;
            }
        }
    }
    if (!damaged) return;
    // Kept for whoever wants to look into it; the game goes on with what could be read.
    std::filesystem::path aside = file;
    aside += ".damaged";
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    Log::Warning("{} is damaged and was set aside as {}", file.string(), aside.filename().string());
    // Puts the readable values back under the usual name; with none, the next write creates the
    // file.
    if (!values.empty()) Write();
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    const auto found = values.find(key);
    if (found == values.end()) return fallback;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    const auto found = values.find(key);
    if (found == values.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : fallback;
}

bool Preferences::DeleteKey(const std::string& key) {
    // The erase comes first, so a key that was present leads to a write, and an absent one only
    // when an earlier write failed.
    if (values.erase(key) == 0 && !unwritten) return true;
    return Write();
}

bool Preferences::Set(const std::string& key, Value value) {
    const auto found = values.find(key);
    if (found != values.end() && found->second == value && !unwritten) return true;
    values[key] = std::move(value);
    return Write();
}

bool Preferences::Write() {
    nlohmann::ordered_json text = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        // The variant's kind decides the JSON kind, so an int is stored as a number and a string
        // as a string.
        std::visit([&, &name = key](const auto& held) { text[name] = held; }, value);
    }
    const std::filesystem::path file = PreferencesFile();
    const std::error_code error = WriteFileAtomically(file, text.dump(2));
    // Note must hear of successes too: fail, fail, success, fail warns at the first and the last.
    if (writeFailures.Note(error) == WriteFailures::began)
        Log::Warning("Cannot write {}: {}", file.string(), error.message());
    unwritten = static_cast<bool>(error);
    return !unwritten;
}

}  // namespace ink

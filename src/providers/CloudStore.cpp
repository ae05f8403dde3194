/*
 * Writes go to `values`, where they can be read at once, and to `unsent`, where they wait for the
 * next exchange. Synchronize does the whole exchange before it returns: Exchange sends the changes
 * through Send, reads the folder back and replaces `values`, and a change that failed stays in
 * `unsent` for the next try. Only the result waits, until Report raises it. FileName and KeyOf
 * undo each other, which is how a listing of the folder yields the keys.
 */
#include "providers/CloudStore.h"

#include <cctype>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/storage/Files.h"

namespace ink {

namespace {

/// A key as a file name that cannot leave the folder: letters, digits, '_' and '-' stand for themselves, every other
/// byte is %XX. So no name holds a dot, and the writer's temporary files ("name.new") are never taken for keys.
std::string FileName(const std::string& key) {
    // "save.1" becomes "save%2E1". The bytes are taken as unsigned because isalnum is undefined
    // for negative values.
    std::string name;
    for (const unsigned char c : key) {
        if (std::isalnum(c) || c == '_' || c == '-') {
            name += static_cast<char>(c);
        } else {
            name += fmt::format("%{:02X}", c);
        }
    }
    return name.empty() ? "%" : name;  // "%" alone is no encoding of anything else
}

// Turns "save%2E1" back into "save.1". A name with a bare dot gives nothing, and Exchange passes
// over that file.
std::optional<std::string> KeyOf(const std::string& name) {
    if (name == "%") return std::string{};
    std::string key;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = name[i];
        if (std::isalnum(c) || c == '_' || c == '-') {
            // The length check makes sure that both digits are there: in "a%4" the '%' is at 1, 3
            // < 3 fails, and the name is refused.
            key += static_cast<char>(c);
        } else if (c == '%' && i + 2 < name.size() && std::isxdigit(name[i + 1]) && std::isxdigit(name[i + 2])) {
            key += static_cast<char>(std::stoi(name.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return key;
}

}  // namespace

std::string CloudStore::GetString(const std::string& key) const {
    const auto found = values.find(key);
    return found == values.end() ? std::string{} : found->second;
}

void CloudStore::SetString(const std::string& key, std::string value) {
    // The copy has to come before the move. A later change to the same key replaces the one
    // waiting, so only the last is sent.
    values[key] = value;
    unsent[key] = std::move(value);
}

void CloudStore::RemoveKey(const std::string& key) {
    values.erase(key);
    // The removal must wait here too; erased from `values` alone, the key would come back from its
    // file with the next exchange.
    unsent[key] = std::nullopt;
}

void CloudStore::Synchronize() {
    StartTask(*this, Report(Exchange()));
}

bool CloudStore::Exchange() {
    if (!IsAvailable()) return false;
    bool success = true;
    for (auto change = unsent.begin(); change != unsent.end();) {
        if (Send(change->first, change->second)) {
            // erase returns the next entry, which is why the loop's header does not advance.
            change = unsent.erase(change);
        } else {
            success = false;
            ++change;
        }
    }

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::map<std::string, std::string> fetched;
    for (std::filesystem::directory_iterator file(folder, error), end; !error && file != end; file.increment(error)) {
        const auto key = KeyOf(file->path().filename().string());
        if (!key || !file->is_regular_file()) continue;
        const auto text = ReadWholeFile(file->path());
        if (!text) {
            success = false;
            continue;
        }
        fetched[*key] = *text;
    }
    // Returning here leaves `values` as it was; a listing cut short would otherwise drop the keys
    // it had not reached.
    if (error) {
        Log::Warning("Cannot read the cloud folder {}: {}", folder.string(), error.message());
        return false;
    }
    // What is still waiting to go keeps its local value.
    for (const auto& [key, change] : unsent) {
        // With "2" waiting for a key whose file still says "1", memory keeps "2". For a waiting
        // removal the erase alone counts, so the old file does not revive the key.
        fetched.erase(key);
        if (change) fetched[key] = *change;
    }
    // A key that is neither in the folder nor waiting vanishes from memory here, so removals on
    // the far side arrive too.
    values = std::move(fetched);
    return success;
}

bool CloudStore::Send(const std::string& key, const std::optional<std::string>& value) const {
    const std::filesystem::path file = folder / FileName(key);
    std::error_code error;
    if (value) {
        error = WriteFileAtomically(file, *value);
    } else {
        // Removing a file that does not exist sets no error, so removing an unknown key succeeds.
        std::filesystem::remove(file, error);
    }
    if (error) Log::Warning("Cannot store \"{}\" in the cloud folder: {}", key, error.message());
    return !error;
}

Routine CloudStore::Report(bool success) {
    co_await NextFrame();
    OnSynchronizeComplete.Raise(success);
}

}  // namespace ink

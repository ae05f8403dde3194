#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/tasks/Routine.h"

namespace ink {

/// Stands in for a cloud key-value store: `Service<CloudStore>()`. The far side is a folder with one file for each
/// key. The game reads and writes a copy in memory, which Synchronize exchanges with the folder.
class CloudStore : public Trackable {
public:
    /// Without a folder the store is never available.
    explicit CloudStore(std::filesystem::path remoteFolder = {}) : folder(std::move(remoteFolder)) {}

    bool IsAvailable() const { return !folder.empty(); }

    /// Empty for an unknown key.
    std::string GetString(const std::string& key) const;
    void SetString(const std::string& key, std::string value);
    void RemoveKey(const std::string& key);

    /// Sends the changes and fetches the other keys at once. The result follows in a later frame.
    void Synchronize();
    Event<bool> OnSynchronizeComplete;

private:
    bool Exchange();
    bool Send(const std::string& key, const std::optional<std::string>& value) const;
    Routine Report(bool success);

    std::filesystem::path folder;
    std::map<std::string, std::string> values;
    std::map<std::string, std::optional<std::string>> unsent;  // nothing stands for a removal
};

}  // namespace ink

#pragma once

#include <string>

namespace orvex::Config {

/// The last configuration text that read as JSON, kept in the preferences.
class ConfigurationBackup {
public:
    static void SubmitConfig(const std::string& json);
    /// Empty when there is none.
    static std::string GetLastSavedConfig();
};

}  // namespace orvex::Config

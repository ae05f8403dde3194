#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ink {

/// Turns text keys into the player's language.
class LocalizationManager {
public:
    static std::string GetLocalizedString(std::string_view key);
    /// The text refers to the value as {X}.
    static std::string GetLocalizedString(std::string_view key, const std::string& paramVal);
    static std::string GetLocalizedString(std::string_view key, int paramVal);
    /// The text refers to the values as {0}, {1} and so on.
    static std::string GetLocalizedStringParams(std::string_view key, const std::vector<std::string>& paramVal);
};

}  // namespace ink

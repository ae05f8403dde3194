#pragma once

#include <string_view>

namespace orvex::Utils {

/// The library's log lines, each behind the prefix of OrvexSettings. Both switches are on in a new world.
class Logger {
public:
    static void Info(std::string_view message);
    static void Error(std::string_view message);

    static bool EnableInfos();
    static void SetEnableInfos(bool value);
    static bool EnableErrors();
    static void SetEnableErrors(bool value);
};

}  // namespace orvex::Utils

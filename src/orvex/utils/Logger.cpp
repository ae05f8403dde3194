/*
 * Puts the prefix before each message and passes it to the engine's log, if its switch is on. Both
 * switches live in one LoggerState fetched through ink::Service, and Info and Error ask for theirs
 * on each call, so a setter takes effect with the next message.
 */
#include "orvex/utils/Logger.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "orvex/OrvexSettings.h"

namespace orvex::Utils {
namespace {

struct LoggerState {
    bool infos = true;
    bool errors = true;
};

}  // namespace

void Logger::Info(std::string_view message) {
    if (EnableInfos()) ink::Log::Info("{} {}", OrvexSettings::LoggerPrefix, message);
}

void Logger::Error(std::string_view message) {
    if (EnableErrors()) ink::Log::Error("{} {}", OrvexSettings::LoggerPrefix, message);
}

bool Logger::EnableInfos() {
    return ink::Service<LoggerState>().infos;
}
void Logger::SetEnableInfos(bool value) {
    ink::Service<LoggerState>().infos = value;
}
bool Logger::EnableErrors() {
    return ink::Service<LoggerState>().errors;
}
void Logger::SetEnableErrors(bool value) {
    ink::Service<LoggerState>().errors = value;
}

}  // namespace orvex::Utils

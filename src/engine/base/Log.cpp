#include "engine/base/Log.h"

#include <mutex>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/content/Registry.h"
#include "engine/scene/Component.h"

namespace ink {

namespace {

/// A log file stops at this size; one older file is kept beside it.
constexpr size_t maxFileBytes = 2 << 20;

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Fault:
            return spdlog::level::critical;
    }
    return spdlog::level::critical;
}

struct Sinks {
    Sinks() : console(std::make_shared<spdlog::sinks::stderr_color_sink_mt>()), logger("ink", console) {
        console->set_level(spdlog::level::warn);
        logger.set_level(spdlog::level::trace);
        logger.flush_on(spdlog::level::warn);  // what matters is on the disk before a crash
        logger.set_pattern("[%H:%M:%S.%e] %^%l%$: %v");
    }

    std::recursive_mutex lock;  // handlers of Written may write lines too
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
    spdlog::logger logger;
};

Sinks& TheSinks() {
    static auto* sinks = new Sinks;  // lives on after main, for the last lines of static destructors
    return *sinks;
}

/// Who caused a fault, as a reader of the log would look for it.
std::string Describe(const Trackable& culprit) {
    if (const auto* component = dynamic_cast<const Component*>(&culprit)) {
        return TypeName(typeid(culprit)) + " on " + component->object().Path();
    }
    if (const auto* object = dynamic_cast<const SceneObject*>(&culprit)) return object->Path();
    if (const auto* transform = dynamic_cast<const Transform*>(&culprit)) return transform->object().Path();
    return TypeName(typeid(culprit));
}

}  // namespace

namespace Log {

void SetConsoleLevel(LogLevel level) {
    TheSinks().console->set_level(ToSpdlog(level));
}

void OpenFile(const std::filesystem::path& file) {
    Sinks& sinks = TheSinks();
    std::lock_guard guard(sinks.lock);
    try {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), maxFileBytes, 1);
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %l: %v");
        sinks.logger.sinks().push_back(std::move(sink));
    } catch (const spdlog::spdlog_ex& error) {
        sinks.logger.warn("Cannot write the log file {}: {}", file.string(), error.what());
    }
}

void Write(LogLevel level, std::string_view line) {
    Sinks& sinks = TheSinks();
    std::lock_guard guard(sinks.lock);
    sinks.logger.log(ToSpdlog(level), line);
    Written.Raise(level, line);
}

}  // namespace Log

void ReportFault(const Trackable* culprit, const std::exception& exception) {
    if (culprit) {
        Log::Write(LogLevel::Fault, fmt::format("{}: {}", Describe(*culprit), exception.what()));
    } else {
        Log::Write(LogLevel::Fault, exception.what());
    }
}

}  // namespace ink

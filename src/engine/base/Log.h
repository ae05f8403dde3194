#pragma once

#include <exception>
#include <filesystem>
#include <string_view>

#include <fmt/format.h>

#include "engine/base/Event.h"

namespace ink {

/// A fault is a bug in the program, caught before it could end the game. Any fault fails the running test.
enum class LogLevel { Info, Warning, Error, Fault };

namespace Log {

/// Lines below this level stay off the console. Warning at first.
void SetConsoleLevel(LogLevel level);
/// Also writes every line to a file of bounded size. A file that cannot be written is done without.
void OpenFile(const std::filesystem::path& file);
void Write(LogLevel level, std::string_view line);

/// Raised for every line.
inline Event<LogLevel, std::string_view> Written;

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace Log

/// Logs an exception as a fault of `culprit`, which may be null.
void ReportFault(const Trackable* culprit, const std::exception& exception);

/// Runs a callback from the engine into game code. One that throws is abandoned and reported; the frame goes on, so
/// a bug in one object does not cost the player the day.
template <class Callback>
void Guarded(const Trackable* culprit, Callback&& callback) {
    const Lifetime life = culprit ? culprit->GetLifetime() : Lifetime{};
    try {
        callback();
    } catch (const std::exception& exception) {
        ReportFault(life.IsAlive() ? culprit : nullptr, exception);
    }
}

}  // namespace ink

/*
 * Converts between a day-and-seconds pair and a plain duration, and formats the pair for display.
 * A day counts here as the full 86400 seconds, nights included, unlike the clock's own counting of
 * daytime.
 */
#include "game/core/GameTimeSpan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/storage/StoredValue.h"
#include "game/core/LocalizationManager.h"

namespace ink {

namespace {
constexpr char timeSpanFormat[] = "UI_GAME_TIME_SPAN_FMT";
}

GameTimeSpan::Duration GameTimeSpan::AsTimeSpan() const {
    return Duration{static_cast<double>(Day) * DAY_CYCLE_IN_SECONDS + static_cast<double>(DayTime)};
}

std::string GameTimeSpan::TimeString() {
    return LocalizationManager::GetLocalizedString(timeSpanFormat);
}

std::string GameTimeSpan::ToLocalizedString() const {
    // Whole minutes; a span below zero or beyond any count reads as none.
    const double seconds = AsTimeSpan().count();
    // The cap keeps the cast within range. Day 1 with 5400 seconds is 91800 seconds or 1530
    // minutes, shown as 1 day, 1 hour and 30 minutes.
    const auto minutes =
        std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::min(seconds, 1e15) / 60) : 0;
    const long long days = minutes / (24 * 60);
    const long long hours = minutes / 60 % 24;
    return LocalizationManager::GetLocalizedStringParams(
        timeSpanFormat, {std::to_string(days), std::to_string(hours), std::to_string(minutes % 60)});
}

void GameTimeSpan::Store(StoredValue& stored) {
    stored("Day", Day)("DayTime", DayTime);
}

GameTimeSpan ToGameTimeSpan(GameTimeSpan::Duration duration) {
    const double seconds = duration.count();
    if (!std::isfinite(seconds)) return GameTimeSpan::Zero;
    constexpr double mostDays = std::numeric_limits<int>::max();
    // Truncation gives both parts the same sign: -90000 seconds become day -1 and -3600 seconds.
    // The clamp keeps the cast to int valid.
    const double days = std::clamp(std::trunc(seconds / DAY_CYCLE_IN_SECONDS), -mostDays, mostDays);
    return {static_cast<int>(days), static_cast<float>(seconds - days * DAY_CYCLE_IN_SECONDS)};
}

}  // namespace ink

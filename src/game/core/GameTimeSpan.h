#pragma once

#include <chrono>
#include <compare>
#include <string>

namespace ink {

class StoredValue;

inline constexpr int DAY_CYCLE_IN_SECONDS = 86400;

/// A moment or a duration on the game's clock.
struct GameTimeSpan {
    using Duration = std::chrono::duration<double>;

    int Day = 0;
    float DayTime = 0;  // seconds

    static const GameTimeSpan Zero;
    /// The localised format of a span: days, hours and minutes as {0}, {1} and {2}.
    static std::string TimeString();

    Duration AsTimeSpan() const;
    /// Days, hours and minutes in the player's language.
    std::string ToLocalizedString() const;
    void Store(StoredValue& stored);

    friend auto operator<=>(const GameTimeSpan&, const GameTimeSpan&) = default;
};

inline constexpr GameTimeSpan GameTimeSpan::Zero{};

/// Whole days, and the seconds that remain.
GameTimeSpan ToGameTimeSpan(GameTimeSpan::Duration duration);

}  // namespace ink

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

    Duration AsTimeSpan() const;
    /// Days, hours and minutes in the player's language.
    std::string ToLocalizedString() const;
    void Store(StoredValue& stored);

    friend auto operator<=>(const GameTimeSpan&, const GameTimeSpan&) = default;
};

inline constexpr GameTimeSpan GameTimeSpan::Zero{};

GameTimeSpan ToGameTimeSpan(GameTimeSpan::Duration duration);

}  // namespace ink

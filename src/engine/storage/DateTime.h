#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ink {

/// A date and time of day without a zone, from the year 1 to 9999. The default is the minimum date.
class DateTime {
public:
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

    DateTime() = default;
    /// What the device's clock shows.
    static DateTime Now();
    static DateTime UtcNow();

    /// Reads the form that ToString writes. The fraction may be shorter or missing.
    static std::optional<DateTime> Parse(std::string_view text);
    /// "2031-05-17T09:30:00.0000000"
    std::string ToString() const;

    /// The 64-bit form of a local time: its ticks in UTC, with the top bit set.
    int64_t ToBinary() const;
    static std::optional<DateTime> FromBinary(int64_t binary);

    /// Stops at the ends of the range.
    DateTime operator+(Ticks span) const { return DateTime(sinceYearOne + span); }
    /// Seconds from `earlier` to this; negative when that is later.
    double SecondsSince(DateTime earlier) const;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    explicit DateTime(Ticks ticks);
    /// How far the device's zone is ahead of UTC at this UTC time.
    Ticks ZoneOffset() const;

    Ticks sinceYearOne{0};
};

}  // namespace ink

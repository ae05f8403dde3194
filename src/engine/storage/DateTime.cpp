/*
 * Turns wall-clock time, text and a 64-bit form into one count of 100-nanosecond ticks since
 * 0001-01-01, and back. The constructor clamps that count to the years 1 to 9999, so ToString can
 * rely on a four-digit year. A local time is a UTC count plus the offset from ZoneOffset, and the
 * object does not record which of the two it holds.
 */
#include "engine/storage/DateTime.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/scene/Time.h"

namespace ink {

namespace {

using Ticks = DateTime::Ticks;
using std::chrono::days;
using std::chrono::sys_days;

constexpr Ticks minTicks{0};
/// 9999-12-31T23:59:59.9999999
constexpr Ticks maxTicks{3'155'378'975'999'999'999};
/// From 0001-01-01 to 1970-01-01.
constexpr Ticks unixEpoch{621'355'968'000'000'000};
constexpr uint64_t localFlag = 1ull << 63;
// The two highest bits are free for flags, as maxTicks is below 2^62.
constexpr uint64_t kindBits = 3ull << 62;

constexpr sys_days yearOne = sys_days{std::chrono::year{1} / 1 / 1};

Ticks Clamped(Ticks ticks) {
    return std::clamp(ticks, minTicks, maxTicks);
}

Ticks UtcTicksNow() {
    const auto since = Time::WallClock().time_since_epoch();
    return Clamped(std::chrono::duration_cast<Ticks>(since) + unixEpoch);
}

/// Reads exactly `count` digits.
std::optional<int> Digits(std::string_view& text, size_t count) {
    // On failure `text` is left as it was. Comparing the characters by hand also keeps out signs
    // and spaces.
    if (text.size() < count) return std::nullopt;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    text.remove_prefix(count);
    return value;
}

bool Skip(std::string_view& text, char expected) {
    if (text.empty() || text.front() != expected) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

DateTime::DateTime(Ticks ticks) : sinceYearOne(Clamped(ticks)) {}

DateTime DateTime::UtcNow() {
    return DateTime(UtcTicksNow());
}

DateTime DateTime::Now() {
    const DateTime utc = UtcNow();
    return DateTime(utc.sinceYearOne + utc.ZoneOffset());
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const auto year = Digits(text, 4);
    if (!year || !Skip(text, '-')) return std::nullopt;
    const auto month = Digits(text, 2);
    if (!month || !Skip(text, '-')) return std::nullopt;
    const auto day = Digits(text, 2);
    if (!day || !Skip(text, 'T')) return std::nullopt;
    const auto hour = Digits(text, 2);
    if (!hour || !Skip(text, ':')) return std::nullopt;
    const auto minute = Digits(text, 2);
    if (!minute || !Skip(text, ':')) return std::nullopt;
    const auto second = Digits(text, 2);
    if (!second) return std::nullopt;
    int64_t fraction = 0;
    if (Skip(text, '.')) {
        size_t digits = 0;
        while (!text.empty() && digits < 7 && text.front() >= '0' && text.front() <= '9') {
            fraction = fraction * 10 + (text.front() - '0');
            text.remove_prefix(1);
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction to seven places: ".25" reads as 25 and ends as 2,500,000 ticks,
        // a quarter of a second. An eighth digit is left over and fails the check below.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    if (!text.empty()) return std::nullopt;

    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // Two digits allow values up to 99, and chrono accepts a year 0, so the ranges need checking
    // here; ok() refuses days such as 02-30.
    if (*year < 1 || !date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    const Ticks ticks = std::chrono::duration_cast<Ticks>(sys_days{date} - yearOne) + std::chrono::hours{*hour} +
                        std::chrono::minutes{*minute} + std::chrono::seconds{*second} + Ticks{fraction};
    return DateTime(ticks);
}

std::string DateTime::ToString() const {
    const auto wholeDays = std::chrono::floor<days>(sinceYearOne);
    const std::chrono::year_month_day date{yearOne + wholeDays};
    const std::chrono::hh_mm_ss time{sinceYearOne - wholeDays};
    // seconds() of hh_mm_ss holds whole seconds, so the ticks below a second are worked out apart;
    // 5 ticks print as "0000005".
    const auto fraction =
        (sinceYearOne - wholeDays - std::chrono::floor<std::chrono::seconds>(sinceYearOne - wholeDays));
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count(), fraction.count());
}

int64_t DateTime::ToBinary() const {
    // Clamping keeps the count from going negative near the year 1, where its sign would mix with
    // the flag.
    const Ticks utc = Clamped(sinceYearOne - ZoneOffset());
    return static_cast<int64_t>(static_cast<uint64_t>(utc.count()) | localFlag);
}

std::optional<DateTime> DateTime::FromBinary(int64_t binary) {
    const auto bits = static_cast<uint64_t>(binary);
    const Ticks ticks{static_cast<int64_t>(bits & ~kindBits)};
    if (ticks > maxTicks) return std::nullopt;
    // Without ToBinary's pattern, the top bit set and the next one clear, the ticks are taken as
    // they stand.
    if ((bits & kindBits) != localFlag) return DateTime(ticks);
    const DateTime utc(ticks);
    return DateTime(ticks + utc.ZoneOffset());
}

double DateTime::SecondsSince(DateTime earlier) const {
    // Subtracting while still in ticks is exact; a present-day count exceeds 2^53 and could be
    // rounded if turned into a double first.
    return std::chrono::duration<double>(sinceYearOne - earlier.sinceYearOne).count();
}

// Asks the C library for the offset in force at that moment, daylight saving included: two hours
// ahead gives 7200 seconds, or 72,000,000,000 ticks. When the conversion fails, the offset is
// zero.
Ticks DateTime::ZoneOffset() const {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceYearOne - unixEpoch).count();
    const auto moment = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!::localtime_r(&moment, &local)) return Ticks{0};
    return std::chrono::seconds{local.tm_gmtoff};
}

}  // namespace ink

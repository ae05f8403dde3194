/*
 * Turns text into a number or throws. ParseNumberText strips the blanks and has ReadWhole try the
 * invariant form; for floating-point types it then tries once more with the current culture's
 * separator turned into a point. The template's body is in this source file, so other files can
 * link only against the types instantiated at its end.
 */
#include "orvex/utils/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/text/Numbers.h"

namespace orvex::Utils {
namespace {

std::string_view Trimmed(std::string_view text) {
    // Text of nothing but blanks comes back empty, which ReadWhole refuses.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <class T>
std::optional<T> ReadWhole(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);  // from_chars takes only a minus
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit: "12abc" gives 12 with `end` at
    // the 'a', and "3.5" read as an int stops at the point. Comparing `end` refuses both.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if constexpr (std::floating_point<T>) {
        // from_chars reads "inf" and "nan" without an error, so they are turned away here.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace

template <class T>
requires std::integral<T> || std::floating_point<T> T ParseNumberText(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    if (const auto value = ReadWhole<T>(trimmed)) return *value;
    if constexpr (std::floating_point<T>) {
        const char separator = ink::DecimalSeparator(ink::Culture::Current);
        // Under a decimal comma "1,5" is read as 1.5. Text that has a point already, such as
        // "1.234,5", gets no second try.
        if (separator != '.' && trimmed.find('.') == std::string_view::npos) {
            std::string regional(trimmed);
            for (char& c : regional) {
                if (c == separator) c = '.';
            }
            if (const auto value = ReadWhole<T>(regional)) return *value;
        }
    }
    throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, std::integral<T> ? "an integer" : "a number"));
}

template int ParseNumberText<int>(std::string_view);
template long ParseNumberText<long>(std::string_view);
template long long ParseNumberText<long long>(std::string_view);
template float ParseNumberText<float>(std::string_view);
template double ParseNumberText<double>(std::string_view);

}  // namespace orvex::Utils

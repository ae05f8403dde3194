#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ink {

/// Invariant numbers have a decimal point. Current ones follow the device's region. Neither groups thousands.
enum class Culture { Invariant, Current };

char DecimalSeparator(Culture culture);

/// `pattern` is like "0", "00", "0.00" or "0.##": a 0 is a digit that always shows, a # one that shows unless it is a
/// trailing zero. The value is taken at seven significant digits and halves round away from zero, so 2.675f is "2.68".
std::string FormatNumber(float value, std::string_view pattern, Culture culture = Culture::Invariant);
/// The shortest text that reads back as the same value.
std::string FormatNumber(float value, Culture culture = Culture::Invariant);

/// Nothing unless the whole text, blanks around it aside, is one finite number.
std::optional<float> ParseNumber(std::string_view text, Culture culture = Culture::Invariant);

}  // namespace ink

/*
 * Writes and reads numbers with the decimal separator of the device's locale or, for the invariant
 * culture, with a point. The patterned FormatNumber does its rounding on a string of decimal
 * digits instead of on the binary value, in steps that build on each other: take digits and
 * exponent, round, split into integer and fraction, trim and pad, and add the sign last. Its
 * counterpart ParseNumber accepts a text only when the whole of it is one finite number.
 */
#include "engine/text/Numbers.h"

#include <array>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/World.h"

namespace ink {

namespace {

/// Languages that write a decimal comma. Regions that differ from their language are listed after.
constexpr std::array commaLanguages{"de", "fr", "es", "it", "pt", "nl", "ru", "pl", "tr", "sv", "da", "fi",
                                    "nb", "no", "cs", "sk", "hu", "ro", "uk", "el", "id", "vi", "bg", "hr"};
constexpr std::array pointRegions{"es_MX", "es_US", "de_CH", "it_CH", "fr_CH"};

// Regions are tested before languages, because "de_CH" would otherwise be caught by "de".
bool WritesComma(std::string_view locale) {
    for (const std::string_view region : pointRegions) {
        if (locale.starts_with(region)) return false;
    }
    // "pt_BR.UTF-8" gives "pt". A locale without any of these characters is taken whole.
    const std::string_view language = locale.substr(0, locale.find_first_of("_-."));
    for (const std::string_view comma : commaLanguages) {
        if (language == comma) return true;
    }
    return false;
}

/// Adds one to a string of decimal digits, carrying leftwards; gives whether a new leading digit appeared.
bool Increment(std::string& digits) {
    // "199" becomes "200" and gives false; "999" becomes "1000" and gives true, upon which the
    // caller raises the exponent.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

}  // namespace

char DecimalSeparator(Culture culture) {
    if (culture == Culture::Invariant || !World::Exists()) return '.';
    return WritesComma(World::Current().Settings().deviceLocale) ? ',' : '.';
}

std::string FormatNumber(float value, std::string_view pattern, Culture culture) {
    const size_t point = pattern.find('.');
    const std::string_view integerPattern = pattern.substr(0, point);
    const std::string_view fractionPattern = point == std::string_view::npos ? "" : pattern.substr(point + 1);
    // At least one integer digit is written, even for "#.##", so a half is "0.5" and not ".5".
    const int minIntegers = std::max<int>(1, int(std::count(integerPattern.begin(), integerPattern.end(), '0')));
    const int maxDecimals = int(fractionPattern.size());
    // Decimals before the first '#' are required and the rest optional: "0.0#" writes at least one
    // and at most two.
    const int minDecimals =
        int(fractionPattern.find('#') == std::string_view::npos ? fractionPattern.size() : fractionPattern.find('#'));
    // Handled first, since these values have no digits to take apart below.
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-∞" : "∞");

    // Seven significant digits, as the value was most likely written, then decimal rounding of those.
    const std::string scientific = fmt::format("{:.6e}", std::fabs(value));
    // Skips the point after the first digit: 12.345 is written "1.234500e+01", which gives the
    // digits "1234500" and the exponent 1.
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, 6);
    int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
    // digits[0] has the place value 10^exponent; keep those down to 10^-maxDecimals.
    const int keep = exponent + 1 + maxDecimals;
    // The value is below a tenth of the last kept place, so it cannot round up: 0.004 with one
    // decimal has exponent -3 and keep -1.
    if (keep < 0) {
        digits = "0";
        exponent = 0;
    } else if (keep < int(digits.size())) {
        // Halves round away from zero, as the sign is left out until the end: 2.5 with no decimals
        // gives 3.
        const bool roundUp = digits[keep] >= '5';
        digits.resize(keep);
        // A zero in the last kept place gives Increment something to raise: 0.06 with one decimal
        // keeps no digit, becomes "0" at the tenths and rounds up to 0.1.
        if (digits.empty()) digits = "0", exponent += 1;  // everything was below the last kept place
        // 9.96 with one decimal keeps "99", which rounds up to "100". The new leading digit needs
        // exponent 1, giving 10.0.
        if (roundUp && Increment(digits)) ++exponent;
        if (keep == 0 && !roundUp) digits = "0";
    }
    // Write as integer and fraction digits.
    std::string integer, fraction;
    for (int i = 0; i < int(digits.size()); ++i) {
        const int place = exponent - i;
        (place >= 0 ? integer : fraction) += digits[i];
    }
    // Restores the zeros between the point and the first digit: 0.05 has exponent -2 and needs
    // one.
    if (exponent < 0) fraction.insert(0, size_t(-exponent - 1), '0');
    // Fills the places beyond the known digits: 12345678 has seven digits and exponent 7, so one
    // zero makes it 12345680.
    if (exponent >= int(digits.size())) integer.append(size_t(exponent - int(digits.size()) + 1), '0');
    if (int(fraction.size()) > maxDecimals) fraction.resize(maxDecimals);
    fraction.resize(std::max<size_t>(fraction.size(), size_t(minDecimals)), '0');
    while (int(fraction.size()) > minDecimals && fraction.back() == '0') fraction.pop_back();
    const size_t firstNonZero = integer.find_first_not_of('0');
    // Leading zeros are removed first so that the padding counts from the first real digit: 5 with
    // the pattern "00" gives "05".
    integer = firstNonZero == std::string::npos ? "" : integer.substr(firstNonZero);
    if (int(integer.size()) < minIntegers) integer.insert(0, size_t(minIntegers) - integer.size(), '0');

    // Judged after rounding, so that -0.04 with one decimal is written "0.0" and not "-0.0".
    const bool isZero =
        integer.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
    std::string result = value < 0 && !isZero ? "-" : "";
    result += integer;
    if (!fraction.empty()) result += DecimalSeparator(culture) + fraction;
    return result;
}

std::string FormatNumber(float value, Culture culture) {
    // The shortest digits that read back as the same float, with no fixed number of decimals.
    std::string text = fmt::format("{}", value);
    if (const char separator = DecimalSeparator(culture); separator != '.')
        std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

std::optional<float> ParseNumber(std::string_view text, Culture culture) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars takes a leading minus but not a plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::string written(text);
    const char separator = DecimalSeparator(culture);
    if (separator != '.') {
        // Where the comma is the separator, a point is refused, so "1.234" gives nothing instead
        // of being read as a fraction.
        if (written.find('.') != std::string::npos) return std::nullopt;
        std::replace(written.begin(), written.end(), separator, '.');
    }
    float value = 0;
    const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), value);
    // The end test refuses trailing characters, as in "12kg". from_chars reports values out of
    // range as an error but does accept "inf" and "nan", which the last test turns away.
    if (error != std::errc{} || end != written.data() + written.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace ink

#pragma once

#include <concepts>
#include <string_view>

namespace orvex::Utils {

/// A number written as text: the invariant form first (a decimal point), then the device's regional one, so that
/// "0.5" reads the same under a decimal comma. Blanks around it are allowed; anything else in the text is not.
/// Throws std::invalid_argument, saying what did not read.
template <class T>
requires std::integral<T> || std::floating_point<T> T ParseNumberText(std::string_view text);

}  // namespace orvex::Utils

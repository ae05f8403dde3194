#pragma once

// The names of an enum class's values, taken from the compiler. Values from 0 to 39 have names.

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace ink {

namespace detail {

template <auto value>
constexpr std::string_view EnumeratorName() {
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_prefix(text.find("value = ") + 8);
    text = text.substr(0, text.find_first_of(";]"));
    if (text.front() == '(') return {};  // printed as a cast: no enumerator has this value
    return text.substr(text.rfind(':') + 1);
}

template <class Enum, int... values>
constexpr auto EnumeratorNames(std::integer_sequence<int, values...>) {
    return std::array{EnumeratorName<static_cast<Enum>(values)>()...};
}

}  // namespace detail

/// Indexed by value; empty where the enum has none.
template <class Enum>
inline constexpr auto enumNames = detail::EnumeratorNames<Enum>(std::make_integer_sequence<int, 40>{});

template <class Enum>
constexpr std::string_view EnumName(Enum value) {
    const auto index = static_cast<size_t>(value);
    return index < enumNames<Enum>.size() ? enumNames<Enum>[index] : std::string_view{};
}

template <class Enum>
constexpr std::optional<Enum> EnumFromName(std::string_view name) {
    for (size_t i = 0; i < enumNames<Enum>.size() && !name.empty(); ++i) {
        if (enumNames<Enum>[i] == name) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

}  // namespace ink

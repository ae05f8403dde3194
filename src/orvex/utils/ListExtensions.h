#pragma once

#include <ranges>

#include "engine/scene/Random.h"

namespace orvex::ListExtensions {

/// A uniformly drawn element, or the type's empty value when there is none.
template <std::ranges::random_access_range List>
std::ranges::range_value_t<List> RandomItem(const List& list) {
    if (std::ranges::empty(list)) return {};
    return std::ranges::begin(list)[ink::Random::Range(0, static_cast<int>(std::ranges::size(list)))];
}

}  // namespace orvex::ListExtensions

#pragma once

#include <ranges>

#include "engine/scene/Random.h"

namespace orvex::ListExtensions {

/// A uniformly drawn element, or the type's empty value when there is none. The draw comes from `stream` when one
/// is given, else from the world's numbers.
template <std::ranges::random_access_range List>
std::ranges::range_value_t<List> RandomItem(const List& list, ink::Random::Stream* stream = nullptr) {
    if (std::ranges::empty(list)) return {};
    const int size = static_cast<int>(std::ranges::size(list));
    return std::ranges::begin(list)[stream ? stream->Range(0, size) : ink::Random::Range(0, size)];
}

}  // namespace orvex::ListExtensions

#pragma once

#include <vector>

#include "engine/scene/Random.h"

namespace orvex::ListExtensions {

/// A uniformly drawn item; the type's empty value for an empty list.
template <class T>
T RandomItem(const std::vector<T>& list) {
    return list.empty() ? T{} : list[ink::Random::Range(0, static_cast<int>(list.size()))];
}

}  // namespace orvex::ListExtensions

#pragma once

#include <concepts>
#include <vector>

#include "orvex/utils/LibraryRandom.h"

namespace orvex {

template <class T>
concept IWeighted = requires(const T& item) {
    { item.Weight } -> std::convertible_to<double>;
};

/// Draws items with chances in proportion to their weights, from the library's own numbers.
template <IWeighted T>
class RandomWeightedPicker {
public:
    explicit RandomWeightedPicker(std::vector<T> items = {}) : _items(std::move(items)) {
        for (const T& item : _items) _totalWeight += item.Weight;
    }

    /// Null when the weights leave nothing to pick.
    const T* Next() const {
        constexpr int steps = 1 << 30;  // an integer draw, because that excludes the top of the range
        double rest = _totalWeight * (Utils::LibraryDraws().Range(0, steps) / double{steps});
        for (const T& item : _items) {
            rest -= item.Weight;
            if (rest < 0) return &item;
        }
        return nullptr;
    }

private:
    std::vector<T> _items;
    double _totalWeight = 0;
};

}  // namespace orvex

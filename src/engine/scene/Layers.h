#pragma once

#include <cstdint>
#include <initializer_list>

namespace ink {

/// A set of the 32 layers. Content writes it as a list of layer numbers.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask mask;
        for (const int layer : layers) mask.bits |= 1u << (layer & 31);
        return mask;
    }

    constexpr bool Contains(int layer) const { return (bits >> (layer & 31) & 1u) != 0; }

    friend constexpr bool operator==(LayerMask, LayerMask) = default;
    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.bits | b.bits}; }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return {a.bits & b.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
};

}  // namespace ink

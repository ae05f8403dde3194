/*
 * A plain colour value with arithmetic per channel, usable in constant expressions, and a few
 * named colours. Nothing here clamps, so sums and differences can leave the range 0 to 1.
 */
#pragma once

#include <optional>
#include <string_view>

namespace ink {

/// An sRGB colour with straight alpha, each channel 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// Reads "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> FromHex(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Compares the floats exactly, so a computed colour may differ from a named one by rounding.
    friend constexpr bool operator==(Color, Color) = default;
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Scales alpha too: white * 0.5 is half transparent. Follow with WithAlpha to keep the
    // opacity.
    friend constexpr Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
};

namespace colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color green{0, 1, 0, 1};
// 235 / 255 and 4 / 255, the values FromHex gives for "#ffeb04".
inline constexpr Color yellow{1, 0.92156863f, 0.015686275f, 1};
}  // namespace colors

}  // namespace ink

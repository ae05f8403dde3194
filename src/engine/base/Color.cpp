/*
 * Turns a hex colour into four floats, two digits at a time, and gives nullopt for malformed text.
 */
#include "engine/base/Color.h"

#include <charconv>

namespace ink {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha stays 1 when only six digits follow.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        unsigned value = 0;
        const char* first = text.data() + i * 2;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // Both digits must be used up: "1g" parses as 1 but stops after one character.
        if (error != std::errc{} || end != first + 2) return std::nullopt;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace ink

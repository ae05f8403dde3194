/*
 * Checks addresses and converts paths to and from percent-escapes, byte by byte, so UTF-8 needs no
 * special care.
 */
#include "engine/net/Url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <fmt/format.h>

namespace ink::Url {

bool IsWeb(std::string_view url) {
    const auto isBlank = [](unsigned char c) { return c <= ' ' || c == 0x7f; };
    return (url.starts_with("http://") || url.starts_with("https://")) && std::ranges::none_of(url, isBlank);
}

std::optional<std::string> EscapePath(std::string_view path) {
    const auto isForbidden = [](unsigned char c) { return c < ' ' || c == '\\'; };
    // The added slashes let one search find ".." at the start, middle or end: "a/.." becomes
    // "/a/../", while "a..b" passes.
    const bool climbs = fmt::format("/{}/", path).find("/../") != std::string::npos;
    if (path.empty() || path.front() == '/' || climbs || std::ranges::any_of(path, isForbidden)) return std::nullopt;

    std::string escaped;
    for (const unsigned char c : path) {
        const bool plain = (c < 0x80 && std::isalnum(c)) || std::string_view("/-._~").find(c) != std::string_view::npos;
        // The percent sign is escaped as well, so Unescape gives back the same path. "a b" becomes
        // "a%20b".
        escaped += plain ? std::string(1, c) : fmt::format("%{:02X}", c);
    }
    return escaped;
}

std::string Unescape(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = text[i];
        if (byte == '%' && i + 2 < text.size()) {
            const char* digits = text.data() + i + 1;
            unsigned char value = 0;
            // Both digits must be hexadecimal, or the text stays as it is: "%41" gives "A", but
            // "%4g" and a final "%" are kept.
            if (std::from_chars(digits, digits + 2, value, 16).ptr == digits + 2) {
                byte = value;
                i += 2;
            }
        }
        plain += static_cast<char>(byte);
    }
    return plain;
}

}  // namespace ink::Url

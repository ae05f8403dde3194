/*
 * Reads and writes UTF-8 one code point at a time, and upper-cases text on top of that. Reader and
 * writer agree on what is no character: surrogates and values above 0x10FFFF become U+FFFD.
 * ToUpper takes its text apart with the one, sends what lies outside tags through UpperOf and puts
 * the result together with the other.
 */
#include "engine/text/Unicode.h"

namespace ink {

namespace {

constexpr char32_t replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

char32_t TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    int length = 1;
    char32_t code = lead;
    // The lowest value that needs this many bytes. C0 80 spells 0 in two bytes and so reads as
    // U+FFFD.
    char32_t least = 0;
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else if (lead >= 0xE0) {
        length = lead < 0xF0 ? 3 : 1, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    }
    if (lead >= 0x80 && (length == 1 || lead >= 0xF8)) {  // a stray continuation byte or an invalid lead
        text.remove_prefix(1);
        return replacement;
    }
    for (int i = 1; i < length; ++i) {
        if (size_t(i) >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i]))) {
            // Drops just the bytes that belonged together, so the one that broke the sequence is
            // read afresh: E2 82 41 gives U+FFFD, then A.
            text.remove_prefix(i);
            return replacement;
        }
        code = code << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    text.remove_prefix(length);
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return replacement;
    return code;
}

void AppendCodePoint(std::string& text, char32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) code = replacement;
    if (code < 0x80) {
        text += char(code);
    } else if (code < 0x800) {
        // 0xE9 splits into 3 and 0x29 and is written as C3 A9.
        text += char(0xC0 | code >> 6);
        text += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += char(0xE0 | code >> 12);
        text += char(0x80 | (code >> 6 & 0x3F));
        text += char(0x80 | (code & 0x3F));
    } else {
        text += char(0xF0 | code >> 18);
        text += char(0x80 | (code >> 12 & 0x3F));
        text += char(0x80 | (code >> 6 & 0x3F));
        text += char(0x80 | (code & 0x3F));
    }
}

namespace {

char32_t UpperOf(char32_t code) {
    if (code >= 'a' && code <= 'z') return code - 32;
    if (code == 0xDF) return code;  // ß has no single capital in common use
    // 0xF7 is the division sign, which has no capital.
    if ((code >= 0xE0 && code <= 0xFE && code != 0xF7)) return code - 32;
    if (code == 0xFF) return 0x178;
    if (code >= 0x100 && code <= 0x17F && code != 0x131 && code != 0x138 && code != 0x149) {
        // Latin Extended-A pairs capitals and small letters; the pairing flips parity at 0x139..0x148 and 0x179..0x17E.
        const bool oddSmall = (code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E);
        // On the flipped stretches the even code is the small letter, so 0x144 becomes 0x143.
        // Elsewhere it is the odd one, so 0x101 becomes 0x100.
        if (oddSmall ? (code % 2 == 0) : (code % 2 == 1)) return code - 1;
        return code;
    }
    // Final sigma, 0x3C2, is left out because 0x3A2 is no letter.
    if (code >= 0x3B1 && code <= 0x3C9 && code != 0x3C2) return code - 32;  // Greek
    if (code >= 0x430 && code <= 0x44F) return code - 32;                   // Cyrillic
    if (code >= 0x450 && code <= 0x45F) return code - 80;
    return code;
}

}  // namespace

std::string ToUpper(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    bool inTag = false;
    while (!text.empty()) {
        const char32_t code = TakeCodePoint(text);
        if (code == '<') inTag = true;
        // ReadTag matches names in lower case, so a capitalised tag would show as text.
        AppendCodePoint(result, inTag ? code : UpperOf(code));
        if (code == '>') inTag = false;
    }
    return result;
}

}  // namespace ink

#pragma once

#include <string>
#include <string_view>

namespace ink {

/// Removes the first character from UTF-8 text, which must not be empty. A damaged one reads as U+FFFD.
char32_t TakeCodePoint(std::string_view& text);
void AppendCodePoint(std::string& text, char32_t code);

/// Upper case for the Latin alphabets of UTF-8 text. Tags between < and > stay as they are.
std::string ToUpper(std::string_view text);

}  // namespace ink

#pragma once

#include <string_view>

namespace ink {

/// The deepest nesting of arrays and objects that a file the game reads back may hold; none of its own comes near.
/// The JSON reader follows nesting on the stack, so a damaged file nested many thousand levels deep would end the
/// process instead of failing to read.
inline constexpr int maxJsonDepth = 100;

/// Whether the JSON text opens more than `depth` arrays and objects inside each other. Brackets inside strings do
/// not count; text that is no JSON at all may give either answer, and the reader then rejects it.
bool NestsDeeperThan(std::string_view json, int depth = maxJsonDepth);

}  // namespace ink

/*
 * Scans the text once with a counter instead of recursion, so its own stack use does not grow with
 * the nesting.
 */
#include "engine/storage/JsonDepth.h"

namespace ink {

bool NestsDeeperThan(std::string_view json, int depth) {
    int open = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With depth 1, "[[" returns true at the second bracket.
            if (++open > depth) return true;
        } else if (c == ']' || c == '}') {
            --open;
        }
    }
    return false;
}

}  // namespace ink

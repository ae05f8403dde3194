#include "engine/storage/JsonText.h"

#include <nlohmann/json.hpp>

namespace ink {

namespace {

/// Whether the text opens more than `depth` arrays and objects inside each other. Text that is no JSON at all may
/// give either answer, and the parser then rejects it.
bool NestsDeeperThan(std::string_view json, int depth) {
    int open = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++open > depth) return true;
        } else if (c == ']' || c == '}') {
            --open;
        }
    }
    return false;
}

template <class Json>
Json Parse(std::string_view text, JsonComments comments) {
    if (NestsDeeperThan(text, maxJsonDepth))
        throw JsonTextError("the text nests deeper than " + std::to_string(maxJsonDepth) + " levels", true);
    try {
        return Json::parse(text, nullptr, true, comments == JsonComments::Allowed);
    } catch (const nlohmann::json::exception& error) {
        // A parse error, or a number too large for a double.
        throw JsonTextError(error.what(), false);
    }
}

}  // namespace

nlohmann::json ParseJsonText(std::string_view text, JsonComments comments) {
    return Parse<nlohmann::json>(text, comments);
}

nlohmann::ordered_json ParseOrderedJsonText(std::string_view text, JsonComments comments) {
    return Parse<nlohmann::ordered_json>(text, comments);
}

}  // namespace ink

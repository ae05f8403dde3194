#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace ink {

/// The deepest nesting of arrays and objects that a text the game reads back may hold; none of its own comes near.
/// The JSON reader follows nesting on the stack, so a damaged file nested many thousand levels deep would end the
/// process instead of failing to read.
inline constexpr int maxJsonDepth = 100;

/// A text that is no JSON document, or that nests too deep to be read.
class JsonTextError : public std::runtime_error {
public:
    JsonTextError(const std::string& what, bool tooDeep) : std::runtime_error(what), tooDeep(tooDeep) {}

    /// The text opens more than `maxJsonDepth` arrays and objects inside each other, and was not parsed; otherwise
    /// the parser refused it and the message is its own.
    bool TooDeep() const { return tooDeep; }

private:
    bool tooDeep;
};

enum class JsonComments { Refused, Allowed };

/// Reads JSON text that may be damaged or hostile: a file of the data folder, a download, an option. Text nested
/// deeper than `maxJsonDepth` is refused before the parser sees it; brackets inside strings do not count. Throws
/// JsonTextError, whose message says what is wrong: "the text nests deeper than 100 levels", or the parser's.
nlohmann::json ParseJsonText(std::string_view text, JsonComments comments = JsonComments::Refused);
nlohmann::ordered_json ParseOrderedJsonText(std::string_view text, JsonComments comments = JsonComments::Refused);

}  // namespace ink

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ink::Url {

/// An http or https address without spaces or control characters.
bool IsWeb(std::string_view url);

/// A relative path, escaped for use in an address. Nothing for a path that could lead out of the folder it is added to.
std::optional<std::string> EscapePath(std::string_view path);
/// Undoes the escaping.
std::string Unescape(std::string_view text);

}  // namespace ink::Url

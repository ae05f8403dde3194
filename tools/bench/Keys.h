#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace ink::bench {

/// The bench's keyed numbers, by name, in their units (milliseconds, megabytes, counts, a ratio).
using Keys = std::map<std::string, double>;

/// Measures every key on the full and the starter save, made afresh below `work`. `program` is the game's own
/// executable, which the start is timed on. Notes on what was measured go to `notes`, one line each.
Keys MeasureKeys(const std::filesystem::path& work, const std::filesystem::path& program, std::string& notes);

}  // namespace ink::bench

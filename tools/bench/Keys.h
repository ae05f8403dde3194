#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace ink::bench {

/// The bench's keyed numbers, by name, in their units (milliseconds, megabytes, counts, a ratio).
using Keys = std::map<std::string, double>;

/// The bench's stretches, each measuring some of the keys: the full save's frames, saves, pictures and memory; the
/// starter's picture; the program's start; the thirty days' soak.
enum class Stretch { full, starter, start, soak };

/// Measures the keys of the given stretches on the full and the starter save, made afresh below `work`. `program` is
/// the game's own executable, which the start is timed on. Notes on what was measured go to `notes`, one line each.
Keys MeasureKeys(const std::filesystem::path& work, const std::filesystem::path& program,
                 const std::set<Stretch>& stretches, std::string& notes);

}  // namespace ink::bench

#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace ink::damaged {

/// What a file is, so that some of the damage follows its structure.
enum class Format { Json, Store };

/// Damages copies of a good file, the same way for the same seed. Half of the damage is blind (flipped bits, a cut at
/// some length, bytes put in or taken out); the rest knows the format: for JSON a value of the wrong type, a huge,
/// negative or not-a-number number, a key taken out or given twice, nesting too deep to follow, a huge text or no text
/// at all; for the content store a wrong count or a wrong length in front of a text.
class Mutator {
public:
    explicit Mutator(uint64_t seed) : random(seed) {}

    /// A damaged copy of `good`; `how` names the damage, for the report.
    std::string Mutate(const std::string& good, Format format, std::string& how);

    /// A whole number from 0 up to below `bound`.
    size_t Below(size_t bound) { return bound == 0 ? 0 : std::uniform_int_distribution<size_t>(0, bound - 1)(random); }

private:
    std::string Blind(std::string bytes, std::string& how);
    std::string Structured(const std::string& good, std::string& how);
    std::string Store(std::string bytes, std::string& how);

    std::mt19937_64 random;
};

}  // namespace ink::damaged

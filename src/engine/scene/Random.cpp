/*
 * Seeded random draws, either from one generator shared through the world's services or from a
 * Stream with a state of its own. Both step the same recurrence and turn its 32 bits into floats
 * and half-open integer ranges; the sphere points use the shared source alone. A draw from the
 * shared source shifts what later callers get, so the order of calls is part of a repeatable run.
 */
#include "engine/scene/Random.h"

#include <cmath>

#include "engine/scene/World.h"

namespace ink {

namespace {

/// A small permuted congruential generator: 64 bits of state, 32 of output, the same on every machine.
class RandomSource {
public:
    RandomSource() : RandomSource(World::Current().Settings().seed) {}
    // Steps before and after adding the seed, so that the seed has been multiplied through the
    // state before the first number is handed out.
    explicit RandomSource(uint64_t seed) {
        Next();
        state += seed;
        Next();
    }

    uint32_t Next() {
        const uint64_t old = state;
        state = old * 6364136223846793005ull + increment;
        const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<uint32_t>(old >> 59u);
        // The mask turns a left shift by 32, which is undefined, into 0 when the rotation is 0.
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }

private:
    uint64_t state = 0;
    static constexpr uint64_t increment = 1442695040888963407ull;
};

RandomSource& Source() {
    return Service<RandomSource>();
}

}  // namespace

namespace Random {

float Value() {
    // 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and never 1.
    return static_cast<float>(Source().Next() >> 8) * (1.0f / 16777216.0f);
}

int Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, as the span from INT_MIN to INT_MAX does not fit an int.
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // The high half of the product scales the draw to the span: with a span of 10, a draw of
    // 2147483648 gives 5.
    const uint64_t offset = (static_cast<uint64_t>(Source().Next()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(offset));
}

float Range(float min, float max) {
    return min + (max - min) * Value();
}

Vec3 InsideUnitSphere() {
    // Points in the corners of the cube are rejected to keep the rest uniform, so the number of
    // draws used varies.
    for (;;) {
        const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1) return point;
    }
}

Vec3 OnUnitSphere() {
    for (;;) {
        const Vec3 point = InsideUnitSphere();
        const float length = glm::length(point);
        // Points too near the centre are drawn again, as dividing by a tiny length would be
        // inexact or divide by zero.
        if (length > 0.001f) return point / length;
    }
}

namespace {

/// FNV-1a, so that a name gives the same seed on every machine.
uint64_t HashName(std::string_view name) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

}  // namespace

Stream::Stream(std::string_view name) {
    Next();
    // Streams of the same name in the same world start alike and give the same numbers.
    state += World::Current().Settings().seed ^ HashName(name);
    Next();
}

uint32_t Stream::Next() {
    const uint64_t old = state;
    state = old * 6364136223846793005ull + 1442695040888963407ull;
    const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

float Stream::Value() {
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

int Stream::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    const uint64_t offset = (static_cast<uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(offset));
}

float Stream::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace Random

}  // namespace ink

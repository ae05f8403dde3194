#pragma once

#include "engine/scene/Random.h"
#include "engine/scene/World.h"

namespace orvex::Utils {

/// The library's draws, apart from the game's: what the services pick, and whether they run at all, shifts nothing
/// that the game draws, so a run of the game repeats from its seed either way. World state, like the rest of the
/// library's.
struct LibraryRandom {
    ink::Random::Stream draws{"orvex"};
};

inline ink::Random::Stream& LibraryDraws() {
    return ink::Service<LibraryRandom>().draws;
}

}  // namespace orvex::Utils

#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Harness.h"
#include "Mutator.h"

namespace ink::damaged {

/// One kind of file the game reads from its data folder (or, for the configuration, from its content), and how one
/// damaged copy of it goes through the game's own loader. A case gives its outcome ("loaded", "fell back", ...) or
/// throws Failure.
struct FileKind {
    std::string name;
    std::function<std::string(const Bench&, Mutator&, std::string& how)> run;
};

std::vector<FileKind> FileKinds();

/// Puts the corpus into a data folder, with one damaged file of the kind named, and plays the whole game on it for
/// some frames, a restart and some more. Gives the outcome or throws Failure.
std::string BootWithDamage(const Bench& bench, const std::string& kind, Mutator& mutator, std::string& how, int frames);

}  // namespace ink::damaged

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Harness.h"

namespace ink::damaged {

/// A disk that fails while the game writes: each file operation of a series of saves failed in turn, a file size
/// limit, a full tmpfs and a read-only data folder. A case gives its outcome or throws Failure.
struct DiskCase {
    std::string name;
    std::function<std::string(const Bench&)> run;
};

/// `mount` lets a run as root mount a small tmpfs as a data folder.
std::vector<DiskCase> DiskCases(bool mount);

}  // namespace ink::damaged

#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace ink {

enum class NavPathStatus {
    Complete,
    Partial,  // it ends as near to the destination as one can get
    Invalid,  // there is no walkable surface near one of its ends
};

/// A way over the walkable surface.
struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    /// From start to end, at floor height. Empty when invalid.
    std::vector<Vec3> corners;

    bool IsComplete() const { return status == NavPathStatus::Complete; }
};

}  // namespace ink

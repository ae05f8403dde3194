#pragma once

#include <functional>

#include "engine/base/Ref.h"

namespace ink {

/// Calls `action` some frames from now, unless `owner` has ended by then. The stand-ins of the outside services
/// answer this way, as their real counterparts answer from another thread on a later frame. Frames pass also while
/// game time stands still.
void Defer(const Trackable& owner, int frames, std::function<void()> action);

}  // namespace ink

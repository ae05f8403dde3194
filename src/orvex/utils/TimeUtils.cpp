/*
 * Asks the current world's settings for the time, not the system clock directly, and drops the
 * fraction: 12.9 seconds become 12.
 */
#include "orvex/utils/TimeUtils.h"

#include <chrono>

#include "engine/scene/World.h"

namespace orvex::Utils::TimeUtils {

int32_t NowSeconds() {
    const auto now = ink::World::Current().Settings().wallClock();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    return static_cast<int32_t>(seconds);
}

}  // namespace orvex::Utils::TimeUtils

#pragma once

#include <cstdint>

namespace orvex::Utils::TimeUtils {

/// Whole seconds since 1970-01-01 00:00 UTC by the world's wall clock, cut to 32 bits.
int32_t NowSeconds();

}  // namespace orvex::Utils::TimeUtils

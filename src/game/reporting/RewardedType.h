#pragma once

namespace ink {

/// What a rewarded video is watched for.
enum class RewardedType { SPEED_UP_DEILIVERY, ADDITIONAL_DOLLARS_10, ADDITIONAL_PREMIUM_10, AUTO_CLEAN_ROOM };

}  // namespace ink

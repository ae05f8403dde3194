#pragma once

namespace ink {

/// How a change is paced. "In" starts gently, "Out" ends gently; Back and Elastic overshoot.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The share of the change that is done after the share `t` of the time. Exactly 0 at 0 and 1 at 1.
float Eased(Ease ease, float t);

}  // namespace ink

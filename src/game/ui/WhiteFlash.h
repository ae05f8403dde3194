#pragma once

#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/core/Singleton.h"

namespace ink {

class Group;

/// A white flash over the whole screen, as a camera's: it fades in, then out again.
class WhiteFlash final : public Singleton<WhiteFlash> {
public:
    void Describe(Fields& fields) override;

    /// The returned tween ends with the flash; a caller may await it.
    Tween Do(float inDuration, Ease inEase, float outDuration, Ease outEase);
    Tween Do(float inDuration, std::function<float(float)> inEase, float outDuration,
             std::function<float(float)> outEase);

private:
    Ref<Group> canvasGroup;
};

}  // namespace ink

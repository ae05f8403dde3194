#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace ink {

/// A place on the screen that knows whether a finger is on it.
class TouchButtonUI final : public Component, public PressHandler {
public:
    bool IsTouched() const { return isTouched; }

    void OnPointerDown(const PointerEvent&) override { isTouched = true; }
    void OnPointerUp(const PointerEvent&) override { isTouched = false; }

private:
    bool isTouched = false;
};

}  // namespace ink

#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace ink {

/// A control drawn on the screen that stands in for a device's control: whatever reads the control path (an action's
/// binding, say "<Gamepad>/leftStick") reads what this writes. Disabling it lets the control go back to rest.
class OnScreenControl : public Component {
public:
    void Describe(Fields& fields) override;

    const std::string& ControlPath() const { return controlPath; }

protected:
    /// Writes into the control. Zero lets go of it.
    void SendValue(Vec2 value);
    void OnDisable() override;

private:
    std::string controlPath;
    bool sent = false;
};

/// A thumb stick on the screen: dragging away from where the press began pushes it, up to full at `range` dp;
/// letting go centres it. Its knob, when it has one, follows the finger as far as the range.
class OnScreenStick final : public OnScreenControl, public PressHandler, public DragHandler {
public:
    void Describe(Fields& fields) override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    /// -1..1 on each axis, no longer than 1.
    Vec2 Value() const { return value; }

private:
    void OnCreate() override;
    void OnDisable() override;
    void Push(Vec2 newValue);

    Ref<Transform> knob;
    float range = 50;  // dp
    Vec3 knobRest{0};
    Vec2 value{0};
};

/// A button on the screen: the control reads 1 from press to release.
class OnScreenButton final : public OnScreenControl, public PressHandler {
public:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
};

}  // namespace ink

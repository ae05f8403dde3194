#pragma once

#include <optional>

#include "engine/input/OnScreenControls.h"

namespace ink {

struct Finger;

/// Where on the screen a finger may start a drag. A point exactly on the middle belongs to neither side.
enum class OnScreenAllowedArea { WholeScreen = 0, LeftSide = 1, RightSide = 2 };

namespace OnScreenAllowedAreaUtility {
/// `point` in pixels.
bool IsScreenPointInAllowedArea(OnScreenAllowedArea area, Vec2 point);
}  // namespace OnScreenAllowedAreaUtility

/// Turns a finger's movement into a control's value: each frame in which the finger moves, the control reads its
/// movement in pixels times `_inputScale`, and zero again once it holds still or lets go. One finger at a time.
class OnScreenDragArea final : public OnScreenControl {
public:
    void Describe(Fields& fields) override;

    bool IsTracking() const { return _currentFinger.has_value(); }
    Vec2 InputValue() const { return _inputValue; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnFingerDown(const Finger& finger);
    void OnFingerMove(const Finger& finger);
    void OnFingerUp(const Finger& finger);

    OnScreenAllowedArea _startDragAllowedArea = OnScreenAllowedArea::WholeScreen;
    Vec2 _inputScale{1};
    std::optional<int> _currentFinger;
    Vec2 _inputValue{0};
    Vec2 _lastScreenPosition{0};  // pixels
    bool _resetInputNextFrame = false;
    int64_t _inputReceivedAtFrame = 0;
};

}  // namespace ink

#pragma once

#include "engine/base/Math.h"

namespace ink {

/// One finger, or the mouse, as the interface sees it. Positions are pixels, y up.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0};
    Vec2 delta{0};  // since the previous drag event
    Vec2 pressPosition{0};
    bool dragging = false;
};

// A component on a widget gets pointer events by implementing these. Each kind goes to the nearest object, from the
// topmost widget under the press upwards, that has an enabled handler for it. Such a widget needs no graphic.

class PressHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Also sent, with `dragging` set and no click after it, when another object takes the press over as a drag.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After OnPointerUp, when the pointer is still over the widget.
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    ~PressHandler() = default;
};

class DragHandler {
public:
    /// The pointer has moved a few dp from the press. OnDrag follows in the same frame.
    virtual void OnBeginDrag(const PointerEvent&) {}
    /// Once in each frame in which the pointer moved.
    virtual void OnDrag(const PointerEvent&) {}
    /// Also sent when the widget stops taking input in the middle of the drag.
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

}  // namespace ink

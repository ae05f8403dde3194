#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace ink {

class Group;
class Widget;

/// A stick that appears where the thumb comes down: the area it sits on takes the drag, moves the stick under the
/// thumb and hands the drag on to the stick, and the stick returns to its place when the thumb lets go.
class JoystickControllerUI final : public Component, public DragHandler {
public:
    void Describe(Fields& fields) override;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void HandleInput(bool enabled) { _isInputEnabled = enabled; }

    bool IsDragging() const { return _isDragging; }

private:
    void OnStart() override;
    /// The stick itself: the first child of the stick's object.
    Component* Stick() const;

    static constexpr float draggedAlpha = 0.4f;

    Ref<Group> _mainJoystickObject;  // holds the stick as its first child
    Ref<Widget> _parentRectTransform;
    Vec2 _controllerBasePos{0};  // the stick's resting offset, dp
    bool _isDragging = false;
    bool _isInputEnabled = true;
};

}  // namespace ink

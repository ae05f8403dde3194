/*
 * Moves a stick to where a drag starts, forwards the drag to it, and puts it back on release.
 * OnStart records the resting offset that OnEndDrag restores, so it has to run before a drag moves
 * the stick. The stick component is looked up afresh for each forwarded event.
 */
#include "game/player/JoystickControllerUI.h"

#include "engine/content/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Group.h"
#include "engine/ui/Widget.h"

namespace ink {

INK_REGISTER(JoystickControllerUI);

void JoystickControllerUI::Describe(Fields& fields) {
    fields.Required("_mainJoystickObject", _mainJoystickObject);
}

void JoystickControllerUI::OnStart() {
    Widget& joystick = Widget::Of(_mainJoystickObject->object());
    _controllerBasePos = joystick.Offset();
    _parentRectTransform = joystick.Parent();
}

Component* JoystickControllerUI::Stick() const {
    const auto& children = _mainJoystickObject->transform().Children();
    if (children.empty()) return nullptr;
    for (const auto& component : children.front()->object().Components()) {
        // The first component that handles drags counts as the stick. Without one, callers get
        // null and skip the forwarding.
        if (dynamic_cast<DragHandler*>(component.get())) return component.get();
    }
    return nullptr;
}

void JoystickControllerUI::OnBeginDrag(const PointerEvent& event) {
    // A second drag start is ignored while one is running, so the stick doesn't jump to another
    // finger.
    if (!_isInputEnabled || _isDragging) return;
    Widget::Of(_mainJoystickObject->object()).MoveToScreenPoint(event.pressPosition);
    _mainJoystickObject->interactable = true;
    _mainJoystickObject->alpha = draggedAlpha;
    _isDragging = true;
}

void JoystickControllerUI::OnDrag(const PointerEvent& event) {
    if (!_isInputEnabled) return;
    if (auto* stick = dynamic_cast<DragHandler*>(Stick())) stick->OnDrag(event);
}

void JoystickControllerUI::OnEndDrag(const PointerEvent& event) {
    if (!_isInputEnabled) return;
    if (auto* stick = dynamic_cast<PressHandler*>(Stick())) stick->OnPointerUp(event);
    _isDragging = false;
    _mainJoystickObject->interactable = false;
    Widget& joystick = Widget::Of(_mainJoystickObject->object());
    joystick.SetOffset(_controllerBasePos);
    joystick.Invalidate();
    _mainJoystickObject->alpha = 1;
}

}  // namespace ink

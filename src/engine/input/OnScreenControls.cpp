/*
 * Turns presses and drags on the screen into writes to a named control. Both the stick and the
 * button go through SendValue, which notes in `sent` whether the control was left away from zero,
 * so that OnDisable knows whether there is something to let go of.
 */
#include "engine/input/OnScreenControls.h"

#include <fmt/format.h>

#include "engine/content/Fields.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace ink {

INK_REGISTER(OnScreenStick);
INK_REGISTER(OnScreenButton);

void OnScreenControl::Describe(Fields& fields) {
    fields.Required("controlPath", controlPath);
    if (!Input::IsControl(controlPath)) fields.Fail(fmt::format("\"{}\" names no control", controlPath));
}

void OnScreenControl::SendValue(Vec2 value) {
    Service<Input>().WriteControl(controlPath, value);
    sent = value != Vec2{0};
}

void OnScreenControl::OnDisable() {
    if (sent) SendValue(Vec2{0});
}

void OnScreenStick::Describe(Fields& fields) {
    OnScreenControl::Describe(fields);
    fields("knob", knob)("range", range);
    if (range <= 0) fields.Fail("the range must be above 0");
}

void OnScreenStick::OnCreate() {
    // Push places the knob relative to this rest position, so that drags do not add up.
    if (knob) knobRest = knob->LocalPosition();
}

void OnScreenStick::Push(Vec2 newValue) {
    value = newValue;
    SendValue(value);
    if (knob) knob->SetLocalPosition(knobRest + Vec3{value * range, 0});
}

void OnScreenStick::OnPointerDown(const PointerEvent&) {
    Push(Vec2{0});
}

void OnScreenStick::OnDrag(const PointerEvent& event) {
    // With a range of 50 and a screen scale of 2, a drag of 50 pixels gives 0.5 and one of 100
    // gives 1; longer drags are cut to length 1.
    Vec2 pushed = (event.position - event.pressPosition) / (range * Canvas::ScreenScale());
    if (glm::dot(pushed, pushed) > 1) pushed = glm::normalize(pushed);
    Push(pushed);
}

void OnScreenStick::OnPointerUp(const PointerEvent&) {
    Push(Vec2{0});
}

void OnScreenStick::OnEndDrag(const PointerEvent&) {
    Push(Vec2{0});
}

void OnScreenStick::OnDisable() {
    // The base class would release the control but leave the knob where it was pushed.
    if (value != Vec2{0}) Push(Vec2{0});
    OnScreenControl::OnDisable();
}

void OnScreenButton::OnPointerDown(const PointerEvent&) {
    SendValue({1, 0});
}

void OnScreenButton::OnPointerUp(const PointerEvent&) {
    SendValue(Vec2{0});
}

}  // namespace ink

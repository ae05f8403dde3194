/*
 * Maps a value in a range to a position along a track and back. Values that are set or pointed at
 * end up in SetValueWithoutNotify, which clamps, rounds to the step and refreshes the label, fill
 * and handle. SetValue wraps it and raises the event.
 */
#include "engine/ui/Slider.h"

#include "engine/content/Fields.h"
#include "engine/text/Numbers.h"
#include "engine/ui/Label.h"

namespace ink {

INK_REGISTER(Slider);

void Slider::Describe(Fields& fields) {
    Control::Describe(fields);
    fields("min", minValue)("max", maxValue)("value", value)("step", step);
    fields("track", track)("fill", fill)("handle", handle)("valueLabel", valueLabel)("valueFormat", valueFormat);
    if (maxValue < minValue) fields.Fail("max must not be below min");
    fields.Operation("SetValue", this, &Slider::SetValue);
}

void Slider::SetValue(float newValue) {
    const float old = value;
    SetValueWithoutNotify(newValue);
    // Compares after clamping and rounding, so a drag within one step raises nothing.
    if (value != old) onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
    // Comparisons with NaN are false, so the negated test sends it to the minimum.
    if (!(newValue >= minValue)) newValue = minValue;  // NaN too
    newValue = std::min(newValue, maxValue);
    // Steps count from the minimum, and the cap keeps the maximum reachable: from 0 to 10 by 4,
    // the value 10 rounds to 12 and is cut back to 10.
    if (step > 0) newValue = std::min(maxValue, minValue + std::round((newValue - minValue) / step) * step);
    value = newValue;
    ShowValue();
}

void Slider::SetRange(float min, float max) {
    if (max < min) std::swap(min, max);
    minValue = min;
    maxValue = max;
    SetValue(value);
    ShowValue();
}

Vec2 Slider::ScreenPointOf(float someValue) const {
    const Rect rect = (track ? *track : widget()).ScreenRect();
    return {rect.min.x + ShareOf(someValue) * rect.Size().x, rect.Center().y};
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    Follow(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    Follow(event.position);
}

void Slider::Follow(Vec2 pixels) {
    if (!IsInteractable()) return;
    const Rect rect = (track ? *track : widget()).ScreenRect();
    // On a track from 100 to 300 pixels, a press at 250 gives 0.75. Points beyond the ends give
    // the ends.
    const float share = rect.Size().x > 0 ? Clamp01((pixels.x - rect.min.x) / rect.Size().x) : 0;
    SetValue(minValue + share * (maxValue - minValue));
}

void Slider::OnCreate() {
    Control::OnCreate();
    // Brings the value from the content into range and onto the step without telling listeners.
    SetValueWithoutNotify(value);
}

float Slider::ShareOf(float someValue) const {
    return maxValue > minValue ? Clamp01((someValue - minValue) / (maxValue - minValue)) : 0;
}

void Slider::ShowValue() {
    const float share = ShareOf(value);
    if (valueLabel) valueLabel->SetText(FormatNumber(value, valueFormat, Culture::Current));
    if (fill) {
        fill->SetAnchor(Anchor::Fill);
        fill->SetArea({Vec2{0}, {share, 1}});
    }
    if (handle) {
        handle->SetAnchor(Anchor::Center);
        handle->SetArea({{share, 0.5f}, {share, 0.5f}});
    }
}

}  // namespace ink

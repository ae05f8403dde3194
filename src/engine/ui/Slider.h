#pragma once

#include <string>

#include "engine/ui/Control.h"

namespace ink {

class Label;

/// A horizontal slider. Its value always lies in its range, and every change of it is notified.
class Slider final : public Control, public DragHandler {
public:
    void Describe(Fields& fields) override;

    float Value() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    /// Clamps the value into the new range.
    void SetRange(float min, float max);
    /// Where on the screen, in pixels, a press gives that value.
    Vec2 ScreenPointOf(float someValue) const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    Event<float> onValueChanged;

private:
    void OnCreate() override;
    float ShareOf(float someValue) const;
    /// Takes the value under a point of the screen.
    void Follow(Vec2 pixels);
    void ShowValue();

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    float step = 0;  // what the pointer's values are multiples of; 0 for any
    Ref<Widget> track;
    Ref<Widget> fill;               // a child of the track
    Ref<Widget> handle;             // a child of the track
    Ref<Label> valueLabel;          // shows the value, if given
    std::string valueFormat = "0";  // for FormatNumber
};

}  // namespace ink

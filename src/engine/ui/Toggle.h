#pragma once

#include <vector>

#include "engine/ui/Control.h"
#include "engine/ui/Theme.h"

namespace ink {

class Panel;
class View;

/// A control that is on or off: a switch, or a tab when it is below a ToggleGroup and has a page.
class Toggle : public Control {
public:
    void Describe(Fields& fields) override;

    bool IsOn() const { return isOn; }
    /// Raises the events when the value changes. Turning it on turns the others of its group off first.
    void SetOn(bool value) { Set(value, true); }
    void SetOnWithoutNotify(bool value) { Set(value, false); }

    void OnPointerClick(const PointerEvent& event) override;

    Event<bool> onValueChanged;
    /// Every click that reaches it while it can be used, also of a tab that is on already.
    Event<> onClick;
    Event<> onTurnedOn;
    Event<> onTurnedOff;

protected:
    void OnCreate() override;

private:
    void Update() override;
    void Set(bool value, bool notify);
    void ShowValue();

    bool isOn = false;
    Ref<View> page;   // shown while it is on
    Ref<Panel> face;  // takes the two styles
    Themed<PanelStyle> onStyle;
    Themed<PanelStyle> offStyle;
    Ref<Widget> knob;
    float knobTravel = 0;  // dp to the right when on
};

/// Keeps at most one of the toggles below it on. A tap cannot turn that one off.
class ToggleGroup final : public Component {
public:
    /// In tree order, inactive ones included.
    std::vector<Toggle*> Toggles() const;
    /// -1 when none is on.
    int SelectedIndex() const;
    /// Turns that toggle on. An index out of range changes nothing.
    void Select(int index);

    void Describe(Fields& fields) override;
};

}  // namespace ink

/*
 * Switches between on and off, showing it by a page, a face style and a sliding knob, and lets a
 * group keep at most one of its toggles on. Clicks lead to Set, which first turns the others of
 * the group off; ShowValue then updates the look and starts Update for the knob. The group stores
 * no selection but finds its toggles afresh on each call.
 */
#include "engine/ui/Toggle.h"

#include "engine/content/Fields.h"
#include "engine/scene/Time.h"
#include "engine/ui/Panel.h"
#include "engine/ui/View.h"

namespace ink {

INK_REGISTER(Toggle);
INK_REGISTER(ToggleGroup);

namespace {

/// dp a second that a switch's knob travels.
constexpr float knobSpeed = 600;

}  // namespace

void Toggle::Describe(Fields& fields) {
    Control::Describe(fields);
    fields("isOn", isOn)("page", page)("face", face)("onStyle", onStyle)("offStyle", offStyle)("knob", knob);
    fields("knobTravel", knobTravel)("onTurnedOn", onTurnedOn)("onTurnedOff", onTurnedOff);
    fields.Operation("SetOn", this, &Toggle::SetOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    // A toggle that takes no input raises no click either. A chosen tab, though, still raises one
    // without changing.
    if (!IsInteractable()) return;
    if (!isOn || !GetComponentInParent<ToggleGroup>()) SetOn(!isOn);  // a tab stays on until another is chosen
    onClick.Raise();
}

void Toggle::OnCreate() {
    Control::OnCreate();
    if (isOn) {
        // Content may turn several on; the first one wins.
        if (ToggleGroup* group = GetComponentInParent<ToggleGroup>()) {
            for (Toggle* other : group->Toggles()) {
                // Silent, and it clears the flag itself, so a toggle created later finds itself
                // off and does not take the choice back.
                if (other != this && other->isOn) other->Set(false, false);
            }
        }
    }
    ShowValue();
    // Puts the page and the knob straight into their final state, without the transition that
    // later changes show.
    if (page) page->SetVisibleInstantly(isOn);
    if (knob) knob->SetOffset({isOn ? knobTravel : 0, knob->Offset().y});
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn) return;
    if (value) {
        if (ToggleGroup* group = GetComponentInParent<ToggleGroup>()) {
            for (Toggle* other : group->Toggles()) {
                // Turning off skips the group search, so this goes one level deep. Listeners hear
                // of the old toggle's end before the new one's start.
                if (other != this && other->isOn) other->Set(false, notify);
            }
        }
    }
    // The state and the look change before the events, so a listener already reads the new value.
    isOn = value;
    ShowValue();
    if (!notify) return;
    onValueChanged.Raise(isOn);
    (isOn ? onTurnedOn : onTurnedOff).Raise();
}

void Toggle::ShowValue() {
    if (page) page->SetVisible(isOn);
    const Themed<PanelStyle>& style = isOn ? onStyle : offStyle;
    if (face && style.style) face->SetStyle(*style.style);
    if (knob) SetUpdating(true);
}

void Toggle::Update() {
    if (!knob) return SetUpdating(false);
    const float target = isOn ? knobTravel : 0;
    const Vec2 offset = knob->Offset();
    const float step = knobSpeed * Time::realDelta;
    // Lands exactly on the target once it is within one step, so the knob never swings past it and
    // the equality test below can stop the updates.
    const float x = std::abs(target - offset.x) <= step ? target : offset.x + (target > offset.x ? step : -step);
    knob->SetOffset({x, offset.y});
    knob->Invalidate();
    if (x == target) SetUpdating(false);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> mine;
    // Inactive toggles count too, so indices don't shift when one is hidden.
    for (Toggle* toggle : GetComponentsInChildren<Toggle>(Inactive::Include)) {
        // Leaves out toggles that belong to a group nested inside this one.
        if (toggle->GetComponentInParent<ToggleGroup>() == this) mine.push_back(toggle);
    }
    return mine;
}

int ToggleGroup::SelectedIndex() const {
    const std::vector<Toggle*> toggles = Toggles();
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (toggles[i]->IsOn()) return int(i);
    }
    return -1;
}

void ToggleGroup::Select(int index) {
    const std::vector<Toggle*> toggles = Toggles();
    if (index >= 0 && size_t(index) < toggles.size()) toggles[size_t(index)]->SetOn(true);
}

void ToggleGroup::Describe(Fields& fields) {
    fields.Operation("Select", this, &ToggleGroup::Select);
}

}  // namespace ink

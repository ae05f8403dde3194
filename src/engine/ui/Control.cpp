/*
 * Keeps the switch and the held flag of a pressable widget and passes both down through Affect, so
 * that the parts inside it can show them.
 */
#include "engine/ui/Control.h"

#include "engine/content/Fields.h"
#include "engine/ui/Label.h"

namespace ink {

void Control::Describe(Fields& fields) {
    fields("key", key)("text", text)("icon", icon)("interactable", interactable);
    fields.Operation("SetInteractable", this, &Control::SetInteractable);
}

bool Control::IsInteractable() const {
    return interactable && widget().State().interactable;
}

void Control::Affect(WidgetState& state) const {
    state.interactable = state.interactable && interactable;
    // This reads the flag combined just above, so a switch that is off further up greys this
    // control too.
    state.greyed = state.greyed || !state.interactable;
    state.pressed = held && state.interactable;
}

void Control::OnPointerDown(const PointerEvent&) {
    // A press on a control that is switched off never makes it look held.
    held = IsInteractable();
}

void Control::OnPointerUp(const PointerEvent&) {
    held = false;
}

void Control::OnCreate() {
    // The key wins when both are set; with neither, the label keeps its own text.
    if (!key.key.empty() || !text.empty()) {
        if (Label* label = GetComponentInChildren<Label>(Inactive::Include)) {
            if (!key.key.empty()) {
                label->SetKey(key.key);
            } else {
                label->SetText(text);
            }
        }
    }
    if (!icon.name.empty()) {
        if (Icon* glyph = GetComponentInChildren<Icon>(Inactive::Include)) glyph->SetIcon(icon);
    }
}

void Control::OnDisable() {
    // A control disabled in mid-press would otherwise still look held when it is enabled again.
    held = false;
}

}  // namespace ink

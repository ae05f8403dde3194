/*
 * Folds its settings into the state handed down the tree, so nested groups add up: alpha 0.5
 * inside 0.5 shows at 0.25, and one switch that is off holds for all below.
 */
#include "engine/ui/Group.h"

#include "engine/content/Fields.h"

namespace ink {

INK_REGISTER(Group);

void Group::Describe(Fields& fields) {
    fields("alpha", alpha)("interactable", interactable)("takesInput", takesInput);
}

void Group::Affect(WidgetState& state) const {
    state.alpha *= Clamp01(alpha);
    if (state.alpha <= 0.001f) state.visible = false;
    state.interactable = state.interactable && interactable;
    state.takesInput = state.takesInput && takesInput;
}

}  // namespace ink

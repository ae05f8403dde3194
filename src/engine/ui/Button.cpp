/*
 * Turns a click from a pointer, the focus or the described operation into events, all through the
 * check in Click.
 */
#include "engine/ui/Button.h"

#include "engine/content/Fields.h"

namespace ink {

INK_REGISTER(Button);

void Button::Describe(Fields& fields) {
    Control::Describe(fields);
    fields("onClick", onClick);
    fields.Operation("Click", this, &Button::Click);
}

void Button::Click() {
    if (!IsInteractable()) return;
    Clicked.Raise(*this);
    onClick.Raise();
}

}  // namespace ink

/*
 * Shows a line with its one answer and runs the context's callback when the answer is clicked. A
 * click does not hide the screen, so closing it is left to others.
 */
#include "game/ui/DialogScreen.h"

#include "engine/content/Fields.h"
#include "engine/ui/Label.h"

namespace ink {

INK_REGISTER(DialogScreen);

void DialogScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("npcTextLabel", npcTextLabel).Required("optionTextLabel", optionTextLabel);
    fields.Operation("OnOptionClick", this, &DialogScreen::OnOptionClick);
}

void DialogScreen::SetContext(Context value) {
    context = std::move(value);
    // The keys are read from the member, because value has been moved from.
    npcTextLabel->SetKey(context.NpcTextKey);
    optionTextLabel->SetKey(context.OptionTextKey);
}

void DialogScreen::OnOptionClick() {
    if (!IsVisible()) return;
    if (context.OnDialogEnd) context.OnDialogEnd();
}

}  // namespace ink

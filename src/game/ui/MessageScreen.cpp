/*
 * Puts a main hint line and an optional extra one on screen, in the info colour for a possible
 * interaction or the error colour for a failure. Both message calls set offset, text and colour
 * before they switch the main line on, and a timed error starts a routine that later consults
 * shouldHide. Separately, the screen can raise its canvas above another screen's and go back to
 * its former order once that screen's view has hidden.
 */
#include "game/ui/MessageScreen.h"

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "engine/ui/Widget.h"

namespace ink {

INK_REGISTER(MessageScreen);

void MessageScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("ActionName", ActionName)
        .Required("InteractionHint", InteractionHint)("ExtraActionName", ExtraActionName)(
            "ExtraInteractionHint", ExtraInteractionHint)("infoColor", infoColor)("errorCOlor", errorCOlor);
    fields.Operation("OnSecondHintClick", this, &MessageScreen::OnSecondHintClick);
}

void MessageScreen::ShowInteractionPossible(const std::string& label, const std::string& extraLabel, bool left) {
    ShiftMessageLeft(left);
    ActionName->SetText(label);
    ActionName->SetColor(infoColor);
    InteractionHint->SetActive(true);
    if (!ExtraInteractionHint) return;
    if (!extraLabel.empty()) {
        if (ExtraActionName) {
            ExtraActionName->SetText(extraLabel);
            ExtraActionName->SetColor(infoColor);
        }
        ExtraInteractionHint->SetActive(true);
    } else {
        ExtraInteractionHint->SetActive(false);
    }
}

void MessageScreen::ShowError(const std::string& label, bool left, float seconds) {
    if (ExtraInteractionHint) ExtraInteractionHint->SetActive(false);
    ShiftMessageLeft(left);
    ActionName->SetText(label);
    ActionName->SetColor(errorCOlor);
    InteractionHint->SetActive(true);
    if (seconds > 0) {
        shouldHide = true;
        StartRoutine(HideAfter(seconds));
    } else {
        shouldHide = false;
    }
}

Routine MessageScreen::HideAfter(float seconds) {
    if (ExtraInteractionHint) ExtraInteractionHint->SetActive(false);
    co_await Seconds(seconds);
    // The flag is read after the wait, so an untimed error shown in the meantime, which clears it,
    // is not hidden by an earlier timer.
    if (shouldHide) InteractionHint->SetActive(false);
}

void MessageScreen::HideInfo() {
    InteractionHint->SetActive(false);
    if (ExtraInteractionHint) ExtraInteractionHint->SetActive(false);
}

// The offset is absolute, so repeated calls do not add up: x becomes -200 or 0 and y stays as it
// was.
void MessageScreen::ShiftMessageLeft(bool left) {
    Widget& line = Widget::Of(*InteractionHint);
    line.SetOffset({left ? leftShift : 0, line.Offset().y});
}

void MessageScreen::LiftOver(BaseUIScreen& screen) {
    Canvas* own = GetComponent<Canvas>();
    const Canvas* other = screen.GetComponent<Canvas>();
    ink::View* view = screen.View();
    if (!own || !other || !other->order || !view) return;
    // Only the first lift records the resting order; a second one would otherwise save the raised
    // order as the one to return to. With an own order of 3 and another screen at 10, the canvas
    // goes to 11 and Lower brings back 3.
    if (!lifted) restingOrder = own->order;
    lifted = true;
    own->order = *other->order + 1;
    // Dropping an earlier subscription first keeps a single one when the lines are lifted over the
    // same view twice.
    view->onHidden.Unsubscribe(this);
    view->onHidden.Subscribe(this, [this, view] {
        view->onHidden.Unsubscribe(this);
        Lower();
    });
}

void MessageScreen::Lower() {
    if (!lifted) return;
    lifted = false;
    if (Canvas* own = GetComponent<Canvas>()) own->order = restingOrder;
}

}  // namespace ink

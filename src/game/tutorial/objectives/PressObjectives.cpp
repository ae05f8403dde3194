/*
 * Runs the steps that wait for a click on a button or tab, with the hand on one chosen control.
 * SetActive subscribes to the click of each listed control that exists, and any one of those
 * clicks completes the step, which then hides the hand. The variants with named buttons first fill
 * the button list from the scene and then reuse the plain button step.
 */
#include "game/tutorial/objectives/PressObjectives.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/tattoo/screens/EditTattooPriceScreen.h"

namespace ink {

INK_REGISTER(PressButtonObjective);
INK_REGISTER(PressNamedButtonsObjective);
INK_REGISTER(OpenTattooPriceEditObjective);
INK_REGISTER(PressTabObjective);

namespace {

/// The hand on the control at `index`, below the other canvases' sorting, when there is one.
template <class T>
void FocusHand(const std::vector<Ref<T>>& controls, int index, Vec3 shift, Vec3 rotation) {
    // The index comes from content. With three controls, 0 to 2 can get the hand, while -1 and 3
    // show none; the sign is tested before the cast to an unsigned type.
    if (index < 0 || index >= static_cast<int>(controls.size())) return;
    if (const T* control = controls[static_cast<size_t>(index)]) ShowHand(control->widget(), shift, rotation, false);
}

}  // namespace

// Buttons

void PressButtonObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("ButtonsToCheck", ButtonsToCheck)("ButtonIndexToFocus", ButtonIndexToFocus);
    fields("HandShift", HandShift)("HandRotation", HandRotation);
}

void PressButtonObjective::SetActive() {
    ListeningObjective::SetActive();
    for (Button* button : ButtonsToCheck) {
        // The button is given as the source, so that a button destroyed during the step is not
        // touched when listening ends.
        if (button) Listen(button->onClick, button, [this] { OnButtonClicked(); });
    }
    FocusHand(ButtonsToCheck, ButtonIndexToFocus, HandShift, HandRotation);
}

void PressButtonObjective::OnButtonClicked() {
    Log::Info("Button clicked tutorial");
    CompleteObjective(*this);
}

void PressButtonObjective::HandleDone() {
    ListeningObjective::HandleDone();
    HideHand();
}

void PressNamedButtonsObjective::Describe(Fields& fields) {
    PressButtonObjective::Describe(fields);
    fields("parent", parent)("ButtonsName", ButtonsName);
}

void PressNamedButtonsObjective::SetActive() {
    // The list is rebuilt at each activation, replacing whatever it held, so buttons from an
    // earlier activation do not stay in it.
    ButtonsToCheck.clear();
    if (parent && parent->object().IsActive()) {
        for (Button* button : parent->object().GetComponentsInChildren<Button>()) {
            // Only the start of the name has to match: with "AddToCartButton", a button named
            // "AddToCartButton2" is taken too.
            if (button->object().Name().starts_with(ButtonsName)) ButtonsToCheck.emplace_back(button);
        }
    }
    // This comes after the gathering, because the base subscribes to the list as it stands and
    // `ButtonIndexToFocus` counts within it.
    PressButtonObjective::SetActive();
}

void OpenTattooPriceEditObjective::SetActive() {
    PressNamedButtonsObjective::SetActive();
    // This has to follow the base call, which begins by ending all listening and would drop this
    // subscription.
    CompleteOn(EditTattooPriceScreen::OnShow);
}

// Tabs

void PressTabObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("TabsToCheck", TabsToCheck)("TabIndexToFocus", TabIndexToFocus);
    fields("HandShift", HandShift)("HandRotation", HandRotation);
}

void PressTabObjective::SetActive() {
    ListeningObjective::SetActive();
    for (Toggle* tab : TabsToCheck) {
        if (tab) Listen(tab->onClick, tab, [this] { OnTabClicked(); });
    }
    FocusHand(TabsToCheck, TabIndexToFocus, HandShift, HandRotation);
}

void PressTabObjective::OnTabClicked() {
    Log::Info("Tab clicked tutorial");
    CompleteObjective(*this);
}

void PressTabObjective::HandleDone() {
    ListeningObjective::HandleDone();
    HideHand();
}

}  // namespace ink

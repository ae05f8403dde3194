/*
 * Drives a screen through the View on its own object and keeps the reference once it is found. The
 * public methods that need the view fetch it through View(), so they also work before OnCreate has
 * run. Where the object has no view, that part is skipped and IsVisible answers false.
 */
#include "game/ui/BaseUIScreen.h"

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/View.h"

namespace ink {

INK_REGISTER(BaseUIScreen);

void BaseUIScreen::Describe(Fields& fields) {
    fields("view", view);
    // Named apart from the view's own, which would skip what a screen adds to them.
    fields.Operation("ShowScreen", this, &BaseUIScreen::Show);
    fields.Operation("HideScreen", this, &BaseUIScreen::Hide);
}

void BaseUIScreen::OnCreate() {
    if (!view) view = GetComponent<ink::View>();
}

ink::View* BaseUIScreen::View() {
    if (!view) view = GetComponent<ink::View>();
    return view.get();
}

void BaseUIScreen::Show() {
    // The object goes on first, so that the view starts to show on an active object.
    if (!object().IsActive()) object().SetActive(true);
    if (ink::View* shown = View()) shown->Show();
}

void BaseUIScreen::Hide() {
    if (ink::View* hidden = View()) hidden->Hide();
}

bool BaseUIScreen::IsVisible() {
    ink::View* current = View();
    return current && object().IsActive() && current->IsVisible();
}

void BaseUIScreen::SetInteractable(bool flag) {
    if (ink::View* current = View()) current->SetTakesInput(flag);
}

void BaseUIScreen::SetCanvasEnabled(bool flag) {
    if (auto* canvas = GetComponent<Canvas>()) canvas->SetEnabled(flag);
}

}  // namespace ink

/*
 * Turns drags into look input that doesn't depend on screen size: OnStart stores the screen's
 * height, and OnDrag divides each movement by it before raising the shared event.
 */
#include "game/player/ControllerRotationAreaUI.h"

#include "engine/content/Fields.h"

namespace ink {

INK_REGISTER(ControllerRotationAreaUI);

void ControllerRotationAreaUI::Describe(Fields& fields) {
    fields("multiplier", multiplier);
}

void ControllerRotationAreaUI::OnStart() {
    const float height = static_cast<float>(World::Current().ScreenSize().y);
    // The fallback keeps the division in OnDrag from dividing by zero.
    RectHeight = height > 0 ? height : 480;
}

void ControllerRotationAreaUI::OnDrag(const PointerEvent& event) {
    e_OnPlayerRotationControllerDrag.Raise(event.delta * multiplier * ScaleFactor / RectHeight);
}

}  // namespace ink

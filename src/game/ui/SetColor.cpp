/*
 * Two content-driven components that apply one colour from a list to a label or a graphic. Each
 * registers SetColor as an operation, and the target may be set in content or found on the
 * component's own object at the first call.
 */
#include "game/ui/SetColor.h"

#include "engine/content/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

namespace ink {

INK_REGISTER(SetColorTMP);
INK_REGISTER(SetColorGraphic);

void SetColorTMP::Describe(Fields& fields) {
    fields("colors", colors)("label", label);
    fields.Operation("SetColor", this, &SetColorTMP::SetColor);
}

void SetColorTMP::SetColor(int index) {
    if (!label) label = GetComponent<Label>();
    // The sign is checked before the size: with three colours 0 to 2 are applied, while -1 and 3
    // fall through.
    if (label && index >= 0 && index < static_cast<int>(colors.size())) label->SetColor(colors[index]);
}

void SetColorGraphic::Describe(Fields& fields) {
    fields("colors", colors)("graphic", graphic);
    fields.Operation("SetColor", this, &SetColorGraphic::SetColor);
}

void SetColorGraphic::SetColor(int index) {
    if (!graphic) graphic = GetComponent<Graphic>();
    if (graphic && index >= 0 && index < static_cast<int>(colors.size())) graphic->SetColor(colors[index]);
}

}  // namespace ink

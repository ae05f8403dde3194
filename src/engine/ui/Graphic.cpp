/*
 * Reads the fill settings and works out which part of a rectangle they cover.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/Fields.h"

namespace ink {

void FillGraphic::Describe(Fields& fields) {
    // A copy goes through the setter, so that a value from the fields is clamped too.
    float share = fillAmount;
    fields("fillMethod", fillMethod)("fillAmount", share);
    SetFillAmount(share);
}

Rect FillGraphic::FilledRect(Vec2 size) const {
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // At 0.25, a width of 200 becomes 50.
            return {Vec2{0}, {size.x * fillAmount, size.y}};
        case FillMethod::Vertical:
            return {Vec2{0}, {size.x, size.y * fillAmount}};
        case FillMethod::Radial:
            break;
    }
    return {Vec2{0}, size};
}

}  // namespace ink

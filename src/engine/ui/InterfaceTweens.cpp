/*
 * Builds interface tweens on the shared tween helpers: offsets and graphics go through a getter
 * and a setter, a group's alpha is written directly.
 */
#include "engine/ui/InterfaceTweens.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"
#include "engine/ui/Widget.h"

namespace ink {

Tween TweenOffset(Widget& widget, Vec2 to, float duration) {
    return TweenProperty(widget, &Widget::Offset, &Widget::SetOffset, to, duration);
}

Tween TweenFade(Group& group, float alpha, float duration) {
    return StartTween(group, duration, [&group, alpha] {
        // Keeps the alpha found at this moment as the start: from 1 to 0, t = 0.25 gives 0.75.
        return [&group, alpha, from = group.alpha](float t) { group.alpha = from + (alpha - from) * t; };
    });
}

Tween TweenFade(Graphic& graphic, float alpha, float duration) {
    return TweenProperty(
        graphic, [](const Graphic& faded) { return faded.GetColor().a; }, &Graphic::SetAlpha, alpha, duration);
}

}  // namespace ink

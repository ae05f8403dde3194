/*
 * Declares tweens that move a widget, or fade a group or a single graphic, to a target value.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/tween/Tween.h"

namespace ink {

class Graphic;
class Group;
class Widget;

/// Moves the anchored position.
Tween TweenOffset(Widget& widget, Vec2 to, float duration);
Tween TweenFade(Group& group, float alpha, float duration);
Tween TweenFade(Graphic& graphic, float alpha, float duration);

}  // namespace ink

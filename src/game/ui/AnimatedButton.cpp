#include "game/ui/AnimatedButton.h"

#include "engine/content/Fields.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/View.h"

namespace ink {

INK_REGISTER(AnimatedButton);

void AnimatedButton::Describe(Fields& fields) {
    Button::Describe(fields);
    fields("_isBackButton", _isBackButton);
}

void AnimatedButton::OnCreate() {
    Button::OnCreate();
    _baseButtonScale = transform().LocalScale();
}

void AnimatedButton::OnPointerDown(const PointerEvent& event) {
    Button::OnPointerDown(event);
    if (_wasClicked || !IsInteractable()) return;
    KillTweens(transform());
    TweenScale(transform(), _baseButtonScale * pressedScale, pressTime).SetUnscaled();
}

void AnimatedButton::OnPointerUp(const PointerEvent& event) {
    if (_wasClicked || !IsInteractable()) return;
    _wasClicked = true;
    if (event.dragging) _isDragging = true;
    Button::OnPointerUp(event);
    KillTweens(transform());
    Sequence(transform())
        .Append(TweenScale(transform(), _baseButtonScale, pressTime).SetUnscaled())
        .Append(TweenPunchScale(transform(), Vec3{punch}, pressTime, 10, 1).SetUnscaled())
        .SetUnscaled()
        .OnComplete(this, &AnimatedButton::HandleClick);
}

void AnimatedButton::HandleClick() {
    _wasClicked = false;
    transform().SetLocalScale(_baseButtonScale);
    if (_isDragging) {
        _isDragging = false;
        return;
    }
    // An advert that came up during the bounce holds the input and stands between the finger and the button: the
    // press was let go before it came, but it is no click on what the advert covers now.
    if (!IsLeaving() && !Service<Input>().IsHeld()) Click();
}

bool AnimatedButton::IsLeaving() const {
    for (const Transform* at = &transform(); at; at = at->Parent()) {
        if (const View* view = at->object().GetComponent<View>()) {
            if (!view->IsVisible()) return true;
        }
    }
    return false;
}

}  // namespace ink

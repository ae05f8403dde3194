/*
 * Drives a view between hidden and shown. SetVisible picks the direction and raises the opening
 * event, Update moves progress between 0 and 1, and Finish settles the state and raises the
 * closing event. Pose hands the motion to a widget, while Affect passes visibility, fade and input
 * on to whatever lies below.
 */
#include "engine/ui/View.h"

#include "engine/content/Fields.h"
#include "engine/scene/Time.h"

namespace ink {

INK_REGISTER(View);

namespace {

/// dp that a sliding view travels.
constexpr float slideDistance = 64;

float Smooth(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace

// Sets state and progress outright, so a value that is read in causes no transition and raises no
// events.
void View::Describe(Fields& fields) {
    bool shown = state == ViewState::Shown;
    fields("shown", shown)("transition", transition)("duration", duration)("moving", moving);
    state = shown ? ViewState::Shown : ViewState::Hidden;
    progress = shown ? 1 : 0;
    fields.Operation("Show", this, &View::Show).Operation("Hide", this, &View::Hide);
}

void View::SetVisible(bool visible) {
    if (visible == IsVisible()) return;
    state = visible ? ViewState::Showing : ViewState::Hiding;
    (visible ? onShow : onHide).Raise();
    widget().Invalidate();
    if (transition == Transition::None || duration <= 0) {
        Finish();
        return;
    }
    SetUpdating(true);
}

void View::SetVisibleInstantly(bool visible) {
    SetVisible(visible);
    // A view without a transition has already finished inside SetVisible; this test keeps its
    // closing event from coming twice.
    if (state == ViewState::Showing || state == ViewState::Hiding) Finish();
}

void View::Affect(WidgetState& inherited) const {
    if (state == ViewState::Hidden || !drawn) inherited.visible = false;
    if (transition != Transition::None) inherited.alpha *= Smooth(progress);
    if (state == ViewState::Hiding || !takesInput) inherited.takesInput = false;
}

void View::Update() {
    const float step = duration > 0 ? Time::realDelta / duration : 1;
    if (state == ViewState::Showing) {
        progress = std::min(1.0f, progress + step);
        if (progress >= 1) return Finish();
    } else if (state == ViewState::Hiding) {
        progress = std::max(0.0f, progress - step);
        if (progress <= 0) return Finish();
    } else {
        return SetUpdating(false);
    }
    Pose();
}

void View::OnDisable() {
    if (state == ViewState::Showing || state == ViewState::Hiding) Finish();
}

void View::Finish() {
    // Stops before raising the event, since a listener may start the opposite transition, whose
    // updates must go on.
    SetUpdating(false);
    if (state == ViewState::Showing) {
        state = ViewState::Shown;
        progress = 1;
        Pose();
        onShown.Raise();
    } else if (state == ViewState::Hiding) {
        state = ViewState::Hidden;
        progress = 0;
        Pose();
        onHidden.Raise();
    }
}

void View::Pose() {
    const float shown = Smooth(progress);
    Vec2 shift{0};
    float scale = 1;
    switch (transition) {
        case Transition::Pop:
            scale = 0.85f + 0.15f * shown;
            break;
        case Transition::FromLeft:
            // At progress 0.25 Smooth gives 0.156, so the shift is -64 * 0.844 = -54 dp.
            shift.x = -slideDistance * (1 - shown);
            break;
        case Transition::FromRight:
            shift.x = slideDistance * (1 - shown);
            break;
        case Transition::FromTop:
            shift.y = slideDistance * (1 - shown);
            break;
        case Transition::FromBottom:
            shift.y = -slideDistance * (1 - shown);
            break;
        default:
            break;
    }
    Widget& target = moving ? Widget::Of(*moving) : widget();
    target.SetMotion(shift, scale);
}

}  // namespace ink

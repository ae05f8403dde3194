/*
 * Reports the interface as a player meets it, from two calls: Walk gives the shown widgets with
 * their state, and Raycast gives what lies topmost at a point. ShownWidgets turns the walk into
 * plain records and VisibleTexts filters those, while ReachablePoint tries points against the
 * raycast. ReachablePoint looks at the part that is visible now, so for a widget in a list
 * ScrollIntoView comes first.
 */
#include "engine/ui/InterfaceQueries.h"

#include "engine/text/RichText.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollView.h"

namespace ink {

namespace {

// Goes by the type of the components, so a control whose handler is disabled still counts as one.
bool IsControl(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (dynamic_cast<PressHandler*>(component.get()) || dynamic_cast<DragHandler*>(component.get())) return true;
    }
    return false;
}

/// The control at or above an object, or the object itself.
const SceneObject& ControlOf(const SceneObject& object) {
    // The climb starts at the object itself: a button gives itself, and a label inside it gives
    // the button.
    for (const Transform* at = &object.transform(); at; at = at->Parent()) {
        if (IsControl(at->object())) return at->object();
    }
    return object;
}

}  // namespace

std::vector<WidgetInfo> ShownWidgets() {
    std::vector<WidgetInfo> infos;
    const Vec2 screen(World::Current().ScreenSize());
    for (const PaintedWidget& painted : Service<Interface>().Walk()) {
        SceneObject& object = painted.widget->object();
        const WidgetState& state = painted.state;
        WidgetInfo info;
        info.object = &object;
        info.rect = state.ScreenRect();
        info.isControl = IsControl(object);
        info.interactable = state.takesInput && state.interactable && !state.greyed;
        const Vec2 center = info.rect.Center();
        // Both rectangles must contain the centre, so a widget that shows just an edge is not in
        // view.
        info.inView = state.VisibleRect().Contains(center) && Rect{Vec2{0}, screen}.Contains(center);
        if (Label* label = object.GetComponent<Label>(); label && label->IsActiveAndEnabled()) {
            info.text = PlainText(label->Text());
            info.overflows = label->Overflows();
        } else if (info.isControl) {
            for (Label* label : object.GetComponentsInChildren<Label>()) {
                const std::string text = PlainText(label->Text());
                if (text.empty()) continue;
                // The blank goes between texts: labels "Buy", "" and "5" give "Buy 5".
                if (!info.text.empty()) info.text += ' ';
                info.text += text;
            }
        }
        infos.push_back(std::move(info));
    }
    return infos;
}

std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts;
    for (const WidgetInfo& info : ShownWidgets()) {
        // A button's record repeats the text of the labels in it. Asking for a Label keeps that
        // text from being listed twice.
        if (info.inView && !info.text.empty() && info.object && info.object->GetComponent<Label>()) {
            texts.push_back(info.text);
        }
    }
    return texts;
}

void ScrollIntoView(SceneObject& object) {
    Widget& target = Widget::Of(object);
    // Starts above the object, so a scroll view is not asked to scroll to itself, and goes from
    // the innermost list outwards.
    for (Transform* at = object.transform().Parent(); at; at = at->Parent()) {
        if (ScrollView* view = at->object().GetComponent<ScrollView>()) view->ScrollTo(target);
    }
}

std::optional<Vec2> ReachablePoint(SceneObject& object) {
    Widget& widget = Widget::Of(object);
    if (!widget.IsShown()) return std::nullopt;
    const Rect visible = widget.State().VisibleRect();
    if (visible.Size().x <= 0 || visible.Size().y <= 0) return std::nullopt;
    const SceneObject& control = ControlOf(object);
    const Interface& ui = Service<Interface>();
    // The centre first, then points towards the corners, for a widget that is partly covered.
    for (const Vec2 share : {Vec2{0.5f}, Vec2{0.2f}, Vec2{0.8f}, Vec2{0.2f, 0.8f}, Vec2{0.8f, 0.2f}}) {
        // A visible part at (100, 40) of size (200, 50) gives (200, 65) first, then (140, 50) and
        // (260, 80).
        const Vec2 point = visible.min + share * visible.Size();
        const std::vector<InterfaceHit> hits = ui.Raycast(point);
        if (hits.empty() || !hits.front().object) continue;
        const SceneObject& top = *hits.front().object;
        // The second test accepts a label covered by another part of its own button, since a press
        // there reaches the same control.
        if (top.transform().IsChildOf(object.transform()) || &ControlOf(top) == &control) return point;
    }
    return std::nullopt;
}

}  // namespace ink

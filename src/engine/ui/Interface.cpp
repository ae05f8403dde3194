/*
 * Paints all canvases and brings pointers, wheel and focus keys to their widgets. Walk flattens
 * the trees into one list from back to front; Paint reads it forwards and Raycast backwards, so
 * what is drawn last is hit first. Step keeps one Press for each pointer that is down: Begin finds
 * its handlers, Follow turns movement into drags, and End releases and perhaps clicks. Drop closes
 * a press whose release never came.
 */
#include "engine/ui/Interface.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Painter.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"

namespace ink {

namespace {

template <class Handler>
Handler* HandlerOf(Component* component) {
    // Handler interfaces are bases beside Component, not below it, so this has to be a dynamic
    // cast.
    return component ? dynamic_cast<Handler*>(component) : nullptr;
}

/// The nearest enabled component of that kind at or above an object.
template <class Handler>
Component* NearestHandler(SceneObject& start) {
    for (Transform* at = &start.transform(); at; at = at->Parent()) {
        for (const auto& component : at->object().Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return component.get();
        }
    }
    return nullptr;
}

// Asked again during a press, since a handler can be disabled, hidden or closed to input while the
// pointer is down. Null counts as no.
bool TakesInput(Component* handler) {
    if (!handler || !handler->IsActiveAndEnabled()) return false;
    Widget& widget = Widget::Of(handler->object());
    return widget.IsShown() && widget.State().takesInput;
}

PointerEvent EventOf(const PointerState& pointer, Vec2 delta = Vec2{0}, bool dragging = false) {
    return {pointer.id, pointer.position, delta, pointer.pressPosition, dragging};
}

}  // namespace

Interface::Interface() : System(Phase::Interface) {
    Service<RenderScene>().DrawingScreen.Subscribe(this, [this](DrawList& list) { Paint(list); });
    // The root state holds the screen's scale and size, so a resize makes what was worked out from
    // it stale.
    World::Current().ScreenResized.Subscribe(this, [this] {
        for (const Ref<Canvas>& canvas : canvases) {
            if (canvas) canvas->widget().Invalidate();
        }
    });
}

Interface::~Interface() = default;

// Each layer is a canvas tree with an order of its own, listed parents first. `end` is the index
// just past a widget's last descendant: for A with children B and D, and C inside B, the list is A
// B C D with ends 4, 3, 3, 4.
std::vector<PaintedWidget> Interface::Walk() const {
    struct Layer {
        int order = 0;
        size_t sequence = 0;
        Widget* root = nullptr;
        WidgetState state;
        std::vector<PaintedWidget> widgets;
    };
    std::vector<Layer> layers;
    for (const Ref<Canvas>& canvas : canvases) {
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        const WidgetState state = canvas->widget().State();
        layers.push_back({state.order, layers.size(), &canvas->widget(), state, {}});
    }
    const auto visit = [&](auto& self, Layer& layer, Widget& widget, const WidgetState& state) -> void {
        // Leaving here drops the whole subtree, so hidden widgets are neither painted, hit nor
        // focused.
        if (!state.visible || state.alpha <= 0) return;
        // An index, not a reference, because the visits below grow the vector and may move its
        // elements.
        const size_t index = layer.widgets.size();
        layer.widgets.push_back({&widget, state, 0});
        // Goes over a copy, so a change to the child list cannot upset the loop.
        for (const Ref<Widget>& child : std::vector<Ref<Widget>>(widget.Children())) {
            if (!child || !child->object().IsActive()) continue;
            WidgetState inner = state;
            child->Enter(inner);
            if (const Canvas* nested = child->GetComponent<Canvas>()) {
                if (!nested->IsActiveAndEnabled()) continue;
                if (nested->order) {
                    // The nested canvas leaves its parent's list and becomes a layer, but keeps
                    // the state it inherited, such as clip and alpha. Its order is compared with
                    // those of all layers, not just its parent's.
                    layers.push_back({inner.order, layers.size(), child.get(), inner, {}});
                    continue;
                }
            }
            self(self, layer, *child, inner);
        }
        layer.widgets[index].end = layer.widgets.size();
    };
    // The size is read anew each time round, so layers added by a visit get their own turn.
    for (size_t i = 0; i < layers.size(); ++i) {
        Layer layer = std::move(layers[i]);  // a visit may add layers
        visit(visit, layer, *layer.root, layer.state);
        layers[i] = std::move(layer);
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        // With equal orders the layer found first lies below.
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    std::vector<PaintedWidget> all;
    for (Layer& layer : layers) {
        const size_t offset = all.size();
        for (PaintedWidget& painted : layer.widgets) {
            // The ends counted from the layer's own start. Behind a layer of 4 widgets, an end of
            // 3 becomes 7.
            painted.end += offset;
            all.push_back(std::move(painted));
        }
    }
    return all;
}

// The topmost hit comes first, and a child comes before its parent because it is listed after it.
std::vector<InterfaceHit> Interface::Raycast(Vec2 pixels) const {
    std::vector<InterfaceHit> hits;
    const std::vector<PaintedWidget> widgets = Walk();
    for (auto painted = widgets.rbegin(); painted != widgets.rend(); ++painted) {
        const WidgetState& state = painted->state;
        if (!state.takesInput || !painted->widget->BlocksPointer()) continue;
        if (!state.VisibleRect().Contains(pixels)) continue;
        SceneObject& object = painted->widget->object();
        int layer = 0;
        // An object on layer 0 takes the first other layer found above it, and stays at 0 if there
        // is none.
        for (const Transform* at = &object.transform(); at && layer == 0; at = at->Parent()) {
            layer = at->object().Layer();
        }
        hits.push_back({&object, layer});
    }
    return hits;
}

void Interface::Paint(DrawList& list) const {
    const std::vector<PaintedWidget> widgets = Walk();
    Painter painter(list);
    std::vector<size_t> open;
    const auto close = [&](size_t index) {
        // The widgets painted since have changed the painter's state, so it is set back before the
        // parts paint over their children.
        painter.Begin(widgets[index].state);
        for (const Ref<WidgetPart>& part : widgets[index].widget->Parts()) {
            if (part && part->IsActiveAndEnabled()) Guarded(part.get(), [&] { part->PaintOver(painter); });
        }
    };
    // A ring around the focused control, painted once its screen is, so that a screen above covers it.
    const Control* control = Focused();
    Widget* focusedWidget = control ? &control->widget() : nullptr;
    bool ringDue = false;
    const auto paintRing = [&] {
        ringDue = false;
        const WidgetState state = focusedWidget->State();
        const PanelStyle& ring = Theme::Current().focus;
        WidgetState whole = state;
        // The ring lies outside the widget, where the widget's own clip could cut it off.
        whole.clip = {Vec2{-1e9f}, Vec2{1e9f}};
        painter.Begin(whole);
        const float room = ring.border + 2;
        // With a border of 2 the room is 4, so a widget of 100 by 40 gets a ring of 108 by 48.
        painter.Shape({.rect = {Vec2{-room}, state.size + room},
                       .color = ring.color,
                       .radius = ring.radius + room,
                       .border = std::max(ring.border, 1.0f)});
    };
    for (size_t i = 0; i < widgets.size(); ++i) {
        // Closes the widgets whose subtree ends before this one, innermost first. With A B C D and
        // ends 4, 3, 3, 4, reaching D closes C and then B, while A stays open until after the
        // loop.
        while (!open.empty() && widgets[open.back()].end <= i) {
            close(open.back());
            open.pop_back();
        }
        if (ringDue && open.empty()) paintRing();  // the focused control's screen is done
        painter.Begin(widgets[i].state);
        for (const Ref<WidgetPart>& part : widgets[i].widget->Parts()) {
            if (part && part->IsActiveAndEnabled()) Guarded(part.get(), [&] { part->Paint(painter); });
        }
        open.push_back(i);
        if (widgets[i].widget == focusedWidget) ringDue = true;
    }
    while (!open.empty()) {
        close(open.back());
        open.pop_back();
    }
    // The focused control was in the last layer, so no later widget set off its ring.
    if (ringDue) paintRing();
    list.SetClip(std::nullopt);
}

// Lost presses go first, then each pointer's press begins, moves and ends, all in one step if need
// be. Wheel and focus come last and so see what the handlers changed.
void Interface::Step() {
    const Pointers& pointers = Service<Pointers>();
    // Presses whose pointer has gone without a release are dropped.
    for (Press& press : presses) {
        // Drop must come before the erasing below, or the handlers would never hear that the press
        // is over.
        if (!pointers.Find(press.pointerId)) Drop(press);
    }
    std::erase_if(presses, [&](const Press& press) { return !pointers.Find(press.pointerId); });

    for (const PointerState& pointer : pointers.All()) {
        auto found = std::find_if(presses.begin(), presses.end(),
                                  [&](const Press& press) { return press.pointerId == pointer.id; });
        if (pointer.pressed) {
            // The pointer went down again before its release was seen, so the old press is closed
            // first.
            if (found != presses.end()) {
                Drop(*found);
                presses.erase(found);
            }
            Begin(pointer);
            // Begin adds to the vector, which makes the earlier iterator invalid.
            found = std::find_if(presses.begin(), presses.end(),
                                 [&](const Press& press) { return press.pointerId == pointer.id; });
        }
        if (found == presses.end()) continue;
        // Runs before End, so that movement in the frame of the release still reaches the drag.
        Follow(*found, pointer);
        if (pointer.released) {
            End(*found, pointer);
            // Looks the press up by id again instead of trusting an iterator across the handlers'
            // calls.
            std::erase_if(presses, [&](const Press& press) { return press.pointerId == pointer.id; });
        }
    }
    TurnWheel();
    Navigate();
}

void Interface::Focus(Control* control) {
    focused = control;
}

// The stored focus is left alone, so a control that was hidden or greyed for a while has the focus
// again afterwards.
Control* Interface::Focused() const {
    Control* control = focused;
    if (!control || !control->IsActiveAndEnabled() || !control->IsInteractable()) return nullptr;
    Widget& widget = control->widget();
    return widget.IsShown() && widget.State().takesInput ? control : nullptr;
}

void Interface::MoveFocus(Vec2 direction) {
    const Control* from = Focused();
    const Vec2 origin = from ? from->widget().ScreenRect().Center() : Vec2{-1e9f, 1e9f};
    Control* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (const PaintedWidget& painted : Walk()) {
        const WidgetState& state = painted.state;
        // A control clipped down to no width, such as one scrolled out of sight, cannot take the
        // focus.
        if (!state.takesInput || !state.interactable || state.VisibleRect().Size().x <= 0) continue;
        Control* control = painted.widget->GetComponent<Control>();
        if (!control || control == from || !control->IsActiveAndEnabled()) continue;
        const Vec2 offset = state.VisibleRect().Center() - origin;
        // Without a focus, the first control is the one nearest the top left corner.
        const float along = from ? glm::dot(offset, direction) : 0;
        // Just what lies ahead counts, by more than half a pixel. At the edge nothing qualifies
        // and the focus stays put; it does not wrap round.
        if (from && along <= 0.5f) continue;
        const float score =
            from ? along + 2 * std::abs(direction.x * offset.y - direction.y * offset.x) : glm::length(offset);
        if (score < bestScore) bestScore = score, best = control;
    }
    if (best) focused = best;
}

void Interface::Navigate() {
    Input* input = World::Current().Find<Input>();
    if (!input) return;
    // The gamepad's buttons count once, as they go down. Their state is followed also while the input is held, so
    // that a button that went down for the holder (one that closed a card, say) is no press here once the hold ends.
    const std::array<const char*, 5> paths{"<Gamepad>/buttonSouth", "<Gamepad>/dpad/up", "<Gamepad>/dpad/down",
                                           "<Gamepad>/dpad/left", "<Gamepad>/dpad/right"};
    const bool held = input->IsHeld();
    std::array<bool, 5> went{};
    {
        const Input::Unheld devices(*input);
        for (size_t i = 0; i < paths.size(); ++i) {
            bool down = false;
            if (Input::IsControl(paths[i])) down = input->ReadControl(paths[i]).x > 0.5f;
            // Compares with the state of the last step, so it must come before that state is
            // overwritten.
            went[i] = down && !buttonsHeld[i] && !held;
            buttonsHeld[i] = down;
        }
    }
    const std::array<std::pair<Vec2, bool>, 4> moves{{{{0, 1}, went[1] || input->WasKeyPressed("up")},
                                                      {{0, -1}, went[2] || input->WasKeyPressed("down")},
                                                      {{-1, 0}, went[3] || input->WasKeyPressed("left")},
                                                      {{1, 0}, went[4] || input->WasKeyPressed("right")}}};
    // Moves come before the press, so when both fall in one step the newly focused control is
    // pressed.
    for (const auto& [direction, wanted] : moves) {
        if (wanted) MoveFocus(direction);
    }
    if (!went[0] && !input->WasKeyPressed("enter") && !input->WasKeyPressed("space")) return;
    Control* control = Focused();
    if (!control) return;
    Guarded(control, [&] {
        if (auto* button = dynamic_cast<Button*>(control)) {
            button->Click();
        } else if (auto* toggle = dynamic_cast<Toggle*>(control)) {
            // The event is empty because no pointer is involved. Controls that are neither button
            // nor toggle do nothing here.
            toggle->OnPointerClick({});
        }
    });
}

void Interface::TurnWheel() const {
    const Input* input = World::Current().Find<Input>();
    if (!input || input->MouseScroll().y == 0) return;
    // The topmost hit alone decides, so a widget that covers a scroll view from outside it keeps
    // the wheel from it.
    const std::vector<InterfaceHit> hits = Raycast(input->MousePosition());
    if (hits.empty() || !hits.front().object) return;
    for (Transform* at = &hits.front().object->transform(); at; at = at->Parent()) {
        if (ScrollView* view = at->object().GetComponent<ScrollView>(); view && view->IsActiveAndEnabled()) {
            view->TurnWheel(input->MouseScroll().y);
            return;
        }
    }
}

void Interface::Begin(const PointerState& pointer) {
    // The last position starts at the press position, so movement later in the same frame is not
    // lost to Follow.
    Press press{pointer.id, nullptr, nullptr, pointer.pressPosition, pointer.pressPosition, false};
    const std::vector<InterfaceHit> hits = Raycast(pointer.pressPosition);
    if (!hits.empty() && hits.front().object) {
        // The two are sought separately: a press on a button inside something draggable goes to
        // the button, a drag to what lies around it.
        press.pressHandler = NearestHandler<PressHandler>(*hits.front().object);
        press.dragHandler = NearestHandler<DragHandler>(*hits.front().object);
    }
    if (Component* handler = press.pressHandler) {
        PointerEvent event = EventOf(pointer);
        // The pointer may have moved on since it went down, but the handler is told where the
        // press began.
        event.position = pointer.pressPosition;
        Guarded(handler, [&] { HandlerOf<PressHandler>(handler)->OnPointerDown(event); });
    }
    // Recorded even when nothing was hit. Such a press has no handlers, so moving onto a control
    // afterwards does not press it.
    presses.push_back(press);
}

void Interface::Follow(Press& press, const PointerState& pointer) {
    // A handler that stops taking input is released at once and forgotten, so End cannot click it.
    // It is cleared before the call, so it does not get a second release.
    if (press.pressHandler && !TakesInput(press.pressHandler)) {
        Component* handler = press.pressHandler;
        press.pressHandler = nullptr;
        Guarded(handler, [&] { HandlerOf<PressHandler>(handler)->OnPointerUp(EventOf(pointer, {}, true)); });
    }
    if (press.dragging && !TakesInput(press.dragHandler)) {
        Component* handler = press.dragHandler;
        press.dragHandler = nullptr;
        press.dragging = false;
        if (handler) Guarded(handler, [&] { HandlerOf<DragHandler>(handler)->OnEndDrag(EventOf(pointer)); });
        return;
    }
    if (pointer.position == press.lastPosition) return;
    Component* dragger = press.dragHandler;
    if (!press.dragging) {
        const float moved = glm::length(pointer.position - press.pressPosition);
        // The threshold grows with the screen scale, so it is the same in dp everywhere. Returning
        // before lastPosition is updated saves up the movement: pressed at 100 and moved to 104
        // and then past the threshold to 120, the first delta is 20, not 16.
        if (!dragger || !TakesInput(dragger) || moved < dragDistance * Canvas::ScreenScale()) return;
        press.dragging = true;
        // A component that handles both keeps its press, and so can still be clicked when the drag
        // ends over it.
        if (Component* handler = press.pressHandler; handler && handler != dragger) {
            press.pressHandler = nullptr;  // the drag takes the press over
            Guarded(handler, [&] { HandlerOf<PressHandler>(handler)->OnPointerUp(EventOf(pointer, {}, true)); });
        }
        Guarded(dragger, [&] { HandlerOf<DragHandler>(dragger)->OnBeginDrag(EventOf(pointer, {}, true)); });
    }
    const Vec2 delta = pointer.position - press.lastPosition;
    press.lastPosition = pointer.position;
    // Looked at again because OnBeginDrag has run since.
    if (press.dragHandler) {
        Guarded(dragger, [&] { HandlerOf<DragHandler>(dragger)->OnDrag(EventOf(pointer, delta, true)); });
    }
}

// The drag ends first, then the press is released, and the click comes last.
void Interface::End(Press& press, const PointerState& pointer) {
    if (press.dragging && press.dragHandler) {
        Component* dragger = press.dragHandler;
        Guarded(dragger, [&] { HandlerOf<DragHandler>(dragger)->OnEndDrag(EventOf(pointer, {}, true)); });
    }
    Component* handler = press.pressHandler;
    if (!handler) return;
    Guarded(handler, [&] { HandlerOf<PressHandler>(handler)->OnPointerUp(EventOf(pointer, {}, press.dragging)); });
    // Cast after the release has been handled, so the click goes by what is on screen then.
    const std::vector<InterfaceHit> hits = Raycast(pointer.position);
    // The topmost hit must lie within the handler's tree: a release elsewhere, or on something
    // that covers it, is no click.
    const bool over =
        !hits.empty() && hits.front().object && hits.front().object->transform().IsChildOf(handler->transform());
    if (over && press.pressHandler) {
        Guarded(handler, [&] { HandlerOf<PressHandler>(handler)->OnPointerClick(EventOf(pointer)); });
    }
}

void Interface::Drop(Press& press) {
    // The pointer itself may be gone, so the event is made up from the last position the press
    // knew.
    const PointerState lost{press.pointerId, press.lastPosition, press.pressPosition};
    if (press.dragging && press.dragHandler) {
        Component* dragger = press.dragHandler;
        Guarded(dragger, [&] { HandlerOf<DragHandler>(dragger)->OnEndDrag(EventOf(lost)); });
    }
    if (Component* handler = press.pressHandler) {
        Guarded(handler, [&] { HandlerOf<PressHandler>(handler)->OnPointerUp(EventOf(lost, {}, true)); });
    }
    // Clears the handlers, so dropping twice calls nobody twice, but keeps the id by which Step
    // removes the press.
    press = Press{press.pointerId};
}

}  // namespace ink

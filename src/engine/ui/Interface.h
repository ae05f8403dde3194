#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Pointers.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/WidgetPart.h"

namespace ink {

class Canvas;
class Control;
class DrawList;

struct InterfaceHit {
    Ref<SceneObject> object;
    /// The object's layer; layer 0 stands for that of the nearest ancestor that has another.
    int layer = 0;
};

/// A canvas's widgets in painting order, with the state that each is in.
struct PaintedWidget {
    Widget* widget = nullptr;
    WidgetState state;
    size_t end = 0;  // the index after its last descendant
};

/// All screen canvases: `Service<Interface>()`. It hands pointers to their widgets and draws them.
///
/// Each frame it reads `Service<Pointers>()`. A press goes to the nearest press handler at or above the topmost
/// widget under it, and its drags to the nearest drag handler. Once the pointer has moved `dragDistance` from the
/// press, a drag handler that is not the press handler takes the press over: the press ends without a click.
///
/// Keys and gamepads reach one focused control: enter, space or the gamepad's south button press it, and the arrow
/// keys or the d-pad move the focus to the nearest control in that direction.
class Interface final : public System {
public:
    /// dp that a pointer moves before a press becomes a drag.
    static constexpr float dragDistance = 10;

    Interface();
    ~Interface() override;

    /// Every widget that takes input at a point of the screen, topmost first.
    std::vector<InterfaceHit> Raycast(Vec2 pixels) const;
    /// Every shown widget of the screen canvases in painting order, lowest canvas first.
    std::vector<PaintedWidget> Walk() const;

    /// Null takes the focus away. A control that is not shown or not interactable cannot hold it.
    void Focus(Control* control);
    Control* Focused() const;
    /// Moves the focus to the nearest control in a direction (y up), or to the first control when none has it.
    void MoveFocus(Vec2 direction);

    void Paint(DrawList& list) const;
    void Step() override;

private:
    friend class Canvas;

    struct Press {
        int pointerId = 0;
        Ref<Component> pressHandler;
        Ref<Component> dragHandler;
        Vec2 pressPosition{0};
        Vec2 lastPosition{0};
        bool dragging = false;
    };

    void Begin(const PointerState& pointer);
    void Follow(Press& press, const PointerState& pointer);
    void End(Press& press, const PointerState& pointer);
    /// Ends what a press is doing, without a click.
    void Drop(Press& press);
    /// The mouse wheel scrolls the list under the mouse.
    void TurnWheel() const;
    /// Keys and gamepad buttons for the focused control.
    void Navigate();

    std::vector<Ref<Canvas>> canvases;
    std::vector<Press> presses;
    Ref<Control> focused;
    std::array<bool, 5> buttonsHeld{};  // the gamepad's south button and d-pad in the last frame
};

}  // namespace ink

#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"

namespace ink {

class Layout;
class WidgetPart;
struct FieldSource;
struct WidgetState;

/// Where a widget sits in its parent. An "Edge" stretches along that edge, and Fill stretches both ways.
enum class Anchor {
    Fill,
    Center,
    Left,
    Right,
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    LeftEdge,
    RightEdge,
    TopEdge,
    BottomEdge,
};

/// Room on four sides. Content writes one number, [horizontal, vertical] or [left, top, right, bottom].
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;

    Vec2 Total() const { return {left + right, top + bottom}; }
    Rect Shrink(Rect rect) const;
};

void ReadField(const FieldSource& source, Insets& field);

/// The rectangle of an object below a canvas. Every such object has one: where content gives none, one that fills
/// its parent is added. docs/interface.md explains the rules.
///
/// Lengths are dp, with y up. A widget's local space has its origin at the bottom left corner. The transform's local
/// position, roll and scale apply on top of the layout, about the pivot, so any tween works on a widget.
/// Layout happens when something asks, and only where something changed.
class Widget final : public Component {
public:
    /// The object's widget, added if need be.
    static Widget& Of(SceneObject& object);

    void Describe(Fields& fields) override;

    /// The anchored position: the shift from where the anchor or the parent's layout puts it.
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value) { offset = value; }
    void SetAnchor(Anchor value);
    /// The part of the parent that it is anchored in, in shares from 0 to 1.
    void SetArea(Rect shares);
    /// 0 on an axis fits the content.
    void SetSize(Vec2 value);
    void SetHeight(float height) { SetSize({size.x, height}); }

    /// As laid out.
    Vec2 Size();
    /// The bounds in pixels. On a world canvas they are in the canvas's dp.
    Rect ScreenRect();
    Vec2 ScreenToLocal(Vec2 pixels);
    /// Sets the offset that puts the pivot at a point of the screen.
    void MoveToScreenPoint(Vec2 pixels);
    /// It is active on an enabled canvas, in no hidden view and not faded out. It may be scrolled out of sight.
    bool IsShown();
    /// Everything that it inherits, with its own parts applied.
    WidgetState State();

    /// Null for a root canvas and outside any canvas.
    Widget* Parent() const;
    /// The active children, laid out.
    const std::vector<Ref<Widget>>& Children();
    const std::vector<Ref<WidgetPart>>& Parts();

    // For layouts and other parts of the toolkit.

    /// Something that its size or its children's places depend on has changed.
    void Invalidate();
    /// With the margin.
    float PreferredWidth();
    float PreferredHeight(float outerWidth);
    bool HasFixedSize(int axis) const { return size[axis] > 0; }
    float Grow() const { return grow; }
    /// It takes a place in its parent's layout: it does not float and is no empty label or icon.
    bool IsInFlow();
    /// Gives it the whole of a rectangle of the parent, less its margin.
    void PlaceIn(Rect slot);
    /// Places it in a rectangle of the parent by its anchor.
    void AnchorIn(Rect slot);
    /// The shift and scale of a view's transition.
    void SetMotion(Vec2 shift, float scale);
    /// Turns the parent's state into this widget's. The parent must be laid out.
    void Enter(WidgetState& state);
    /// A pointer over it hits it.
    bool BlocksPointer();

private:
    void OnEnable() override;
    void OnChildrenChanged() override;

    void Refresh();
    void EnsurePlaced();
    void Arrange();
    void Resize(Vec2 value);
    float Limit(float length, int axis) const;

    std::optional<Anchor> anchor;  // left out: Center when it has a size, else Fill
    Rect area{Vec2{0}, Vec2{1}};
    Insets margin;
    Vec2 size{0};
    Vec2 minSize{0};
    Vec2 maxSize{0};  // 0 sets no limit
    Vec2 offset{0};
    Vec2 pivot{0.5f};
    float grow = 0;
    bool floating = false;
    std::optional<bool> blocks;

    Vec2 motionShift{0};
    float motionScale = 1;

    Vec2 placedAt{0};  // in the parent
    Vec2 placedSize{0};
    std::optional<float> measuredWidth;
    std::optional<Vec2> measuredHeight;  // x is the width that it holds for
    std::vector<Ref<Widget>> children;
    std::vector<Ref<WidgetPart>> parts;
    Ref<Layout> layout;
    size_t componentsSeen = 0;
    bool handlesPointer = false;
    bool childrenStale = true;
    bool arranged = false;
};

/// Content names the object; its widget is added if need be.
void ReadField(const FieldSource& source, Ref<Widget>& field);

}  // namespace ink

#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widget.h"

namespace ink {

class Painter;

/// A map from one plane to another that keeps lines straight.
struct Affine {
    glm::mat2 linear{1};
    Vec2 shift{0};

    Vec2 operator()(Vec2 point) const { return linear * point + shift; }
    Affine operator*(const Affine& first) const { return {linear * first.linear, (*this)(first.shift)}; }
    /// A map that squashes the plane flat has no inverse, and gives the origin.
    Vec2 Inverse(Vec2 point) const;
    Rect Bounds(Rect rect) const;
};

/// What a widget inherits from its ancestors and hands on to its children.
struct WidgetState {
    Affine toScreen;
    Vec2 size{0};
    Rect clip;              // pixels
    float pixelsPerDp = 1;  // of the canvas, whatever tweens do
    Color foreground;       // for text and icons, chosen by the panel below them
    float alpha = 1;
    int order = 0;
    bool visible = true;
    bool takesInput = true;
    bool interactable = true;
    bool pressed = false;
    bool greyed = false;

    Rect ScreenRect() const { return toScreen.Bounds({Vec2{0}, size}); }
    /// The part of ScreenRect inside the clip. Its size is 0 on some axis when there is none.
    Rect VisibleRect() const;
};

/// Base of the components that give a widget its looks, layout and behaviour.
class WidgetPart : public Component {
public:
    Widget& widget() const;

    /// Changes the state of the widget and of everything below it.
    virtual void Affect(WidgetState&) const {}
    /// Draws below the children.
    virtual void Paint(Painter&) {}
    /// Draws above the children.
    virtual void PaintOver(Painter&) {}
    virtual float ContentWidth() { return 0; }
    virtual float ContentHeight(float /*width*/) { return 0; }
    /// It has nothing to show, so a row or column leaves no gap for it.
    virtual bool IsBlank() const { return false; }
    virtual bool BlocksPointer() const { return false; }

protected:
    /// Something that the content's size depends on has changed.
    void InvalidateLayout() const;

private:
    mutable Ref<Widget> owningWidget;
};

}  // namespace ink

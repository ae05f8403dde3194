#pragma once

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/ui/WidgetPart.h"

namespace ink {

class DrawList;
class Texture;
struct RoundedRect;
struct TextLayout;

/// What a widget part paints with: shapes in the widget's own dp, turned into pixels of the screen's DrawList and
/// faded, greyed and clipped as the widget's state says.
class Painter {
public:
    explicit Painter(DrawList& drawList) : list(drawList) {}

    /// Makes the state current and clips to it.
    void Begin(const WidgetState& widgetState);
    const WidgetState& State() const { return state; }

    /// A rectangle of the widget in pixels.
    Rect ToScreen(const Rect& local) const { return state.toScreen.Bounds(local); }
    /// A length of the widget in pixels.
    float ToPixels(float dp) const;
    /// The colour as the state shows it: faded with the widget, and grey while the widget is greyed.
    Color Tint(Color color) const;

    /// The shape's lengths are dp; its rectangle is in the widget's space.
    void Shape(RoundedRect shape);
    void Picture(const Rect& local, Color color, const Texture* texture, const Rect& uv);
    /// A convex polygon in the widget's space.
    void Polygon(std::span<const Vec2> corners, Color color);
    /// Text laid out in a box of the widget, with an outline of that many dp when it is above 0.
    void Text(const TextLayout& layout, const Rect& box, Color color, float outline = 0, Color outlineColor = {});

    DrawList& list;

private:
    WidgetState state;
};

}  // namespace ink

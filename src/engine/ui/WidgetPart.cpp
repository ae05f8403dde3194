/*
 * Does the geometry that widgets share, from maps between planes to clipped bounds, and ties a
 * part to its object's widget.
 */
#include "engine/ui/WidgetPart.h"

namespace ink {

Vec2 Affine::Inverse(Vec2 point) const {
    if (std::fabs(glm::determinant(linear)) < 1e-12f) return Vec2{0};
    return glm::inverse(linear) * (point - shift);
}

Rect Affine::Bounds(Rect rect) const {
    // Takes all four corners, since a turned rectangle's extremes can lie at any of them.
    const Vec2 corners[] = {(*this)(rect.min), (*this)(rect.max), (*this)({rect.min.x, rect.max.y}),
                            (*this)({rect.max.x, rect.min.y})};
    Rect bounds{corners[0], corners[0]};
    for (const Vec2 corner : corners) {
        bounds.min = glm::min(bounds.min, corner);
        bounds.max = glm::max(bounds.max, corner);
    }
    return bounds;
}

Rect WidgetState::VisibleRect() const {
    const Rect screen = ScreenRect();
    Rect visible{glm::max(screen.min, clip.min), glm::min(screen.max, clip.max)};
    visible.max = glm::max(visible.max, visible.min);
    return visible;
}

Widget& WidgetPart::widget() const {
    // Looked up once and kept; Of adds a widget when the object has none.
    if (!owningWidget) owningWidget = &Widget::Of(object());
    return *owningWidget;
}

void WidgetPart::InvalidateLayout() const {
    widget().Invalidate();
}

}  // namespace ink

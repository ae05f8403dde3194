/*
 * Keeps a scroll distance in dp from the top and places the content by it. Arrange measures the
 * overhang and positions the content, while other changes of the distance go through MoveTo, which
 * clamps and invalidates. Dragging moves the content directly and adds up the movement of each
 * frame; Update turns that into a velocity, then lets it run down once the drag has ended.
 */
#include "engine/ui/ScrollView.h"

#include "engine/content/Fields.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Time.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Theme.h"

namespace ink {

INK_REGISTER(ScrollView);

namespace {

constexpr float wheelStep = 48;  // dp a notch
constexpr float glideDecay = 4;  // of the velocity, a second
constexpr float barWidth = 6;    // dp

}  // namespace

void ScrollView::Describe(Fields& fields) {
    Layout::Describe(fields);
    fields("content", content);
    fields.Operation("ScrollToTop", this, &ScrollView::ScrollToTop);
}

Widget* ScrollView::Content() const {
    if (content) return content;
    const auto& children = widget().Children();
    return children.empty() ? nullptr : children.front().get();
}

float ScrollView::Scroll() const {
    return scroll;
}

float ScrollView::MaxScroll() const {
    // Arrange writes overhang, so the layout has to be current before it is read.
    widget().Size();  // lays out
    return overhang;
}

void ScrollView::SetScroll(float distance) {
    // Ends a running glide, which would otherwise carry on from the new place.
    velocity = 0;
    MoveTo(distance);
}

void ScrollView::ScrollTo(Widget& target) {
    const WidgetState view = widget().State();
    const Rect shown = view.VisibleRect();
    const Rect wanted = target.ScreenRect();
    const float pixelsPerDp = glm::length(view.toScreen.linear * Vec2{0, 1});
    if (pixelsPerDp <= 0) return;
    // The top edge is tested first, so a target that sticks out at both ends is aligned by its
    // top. The pixel distance is divided back into dp, the unit of scroll.
    if (wanted.max.y > shown.max.y) {
        SetScroll(scroll - (wanted.max.y - shown.max.y) / pixelsPerDp);
    } else if (wanted.min.y < shown.min.y) {
        SetScroll(scroll + (shown.min.y - wanted.min.y) / pixelsPerDp);
    }
}

void ScrollView::TurnWheel(float notches) {
    SetScroll(scroll - notches * wheelStep);
}

void ScrollView::Arrange(Vec2 size) {
    Widget* inside = Content();
    if (!inside) {
        overhang = 0;
        return;
    }
    // Content shorter than the view is stretched to it, so the overhang is never negative.
    const float height = std::max(size.y, inside->PreferredHeight(size.x));
    overhang = height - size.y;
    scroll = glm::clamp(scroll, 0.0f, overhang);
    // With a view of 100 and content of 300, scroll 0 places it from -200 to 100 and scroll 200
    // from 0 to 300.
    inside->PlaceIn({{0, size.y - height + scroll}, {size.x, size.y + scroll}});
}

void ScrollView::Affect(WidgetState& state) const {
    const Rect own = state.ScreenRect();
    // Intersects the two rectangles; the outer max keeps the upper corner from falling below the
    // lower one when they don't overlap.
    state.clip = {glm::max(state.clip.min, own.min),
                  glm::max(glm::min(state.clip.max, own.max), glm::max(state.clip.min, own.min))};
}

Rect ScrollView::Thumb() const {
    const Vec2 size = widget().Size();
    const float total = size.y + overhang;
    // A view of 200 over content of 800 gives a thumb of 50. The floor of 24 keeps it visible on
    // very long content.
    const float length = std::max(size.y * size.y / total, 24.0f);
    const float top = size.y - (size.y - length) * (overhang > 0 ? scroll / overhang : 0);
    return {{size.x - barWidth - 2, top - length}, {size.x - 2, top}};
}

void ScrollView::PaintOver(Painter& painter) {
    if (overhang <= 0.5f) return;
    const PanelStyle& bar = Theme::Current().scrollBar;
    painter.Shape({.rect = Thumb(), .color = bar.color, .radius = std::max(bar.radius, barWidth / 2)});
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    dragging = true;
    velocity = 0;
    draggedThisFrame = 0;
    SetUpdating(true);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const float pixelsPerDp = glm::length(widget().State().toScreen.linear * Vec2{0, 1});
    if (pixelsPerDp <= 0) return;
    // Moving the finger up brings what lies further down into view.
    const float distance = event.delta.y / pixelsPerDp;
    draggedThisFrame += distance;
    MoveTo(scroll + distance);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging = false;
}

void ScrollView::Update() {
    if (dragging) {
        // A frame without movement gives 0, so a finger that rests before it lifts starts no
        // glide.
        velocity = draggedThisFrame / Time::realDelta;
        draggedThisFrame = 0;
        return;
    }
    if (std::abs(velocity) < 5) {
        velocity = 0;
        SetUpdating(false);
        return;
    }
    const float before = scroll;
    MoveTo(scroll + velocity * Time::realDelta);
    // Exponential decay slows the glide alike at any frame rate: about 37% of the velocity is left
    // after a quarter of a second.
    velocity *= std::exp(-glideDecay * Time::realDelta);
    if (scroll == before) velocity = 0;  // it met an end
}

void ScrollView::MoveTo(float distance) {
    const float clamped = glm::clamp(distance, 0.0f, MaxScroll());
    if (clamped == scroll) return;
    scroll = clamped;
    widget().Invalidate();
}

}  // namespace ink

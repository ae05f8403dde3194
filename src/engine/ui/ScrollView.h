#pragma once

#include "engine/ui/Layout.h"
#include "engine/ui/PointerEvents.h"

namespace ink {

/// A window onto its one child, the content, which is as wide as the view and as tall as it likes. It scrolls up and
/// down by dragging, by the wheel and by its bar, and glides on after a flick.
class ScrollView final : public Layout, public DragHandler {
public:
    void Describe(Fields& fields) override;

    /// dp from the top, from 0 to MaxScroll.
    float Scroll() const;
    float MaxScroll() const;
    void SetScroll(float distance);
    void ScrollToTop() { SetScroll(0); }
    /// Scrolls by the least distance that shows a widget of the content.
    void ScrollTo(Widget& target);
    /// Positive notches scroll towards the top.
    void TurnWheel(float notches);

    void Arrange(Vec2 size) override;
    /// Clips its content to its rectangle.
    void Affect(WidgetState& state) const override;
    void PaintOver(Painter& painter) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    void Update() override;
    void MoveTo(float distance);
    Rect Thumb() const;
    Widget* Content() const;

    Ref<Widget> content;
    float scroll = 0;
    float overhang = 0;  // how much taller the content is
    float velocity = 0;  // dp a second
    float draggedThisFrame = 0;
    bool dragging = false;
    bool draggingBar = false;
};

}  // namespace ink

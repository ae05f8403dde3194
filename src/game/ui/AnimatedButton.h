#pragma once

#include "engine/base/Math.h"
#include "engine/ui/Button.h"

namespace ink {

/// A button that sinks under the finger and clicks only once its release bounce has played. A press that became a
/// drag (a list that scrolls under the finger) does not click, and neither does one whose screen is on its way out or
/// one that an advert covered meanwhile (the advert holds the input).
class AnimatedButton final : public Button {
public:
    void Describe(Fields& fields) override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    /// The click comes from the release bounce instead.
    void OnPointerClick(const PointerEvent&) override {}
    /// Ends the bounce: clicks unless the press was dragged.
    void HandleClick();

    bool IsBouncing() const { return _wasClicked; }

    static constexpr float pressedScale = 0.75f;
    static constexpr float pressTime = 0.05f;  // seconds
    static constexpr float punch = 0.15f;

private:
    void OnCreate() override;
    /// A view above it is hidden or hiding.
    bool IsLeaving() const;

    bool _isBackButton = false;
    bool _wasClicked = false;
    bool _isDragging = false;
    Vec3 _baseButtonScale{1};
};

}  // namespace ink

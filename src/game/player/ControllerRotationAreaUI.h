#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace ink {

/// The part of the screen that looks around when dragged. A drag across the whole height of the screen turns by
/// `ScaleFactor` × `multiplier` input units in all, whatever the screen's size.
class ControllerRotationAreaUI final : public Component, public DragHandler {
public:
    void Describe(Fields& fields) override;

    /// The screen's height in pixels, as of the last area that started.
    static inline float RectHeight = 480;
    static inline float ScaleFactor = 300;
    /// Each drag's movement, scaled to the screen.
    static inline Event<Vec2> e_OnPlayerRotationControllerDrag;

    void OnDrag(const PointerEvent& event) override;

private:
    void OnStart() override;

    float multiplier = 1;
};

}  // namespace ink

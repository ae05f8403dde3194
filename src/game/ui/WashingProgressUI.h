#pragma once

#include "engine/scene/Component.h"

namespace ink {

class FillGraphic;
class Label;
class View;

/// How far a cleaning job has come, as a filling ring and a percentage.
class WashingProgressUI final : public Component {
public:
    void Describe(Fields& fields) override;
    void Show();
    void Hide();
    /// `fill` from 0 to 1, written as a whole percentage rounded down.
    void Render(float fill);

private:
    Ref<View> uiView;
    Ref<FillGraphic> fillImage;
    Ref<Label> fillLabel;
};

}  // namespace ink

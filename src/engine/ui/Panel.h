#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Theme.h"

namespace ink {

/// A rounded rectangle in one of the theme's styles. It stops pointers and sets the colour of the text on it.
/// With a radial fill it is a ring as thick as its border, or a disc.
class Panel final : public FillGraphic {
public:
    void Describe(Fields& fields) override;

    const PanelStyle& Style() const { return style; }
    void SetStyle(const PanelStyle& value) { style = value; }
    Color GetColor() const override { return style.color; }
    void SetColor(Color value) override { style.color = value; }

    void Affect(WidgetState& state) const override;
    void Paint(Painter& painter) override;
    bool BlocksPointer() const override { return true; }

private:
    PanelStyle style;
};

}  // namespace ink

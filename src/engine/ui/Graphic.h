#pragma once

#include "engine/ui/WidgetPart.h"

namespace ink {

/// Base of what draws in a widget's rectangle: Panel, Picture, Icon and Label. Disabling it hides it.
class Graphic : public WidgetPart {
public:
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color value) = 0;
    void SetAlpha(float alpha) { SetColor(GetColor().WithAlpha(alpha)); }
};

/// Horizontal fills from the left, Vertical from the bottom, Radial clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial };

/// A graphic that can show just a share of itself, as a progress bar does.
class FillGraphic : public Graphic {
public:
    void Describe(Fields& fields) override;

    float FillAmount() const { return fillAmount; }
    /// Clamped to 0..1; NaN counts as 0.
    void SetFillAmount(float share) { fillAmount = share > 0 ? Clamp01(share) : 0; }

protected:
    /// The filled part of a rectangle of that size; all of it for a radial fill.
    Rect FilledRect(Vec2 size) const;

    FillMethod fillMethod = FillMethod::Horizontal;

private:
    float fillAmount = 1;
};

}  // namespace ink

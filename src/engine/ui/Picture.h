#pragma once

#include "engine/ui/Graphic.h"

namespace ink {

class Texture;

/// Shows a texture, as large as fits the widget without distortion unless told to stretch.
class Picture final : public FillGraphic {
public:
    void Describe(Fields& fields) override;

    const Texture* GetTexture() const { return texture; }
    /// Null shows nothing. The texture must live for as long as it is set.
    void SetTexture(const Texture* value) { texture = value; }
    Color GetColor() const override { return tint; }
    void SetColor(Color value) override { tint = value; }

    void Paint(Painter& painter) override;
    /// Where the whole texture is shown in a widget of that size, in the widget's dp.
    Rect ShownRect(Vec2 size) const;

private:
    const Texture* texture = nullptr;
    Color tint = colors::white;
    bool stretch = false;
};

}  // namespace ink

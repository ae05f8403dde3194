#pragma once

#include "engine/base/Color.h"
#include "engine/content/Content.h"

namespace ink {

class Fields;
class Texture;

/// One colour of the tattoo brush, with the picture of its button. A colour region names the colour it must be
/// painted in, and its counter looks for exactly this value.
class BrushColorData final : public Asset {
public:
    void Describe(Fields& fields) override;

    Color Value() const { return value; }
    const Texture* Sprite() const { return sprite; }

private:
    Color value = colors::black;
    const Texture* sprite = nullptr;
};

/// One size of the tattoo brush: the stamp's radius in canvas pixels, with the picture of its button.
class BrushSizeData final : public Asset {
public:
    void Describe(Fields& fields) override;

    float Value() const { return value; }
    const Texture* Sprite() const { return sprite; }

private:
    float value = 8;
    const Texture* sprite = nullptr;
};

}  // namespace ink

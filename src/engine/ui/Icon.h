#pragma once

#include <optional>
#include <string>

#include "engine/ui/Graphic.h"

namespace ink {

/// A field that names a glyph of the icon font, such as "shopping_cart". An unknown name is rejected; "" means none.
struct IconName {
    std::string name;
};

void ReadField(const FieldSource& source, IconName& field);

/// One glyph of the icon font, centred in the widget.
class Icon final : public Graphic {
public:
    void Describe(Fields& fields) override;

    const IconName& GetIcon() const { return icon; }
    void SetIcon(IconName value);
    Color GetColor() const override;
    void SetColor(Color value) override { color = value; }

    void Paint(Painter& painter) override;
    float ContentWidth() override { return size; }
    float ContentHeight(float) override { return size; }
    bool IsBlank() const override { return icon.name.empty(); }

private:
    IconName icon;
    std::optional<Color> color;  // left out, it is the foreground of the panel below
    float size = 28;
};

}  // namespace ink

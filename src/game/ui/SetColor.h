#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Component.h"

namespace ink {

class Graphic;
class Label;

/// Colours the label on its object with one of its colours, chosen by index; for buttons in content.
class SetColorTMP final : public Component {
public:
    void Describe(Fields& fields) override;
    /// An index outside the colours changes nothing.
    void SetColor(int index);

private:
    std::vector<Color> colors;
    Ref<Label> label;
};

/// The same for any graphic: a panel, an icon or a picture.
class SetColorGraphic final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetColor(int index);

private:
    std::vector<Color> colors;
    Ref<Graphic> graphic;
};

}  // namespace ink

#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/content/Content.h"
#include "engine/text/TextFormat.h"

namespace ink {

struct FieldSource;

/// The look of a Panel. Lengths are dp.
struct PanelStyle {
    Color color = colors::white;
    std::optional<Color> foreground;  // of the text and icons on it
    float radius = 0;                 // at most half the shorter side is used
    float border = 0;
    Color borderColor = colors::white;
    float lip = 0;     // the darker side below a button, which a press pushes in
    float shadow = 0;  // how far it blurs
    float gloss = 0;   // how much lighter the top is, 0 to 1

    void Describe(Fields& fields);
};

/// The look of a Label.
struct TextStyle {
    TextFormat format;
    std::optional<Color> color;  // left out, it is the foreground of the panel below
    float opacity = 1;
    float outline = 0;  // dp, for text over the world
    Color outlineColor = colors::black;

    void Describe(Fields& fields);
};

/// The named styles that all screens share: the asset "screens/theme".
class Theme final : public Asset {
public:
    static const Theme& Current();

    void Describe(Fields& fields) override;

    std::map<std::string, PanelStyle> panels;
    std::map<std::string, TextStyle> texts;
    Color foreground;  // where no panel gives one
    PanelStyle scrollBar;
    PanelStyle focus;  // the ring around the control that keys and gamepads reach
};

/// A field that names one of the theme's styles.
template <class Style>
struct Themed {
    const Style* style = nullptr;
};

void ReadField(const FieldSource& source, Themed<PanelStyle>& field);
void ReadField(const FieldSource& source, Themed<TextStyle>& field);

}  // namespace ink

/*
 * Reads the shared styles of the theme and resolves style names given in other content. A Themed
 * field receives a pointer into the current theme's maps, not a copy, so it depends on that entry
 * staying in place.
 */
#include "engine/ui/Theme.h"

#include "engine/content/Fields.h"

namespace ink {

INK_REGISTER(Theme);

void PanelStyle::Describe(Fields& fields) {
    fields("color", color)("foreground", foreground)("radius", radius)("border", border)("borderColor", borderColor);
    fields("lip", lip)("shadow", shadow)("gloss", gloss);
}

void TextStyle::Describe(Fields& fields) {
    // The format's members are read flat, beside the colours, rather than as a nested object.
    fields("face", format.face)("size", format.size)("align", format.align)("verticalAlign", format.verticalAlign);
    fields("wrap", format.wrap)("upperCase", format.upperCase)("minScale", format.minScale);
    fields("color", color)("opacity", opacity)("outline", outline)("outlineColor", outlineColor);
}

const Theme& Theme::Current() {
    return Load<Theme>("screens/theme");
}

void Theme::Describe(Fields& fields) {
    fields("panels", panels)("texts", texts)("foreground", foreground)("scrollBar", scrollBar)("focus", focus);
}

void ReadField(const FieldSource& source, Themed<PanelStyle>& field) {
    const auto& panels = Theme::Current().panels;
    const auto found = panels.find(source.value.AsString());
    // The lines after this use the found entry, so they rely on Fail leaving the function.
    if (found == panels.end()) source.value.Fail("the theme has no panel style '" + source.value.AsString() + "'");
    field.style = &found->second;
}

void ReadField(const FieldSource& source, Themed<TextStyle>& field) {
    const auto& texts = Theme::Current().texts;
    const auto found = texts.find(source.value.AsString());
    if (found == texts.end()) source.value.Fail("the theme has no text style '" + source.value.AsString() + "'");
    field.style = &found->second;
}

}  // namespace ink

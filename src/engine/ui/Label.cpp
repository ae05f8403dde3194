/*
 * Holds a label's text and style with one cached layout. Text set at run time comes from SetText
 * or from a key, followsLocale tells which, and both pass through Show, which drops the cached
 * layout when the text changes. Paint and Overflows share that layout through LaidOut, while the
 * content sizes are measured afresh without the widget's box.
 */
#include "engine/ui/Label.h"

#include "engine/content/Fields.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Painter.h"

namespace ink {

INK_REGISTER(Label);

Label::Label() = default;
Label::~Label() = default;

void Label::Describe(Fields& fields) {
    Themed<TextStyle> themed;
    // Read first, so that the fields below override single values of the theme's style.
    fields("style", themed);
    if (themed.style) style = *themed.style;
    fields("face", style.format.face)("size", style.format.size)("align", style.format.align);
    fields("verticalAlign", style.format.verticalAlign)("wrap", style.format.wrap)("upperCase", style.format.upperCase);
    fields("minScale", style.format.minScale)("color", style.color)("opacity", style.opacity);
    fields("outline", style.outline)("outlineColor", style.outlineColor);
    fields("text", text)("key", key);
    if (!key.key.empty()) {
        // A key wins over an authored text. The subscription to language changes waits for
        // OnCreate.
        followsLocale = true;
        text = key.Text();
    }
}

void Label::SetText(std::string_view value) {
    followsLocale = false;
    Show(value);
}

void Label::SetKey(std::string_view value) {
    key.key = std::string(value);
    followsLocale = true;
    FollowLocale();
    Show(key.Text());
}

Color Label::GetColor() const {
    return style.color.value_or(colors::white);
}

bool Label::Overflows() {
    return LaidOut(widget().Size()).overflows;
}

void Label::Show(std::string_view value) {
    if (value == text) return;
    // IsBlank changes its answer here, which concerns the widget and not just its layout.
    const bool blankChanges = value.empty() != text.empty();
    text = std::string(value);
    layout.reset();
    InvalidateLayout();
    if (blankChanges) widget().Invalidate();
}

const TextLayout& Label::LaidOut(Vec2 box) {
    // Text changes have already reset the layout in Show, so the box is the one thing left to
    // compare.
    if (!layout || box != layoutBox) {
        layout = std::make_unique<TextLayout>(LayOutText(text, style.format, box));
        layoutBox = box;
    }
    return *layout;
}

void Label::Paint(Painter& painter) {
    if (text.empty()) return;
    const Vec2 size = painter.State().size;
    // Without a colour of its own the label takes the inherited foreground, whereas GetColor
    // answers white.
    const Color color = style.color.value_or(painter.State().foreground);
    painter.Text(LaidOut(size), {Vec2{0}, size}, color.WithAlpha(color.a * style.opacity), style.outline,
                 style.outlineColor);
}

float Label::ContentWidth() {
    return LayOutText(text, TextFormat{style.format}, {unbounded, unbounded}).size.x;
}

float Label::ContentHeight(float width) {
    TextFormat format = style.format;
    format.minScale = 1;  // a label that is free to grow in height does not shrink
    // A width of 0 or less counts as no limit, so the text is not wrapped to it.
    return LayOutText(text, format, {width > 0 ? width : unbounded, unbounded}).size.y;
}

void Label::OnCreate() {
    if (!followsLocale) return;
    FollowLocale();
    // A label first shown after a change of language has missed it: its text was read when it was authored.
    Show(key.Text());
}

void Label::FollowLocale() {
    Localization& texts = Service<Localization>();
    // Keeps a single subscription when SetKey is called again or OnCreate follows it.
    texts.LocaleChanged.Unsubscribe(this);
    texts.LocaleChanged.Subscribe(this, [this] {
        // SetText clears the flag but leaves the subscription in place, so the flag is checked at
        // each change.
        if (followsLocale) Show(key.Text());
    });
}

}  // namespace ink

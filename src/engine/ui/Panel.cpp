/*
 * Paints a panel from back to front as shadow, lip, body and border, or as a fan of polygons when
 * its fill is radial. Describe settles the style, Affect passes a matching text colour on through
 * the widget state, and Paint reads size and press from that state. How much of the body shows
 * comes from the fill settings of FillGraphic.
 */
#include "engine/ui/Panel.h"

#include "engine/content/Fields.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Painter.h"

namespace ink {

INK_REGISTER(Panel);

namespace {

// Undoes the sRGB curve before weighing the channels, so Affect compares linear light. A grey of
// 0.5 comes to about 0.21, below the limit of 0.25, and gets light text.
float Luminance(Color color) {
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

Color Darker(Color color, float share) {
    return Color{color.r * (1 - share), color.g * (1 - share), color.b * (1 - share), color.a};
}

// Moves each channel by a share of its distance to 1, so a share from 0 to 1 cannot overshoot
// white.
Color Lighter(Color color, float share) {
    return Color{color.r + (1 - color.r) * share, color.g + (1 - color.g) * share, color.b + (1 - color.b) * share,
                 color.a};
}

}  // namespace

void Panel::Describe(Fields& fields) {
    FillGraphic::Describe(fields);
    Themed<PanelStyle> themed;
    fields("style", themed);
    // Copies the whole named style before the single fields are read; in the other order the copy
    // would wipe them out.
    if (themed.style) style = *themed.style;
    // Any of the style's own fields may be given beside it.
    fields("color", style.color)("foreground", style.foreground)("radius", style.radius)("border", style.border);
    fields("borderColor", style.borderColor)("lip", style.lip)("shadow", style.shadow)("gloss", style.gloss);
}

void Panel::Affect(WidgetState& state) const {
    if (style.color.a < 0.5f) return;  // a see-through panel leaves the text colour to what lies below
    if (style.foreground) {
        state.foreground = *style.foreground;
    } else {
        // The darkest or the lightest of the palette's text colours, whichever reads better.
        state.foreground =
            Luminance(style.color) > 0.25f ? Color{0.137f, 0.125f, 0.180f, 1} : Color{1, 0.965f, 0.902f, 1};
    }
}

void Panel::Paint(Painter& painter) {
    const WidgetState& state = painter.State();
    const Vec2 size = state.size;
    // The body stands on its lip; a press pushes it down onto the lip's place.
    const bool pressed = state.pressed && style.lip > 0;
    // With a height of 50 and a lip of 6, the body spans 6 to 50 at rest and 0 to 44 when pressed,
    // so its height stays the same.
    const Rect body = pressed ? Rect{Vec2{0}, {size.x, size.y - style.lip}} : Rect{{0, style.lip}, size};
    const float radius = std::min(style.radius, std::min(size.x, size.y) / 2);
    if (fillMethod == FillMethod::Radial) {
        // A disc, or a ring as thick as the border, drawn as a fan from the top clockwise.
        const Vec2 center = size / 2.0f;
        const float outer = std::min(size.x, size.y) / 2;
        const float inner = style.border > 0 ? std::max(outer - style.border, 0.0f) : 0;
        // A full circle takes 64 steps and a quarter 16, so a step spans at most about 5.6 degrees
        // and the straight edges pass for an arc.
        const int steps = std::max(2, int(std::ceil(64 * FillAmount())));
        for (int i = 0; i < steps; ++i) {
            const float a0 = glm::two_pi<float>() * FillAmount() * float(i) / float(steps);
            const float a1 = glm::two_pi<float>() * FillAmount() * float(i + 1) / float(steps);
            // Sine for x and cosine for y make angle 0 point up and a quarter turn point right.
            const Vec2 d0{std::sin(a0), std::cos(a0)}, d1{std::sin(a1), std::cos(a1)};
            const Vec2 quad[] = {center + d0 * inner, center + d0 * outer, center + d1 * outer, center + d1 * inner};
            painter.Polygon(quad, style.color);
        }
        return;
    }
    if (style.shadow > 0) {
        painter.Shape({.rect = {body.min - Vec2{0, style.shadow * 0.4f}, body.max - Vec2{0, style.shadow * 0.4f}},
                       .color = Color{0.08f, 0.05f, 0.1f, 0.28f},
                       .radius = radius + style.shadow * 0.5f,
                       .softness = style.shadow});
    }
    // The lip is as tall as the body and lies under it, so it shows only along the bottom. A
    // pressed body would cover it exactly.
    if (style.lip > 0 && !pressed) {
        painter.Shape(
            {.rect = {Vec2{0}, {size.x, size.y - style.lip}}, .color = Darker(style.color, 0.28f), .radius = radius});
    }
    const Rect filled = FilledRect(body.Size());
    const Rect shown{body.min + filled.min, body.min + filled.max};
    // An empty fill still leaves the shadow and the lip as a track, but draws no border.
    if (shown.Size().x <= 0 || shown.Size().y <= 0) return;
    Color top = style.color;
    std::optional<Color> bottom;
    if (style.gloss > 0) {
        top = Lighter(style.color, style.gloss * 0.35f);
        bottom = style.color;
    }
    // Without gloss the bottom takes the same darkened colour as the top, so a flat panel stays
    // flat.
    if (state.pressed) top = Darker(top, 0.08f), bottom = Darker(bottom.value_or(style.color), 0.08f);
    // A narrow fill gets a smaller radius: 6 dp wide, it is rounded by at most 3.
    painter.Shape({.rect = shown,
                   .color = top,
                   .radius = std::min(radius, std::min(shown.Size().x, shown.Size().y) / 2),
                   .bottomColor = bottom});
    if (style.border > 0) {
        painter.Shape({.rect = shown, .color = style.borderColor, .radius = radius, .border = style.border});
    }
}

}  // namespace ink

/*
 * Turns tagged UTF-8 text into a flat run of glyphs, or into plain text. Both entry points go
 * through Walk, which asks ReadTag at a < whether a known tag follows and otherwise decodes one
 * character. Opening and closing tags only change Walk's stacks and bold depth; characters,
 * sprites and icons are handed on with a snapshot of that state. A colour stays a pair of shades
 * until ColorWithin picks one to suit the base colour of the text.
 */
#include "engine/text/RichText.h"

#include <charconv>

#include "engine/text/Fonts.h"
#include "engine/text/Unicode.h"

namespace ink {

namespace {

struct NamedColor {
    std::string_view name;
    TagColor shades;
};

Color Hex(uint32_t rgb) {
    return {float(rgb >> 16 & 0xFF) / 255, float(rgb >> 8 & 0xFF) / 255, float(rgb & 0xFF) / 255, 1};
}

/// Each reads at 4.5:1 or better on the theme's dark panels and on its light ones.
const NamedColor namedColors[] = {
    {"red", {Hex(0xFF8A7A), Hex(0xB3261E)}},    {"green", {Hex(0x8FE3A6), Hex(0x1E6B34)}},
    {"blue", {Hex(0x9CC8FF), Hex(0x1F4FA0)}},   {"yellow", {Hex(0xFFE066), Hex(0x7A5A00)}},
    {"orange", {Hex(0xFFB46B), Hex(0x9A4A00)}}, {"gold", {Hex(0xF7C948), Hex(0x7A5A00)}},
    {"purple", {Hex(0xD6A8FF), Hex(0x6B2FA0)}}, {"grey", {Hex(0xC8C4BE), Hex(0x55504A)}},
    {"white", {Hex(0xFFFFFF), Hex(0xFFFFFF)}},  {"black", {Hex(0x23202E), Hex(0x23202E)}},
};

std::optional<TagColor> ColorNamed(std::string_view name) {
    if (name.starts_with('#')) {
        // A hex colour is taken as given, so it has one shade for every panel.
        if (const auto color = Color::FromHex(name)) return TagColor{*color, *color};
        return std::nullopt;
    }
    for (const NamedColor& named : namedColors) {
        if (named.name == name) return named.shades;
    }
    return std::nullopt;
}

// The whole text must be the number: "12" gives 12, while "12px", "+1" and an empty text give
// nothing.
std::optional<int> Integer(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string_view Unquoted(std::string_view text) {
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

/// What one tag does.
struct Tag {
    // ReadTag fills tags by position, so the order of the fields matters: Tag{Kind::Icon, 0,
    // *code} relies on number coming before icon.
    enum class Kind { Sprite, Icon, Color, EndColor, Size, EndSize, Bold, EndBold } kind;
    int number = 0;  // sprite index
    char32_t icon = 0;
    TagColor color;
    float scale = 1;
};

/// Reads the text between < and >; nothing when it is no tag that rich text knows.
std::optional<Tag> ReadTag(std::string_view inside) {
    using Kind = Tag::Kind;
    if (inside == "/color") return Tag{Kind::EndColor};
    if (inside == "/size") return Tag{Kind::EndSize};
    if (inside == "b") return Tag{Kind::Bold};
    if (inside == "/b") return Tag{Kind::EndBold};
    const size_t equals = inside.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = inside.substr(0, equals);
    const std::string_view value = Unquoted(inside.substr(equals + 1));
    if (name == "sprite" || name == "sprite index") {
        const auto index = Integer(value);
        // Past this test the index names an entry of inlineSprites. With two entries, index 2 is
        // no tag and shows as written.
        if (!index || *index < 0 || size_t(*index) >= inlineSprites.size()) return std::nullopt;
        return Tag{Kind::Sprite, *index};
    }
    if (name == "icon") {
        const auto code = Fonts::Get().IconCode(value);
        if (!code) return std::nullopt;
        return Tag{Kind::Icon, 0, *code};
    }
    if (name == "color") {
        const auto color = ColorNamed(value);
        if (!color) return std::nullopt;
        return Tag{Kind::Color, 0, 0, *color};
    }
    // "60%" gives a scale of 0.6. Without the percent sign, or at zero and below, the tag is
    // refused.
    if (name == "size" && value.ends_with('%')) {
        const auto percent = Integer(value.substr(0, value.size() - 1));
        if (!percent || *percent <= 0) return std::nullopt;
        return Tag{.kind = Kind::Size, .scale = float(*percent) / 100};
    }
    return std::nullopt;
}

// One step up where there is one; Heavy, Digital and Icons stay as they are.
Typeface Bolder(Typeface face) {
    switch (face) {
        case Typeface::Regular:
            return Typeface::Bold;
        case Typeface::Bold:
            return Typeface::Heavy;
        default:
            return face;
    }
}

/// Walks rich text, handing each character or sprite to `emit` with the tags that hold for it.
template <class Emit>
void Walk(std::string_view text, Typeface face, Emit&& emit) {
    // Open colours and sizes, the innermost last. A closing tag brings back the one around it.
    // Sizes don't multiply: 50% inside 200% gives 0.5, not 1.
    std::vector<TagColor> colors;
    std::vector<float> scales;
    // Counts open bold tags, so that an inner closing tag doesn't end the outer one. However deep
    // they nest, the face goes up a single step.
    int boldDepth = 0;
    const auto current = [&] {
        RichGlyph now;
        now.face = boldDepth > 0 ? Bolder(face) : face;
        now.scale = scales.empty() ? 1 : scales.back();
        if (!colors.empty()) now.color = colors.back();
        return now;
    };
    while (!text.empty()) {
        if (text.front() == '<') {
            const size_t end = text.find('>');
            // In "<<b>" the first try reads "<b", which is no tag. Then just the first < is taken
            // as a character, and the next round finds the real tag behind it.
            const auto tag = end == std::string_view::npos ? std::nullopt : ReadTag(text.substr(1, end - 1));
            if (tag) {
                text.remove_prefix(end + 1);
                switch (tag->kind) {
                    case Tag::Kind::Sprite: {
                        RichGlyph sprite = current();
                        sprite.isSprite = true;
                        sprite.code = char32_t(tag->number);
                        emit(sprite);
                        break;
                    }
                    case Tag::Kind::Icon: {
                        RichGlyph icon = current();
                        icon.face = Typeface::Icons;
                        icon.code = tag->icon;
                        emit(icon);
                        break;
                    }
                    case Tag::Kind::Color:
                        colors.push_back(tag->color);
                        break;
                    case Tag::Kind::EndColor:
                        if (!colors.empty()) colors.pop_back();
                        break;
                    case Tag::Kind::Size:
                        scales.push_back(tag->scale);
                        break;
                    case Tag::Kind::EndSize:
                        if (!scales.empty()) scales.pop_back();
                        break;
                    case Tag::Kind::Bold:
                        ++boldDepth;
                        break;
                    case Tag::Kind::EndBold:
                        // A stray closing tag must not take the depth below zero, or it would
                        // cancel the next opening one.
                        boldDepth = std::max(0, boldDepth - 1);
                        break;
                }
                continue;
            }
        }
        RichGlyph character = current();
        character.code = TakeCodePoint(text);
        emit(character);
    }
}

}  // namespace

Color RichGlyph::ColorWithin(Color base) const {
    if (!color) return base;
    // Light text stands on a dark panel.
    const float luminance = 0.2126f * base.r + 0.7152f * base.g + 0.0722f * base.b;
    // White base text has a luminance of 1 and takes onDark; black has 0 and takes onLight.
    const Color shade = luminance > 0.5f ? color->onDark : color->onLight;
    // Multiplying the alphas lets tagged words fade with their text: at a base alpha of 0.5 an
    // opaque shade comes out at 0.5.
    return shade.WithAlpha(shade.a * base.a);
}

std::vector<RichGlyph> ParseRichText(std::string_view text, Typeface face) {
    std::vector<RichGlyph> glyphs;
    Walk(text, face, [&](const RichGlyph& glyph) { glyphs.push_back(glyph); });
    return glyphs;
}

std::string PlainText(std::string_view richText) {
    std::string plain;
    Walk(richText, Typeface::Regular, [&](const RichGlyph& glyph) {
        if (glyph.isSprite) {
            // Walk was started with Regular, which bold never turns into Icons, so that face marks
            // just the glyphs of icon tags. They have no readable character and are left out.
            plain += glyph.code == 0 ? "$" : "◆";
        } else if (glyph.face != Typeface::Icons) {
            AppendCodePoint(plain, glyph.code);
        }
    });
    return plain;
}

}  // namespace ink

#pragma once

namespace ink {

/// Digital has seven-segment figures. Icons is reached through the <icon=name> tag and the Icon component.
enum class Typeface { Regular, Bold, Heavy, Digital, Icons };

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// How a text is set in its box. Lengths are in the box's own units.
struct TextFormat {
    Typeface face = Typeface::Bold;
    float size = 22;  // the height of an em
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;
    bool upperCase = false;
    /// A text that does not fit shrinks down to this share of its size.
    float minScale = 0.5f;

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

}  // namespace ink

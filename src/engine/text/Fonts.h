#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/text/TextFormat.h"

namespace ink {

class Texture;

/// One glyph as it is set: lengths are shares of an em, y down from the pen on the baseline.
struct Glyph {
    float advance = 0;
    /// Where its atlas cell goes around the pen, distance-field margin included. Empty for a blank.
    Rect quad;
    /// Its cell in the atlas, in pixels from the top left.
    Rect cell;
    bool IsBlank() const { return cell.Size().x <= 0; }
};

/// The heights of a typeface, in shares of an em.
struct FaceMetrics {
    float ascender = 0.9f;  // above the baseline
    float descender = 0.25f;
    float lineHeight = 1.2f;  // from one baseline to the next
};

/// The typefaces and the glyph atlas that they are drawn from: `Fonts::Get()`.
///
/// Each glyph is rasterised once, when first asked for, into a distance field in the alpha of one shared texture, so
/// that it draws sharp at any size. A character that a face lacks comes from the regular face.
class Fonts {
public:
    /// Pixels of an em in the atlas, and how many pixels the distance field reaches beyond an outline.
    static constexpr int atlasEm = 48;
    static constexpr int spread = 6;

    /// The current world's, or one for the whole process outside any world.
    static Fonts& Get();

    /// Reads the faces in SharedDataDir()/fonts. Throws std::runtime_error when one is missing.
    Fonts();
    explicit Fonts(const std::filesystem::path& folder);
    ~Fonts();

    const Glyph& GlyphOf(Typeface face, char32_t code);
    const FaceMetrics& Metrics(Typeface face) const;
    /// The code point of a glyph of the icon font, by name ("shopping_cart").
    std::optional<char32_t> IconCode(std::string_view name) const;

    /// The distance fields in its alpha, white elsewhere. It grows taller as it fills up.
    const Texture& Atlas() const;
    /// The texture coordinates of a glyph's cell.
    Rect UvOf(const Glyph& glyph) const;

private:
    struct Faces;
    std::unique_ptr<Faces> faces;
};

}  // namespace ink

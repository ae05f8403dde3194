#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace ink {

/// An sRGB colour with straight alpha, one byte a channel.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    /// Clamps and rounds.
    static Pixel From(Color color);
    Color ToColor() const { return Color{float(r), float(g), float(b), float(a)} * (1 / 255.0f); }

    friend constexpr bool operator==(Pixel, Pixel) = default;
};

/// A rectangle of a picture's pixels: columns min.x up to max.x and rows min.y up to max.y, the max ones left out.
/// Row 0 is the top one.
struct PixelRect {
    IVec2 min{0};
    IVec2 max{0};

    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    /// The smallest rectangle that holds both; an empty one adds nothing.
    PixelRect Union(const PixelRect& other) const;
    PixelRect Intersect(const PixelRect& other) const;

    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// A picture in main memory. Row 0 is the top one.
class Image {
public:
    /// No side of a decoded picture may be longer.
    static constexpr int maxSide = 4096;

    Image() = default;
    explicit Image(IVec2 imageSize, Pixel fill = {});

    /// Draws SVG shapes (not text) as large as fits into `size`, or at the picture's own size for zero.
    /// Nothing for broken input.
    static std::optional<Image> FromSvg(std::string_view svg, IVec2 size = {0, 0});
    /// Decodes a PNG or JPEG file's bytes. Nothing for broken or oversized input.
    static std::optional<Image> Decode(std::string_view bytes);
    /// The bytes of a PNG file.
    std::string EncodePng() const;

    IVec2 Size() const { return size; }
    int Width() const { return size.x; }
    int Height() const { return size.y; }
    bool IsEmpty() const { return pixels.empty(); }

    Pixel& At(int x, int y) { return pixels[size_t(y) * size.x + x]; }
    Pixel At(int x, int y) const { return pixels[size_t(y) * size.x + x]; }
    std::span<Pixel> Pixels() { return pixels; }
    std::span<const Pixel> Pixels() const { return pixels; }

    /// Copies another picture to a top left corner, leaving out what does not fit.
    void Paste(const Image& source, IVec2 corner);

private:
    IVec2 size{0, 0};
    std::vector<Pixel> pixels;
};

}  // namespace ink

#pragma once

#include <span>
#include <vector>

#include "engine/image/Image.h"

namespace ink {

/// The smaller copies of a picture that the graphics card samples it from at a distance, worked out in main memory so
/// that a picture changed in one part has only that part of each copy made again: a painted picture changes a little
/// every frame, and shrinking all of it each time costs the software renderer milliseconds. The average of each two
/// by two pixels is taken in linear light, as the card does for sRGB pictures.
class PictureLevels {
public:
    /// Every level below the picture itself, each half the size of the one above, down to one pixel.
    explicit PictureLevels(const Image& picture);

    /// Makes again what a change of the picture inside `area` reaches, and gives that part of each level.
    std::vector<PixelRect> Update(const Image& picture, const PixelRect& area);

    /// Turns the first pixels of a picture of `size` into the level below it, the same as the first of Levels(), in
    /// the picture's own memory; gives that level's size. For a picture that is no longer needed.
    static IVec2 HalveInPlace(std::span<Pixel> pixels, IVec2 size);

    /// Level 1 first.
    const std::vector<Image>& Levels() const { return levels; }

private:
    std::vector<Image> levels;
};

}  // namespace ink

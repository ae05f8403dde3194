#include "engine/paint/PaintMask.h"

#include "engine/image/Texture.h"

namespace ink {

void PaintMask::SetSource(const Texture* mask) {
    source = mask;
    hasSource = mask != nullptr;
    fitted = false;
}

bool PaintMask::IsStale(IVec2 pictureSize) const {
    return !fitted || fittedSize != pictureSize || (hasSource && !source);
}

void PaintMask::Fit(IVec2 pictureSize) {
    if (!IsStale(pictureSize)) return;
    fitted = true;
    fittedSize = pictureSize;
    bits.clear();
    const size_t pixels = size_t(std::max(pictureSize.x, 0)) * size_t(std::max(pictureSize.y, 0));
    const Texture* mask = source.get();
    if (!mask || mask->Pixels().IsEmpty()) {
        // A mask that went away, or one with nothing in it, lets nothing through rather than everything.
        everything = !hasSource;
        count = everything ? pixels : 0;
        return;
    }
    const Image& image = mask->Pixels();
    bits.resize(pixels);
    count = 0;
    for (int y = 0; y < pictureSize.y; ++y) {
        // Nearest sampling: each picture pixel reads the mask pixel that its centre falls on.
        const int maskY = int((int64_t(y) * 2 + 1) * image.Height() / (int64_t(pictureSize.y) * 2));
        for (int x = 0; x < pictureSize.x; ++x) {
            const int maskX = int((int64_t(x) * 2 + 1) * image.Width() / (int64_t(pictureSize.x) * 2));
            const bool through = image.At(maskX, maskY).a >= 128;
            bits[size_t(y) * pictureSize.x + x] = through;
            count += through;
        }
    }
}

}  // namespace ink

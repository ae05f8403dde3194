#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace ink {

class Texture;

/// Which pixels of a picture a mask texture lets through: those where the mask, stretched over the picture, is at
/// least half opaque. Without a mask every pixel is let through. The mask is read again when it or the picture's size
/// changes, never in between, so asking is cheap.
class PaintMask {
public:
    /// Null lets everything through.
    void SetSource(const Texture* mask);
    const Texture* Source() const { return source.get(); }

    /// Samples the mask for a picture of that size, if it has not been yet.
    void Fit(IVec2 pictureSize);
    /// Whether Fit would read the mask again.
    bool IsStale(IVec2 pictureSize) const;

    /// The pixel at this index (row by row from the top left) is let through.
    bool Allows(size_t index) const { return bits.empty() ? everything : bits[index] != 0; }
    /// How many pixels are let through.
    size_t Count() const { return count; }

private:
    Ref<const Texture> source;
    bool hasSource = false;  // told apart from a mask that has since been destroyed, which lets nothing through
    IVec2 fittedSize{-1};
    bool fitted = false;
    bool everything = true;
    std::vector<uint8_t> bits;  // one a pixel, or none when all are alike
    size_t count = 0;
};

}  // namespace ink

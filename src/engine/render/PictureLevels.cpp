#include "engine/render/PictureLevels.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ink {

namespace {

/// sRGB bytes to linear light, and linear light (in 4096 steps) back to bytes.
struct SrgbTables {
    std::array<float, 256> toLinear{};
    std::array<uint8_t, 4097> fromLinear{};

    SrgbTables() {
        for (int i = 0; i < 256; ++i) {
            const float c = float(i) / 255;
            toLinear[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        for (int i = 0; i <= 4096; ++i) {
            const float l = float(i) / 4096;
            const float c = l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f;
            fromLinear[i] = uint8_t(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
        }
    }
};

const SrgbTables& Srgb() {
    static const SrgbTables tables;
    return tables;
}

/// The nearest whole number to `v`, halves rounded up: `std::lround` for the sums here, without a call into libm.
int RoundSum(float v) {
    const int whole = int(v);
    return whole + int(v - float(whole) >= 0.5f);
}

/// Fills an area of one level, `into` rows of `intoWidth`, from the level above it. The level may lie in the memory
/// of the one above: each pixel is written no later in memory than the first that it or any later one reads.
void Shrink(const Pixel* from, IVec2 fromSize, Pixel* into, int intoWidth, const PixelRect& area) {
    const SrgbTables& srgb = Srgb();
    const auto back = [&](float sum) { return srgb.fromLinear[size_t(RoundSum(sum * 1024))]; };
    for (int y = area.min.y; y < area.max.y; ++y) {
        const int y0 = std::min(2 * y, fromSize.y - 1), y1 = std::min(2 * y + 1, fromSize.y - 1);
        const Pixel* above = from + size_t(y0) * fromSize.x;
        const Pixel* below = from + size_t(y1) * fromSize.x;
        Pixel* row = into + size_t(y) * intoWidth;
        for (int x = area.min.x; x < area.max.x; ++x) {
            const int x0 = std::min(2 * x, fromSize.x - 1), x1 = std::min(2 * x + 1, fromSize.x - 1);
            const Pixel p[4] = {above[x0], above[x1], below[x0], below[x1]};
            float r = 0, g = 0, b = 0;
            int a = 0;
            for (const Pixel q : p) {
                r += srgb.toLinear[q.r];
                g += srgb.toLinear[q.g];
                b += srgb.toLinear[q.b];
                a += q.a;
            }
            row[x] = {back(r), back(g), back(b), uint8_t((a + 2) / 4)};
        }
    }
}

void Shrink(const Image& from, Image& to, const PixelRect& area) {
    Shrink(from.Pixels().data(), from.Size(), to.Pixels().data(), to.Width(), area);
}

}  // namespace

PictureLevels::PictureLevels(const Image& picture) {
    IVec2 size = picture.Size();
    const Image* above = &picture;
    while (size.x > 1 || size.y > 1) {
        size = glm::max(size / 2, IVec2{1});
        Image& level = levels.emplace_back(size);
        above = levels.size() > 1 ? &levels[levels.size() - 2] : &picture;
        Shrink(*above, level, {IVec2{0}, size});
    }
}

IVec2 PictureLevels::HalveInPlace(std::span<Pixel> pixels, IVec2 size) {
    const IVec2 half = glm::max(size / 2, IVec2{1});
    Shrink(pixels.data(), size, pixels.data(), half.x, {IVec2{0}, half});
    return half;
}

std::vector<PixelRect> PictureLevels::Update(const Image& picture, const PixelRect& area) {
    std::vector<PixelRect> changed;
    PixelRect part = area;
    const Image* above = &picture;
    for (Image& level : levels) {
        // A pixel of this level covers two by two of the level above.
        part = PixelRect{part.min / 2, (part.max + 1) / 2}.Intersect({IVec2{0}, level.Size()});
        if (part.IsEmpty()) break;
        Shrink(*above, level, part);
        changed.push_back(part);
        above = &level;
    }
    return changed;
}

}  // namespace ink

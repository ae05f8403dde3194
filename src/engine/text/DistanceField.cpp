#include "engine/text/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace ink {

namespace {

/// A neighbour of a pixel, as a step through the padded coverage, and how far it lies.
struct Offset {
    ptrdiff_t step;
    float length;
};

/// Counts of the pixels that meet a test in any rectangle, each in constant time.
class AreaCounts {
public:
    /// Over a grid of `width` by `height` cells, where `holds(x, y)` says whether a cell counts.
    template <typename Holds>
    AreaCounts(int width, int height, Holds holds) : width(width), sums(size_t(width + 1) * (height + 1), 0) {
        for (int y = 0; y < height; ++y) {
            int row = 0;
            for (int x = 0; x < width; ++x) {
                row += holds(x, y) ? 1 : 0;
                sums[Index(x + 1, y + 1)] = sums[Index(x + 1, y)] + row;
            }
        }
    }

    /// The cells that count from (x0, y0) up to but not including (x1, y1).
    int Count(int x0, int y0, int x1, int y1) const {
        return sums[Index(x1, y1)] - sums[Index(x0, y1)] - sums[Index(x1, y0)] + sums[Index(x0, y0)];
    }

private:
    size_t Index(int x, int y) const { return size_t(y) * (width + 1) + x; }

    int width;
    std::vector<int> sums;
};

}  // namespace

std::vector<float> DistanceField(const std::vector<float>& coverage, int width, int height, int margin) {
    const int outWidth = width + 2 * margin, outHeight = height + 2 * margin;
    // Coverage in a frame of `pad` clear pixels beyond the result's own margin, so that no window leaves it.
    const int pad = 2 * margin;
    const int padWidth = width + 2 * pad, padHeight = height + 2 * pad;
    std::vector<float> padded(size_t(padWidth) * padHeight, 0.0f);
    for (int y = 0; y < height; ++y) {
        std::copy_n(coverage.begin() + ptrdiff_t(y) * width, width,
                    padded.begin() + ptrdiff_t(y + pad) * padWidth + pad);
    }
    const auto at = [&](int x, int y) { return padded[size_t(y) * padWidth + x]; };
    // A pixel outside looks for one with some coverage, a pixel inside for one less than full: where a window holds
    // neither, the pixel is a whole margin away and needs no search.
    const AreaCounts touched(padWidth, padHeight, [&](int x, int y) { return at(x, y) > 0; });
    const AreaCounts open(padWidth, padHeight, [&](int x, int y) { return at(x, y) < 1; });

    // The neighbours nearest first: a search ends once no neighbour left can come nearer than the best so far,
    // for the outline lies less than half a pixel beyond a neighbour's centre.
    std::vector<Offset> offsets;
    for (int dy = -margin; dy <= margin; ++dy) {
        for (int dx = -margin; dx <= margin; ++dx)
            offsets.push_back({ptrdiff_t(dy) * padWidth + dx, std::sqrt(float(dx * dx + dy * dy))});
    }
    std::stable_sort(offsets.begin(), offsets.end(),
                     [](const Offset& a, const Offset& b) { return a.length < b.length; });

    std::vector<float> field(size_t(outWidth) * outHeight);
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            const int px = x + margin, py = y + margin;  // in the padded frame
            const float own = at(px, py);
            float distance = float(margin);
            if (own > 0 && own < 1) {
                distance = std::fabs(own - 0.5f);
            } else {
                const AreaCounts& across = own >= 1 ? open : touched;
                if (across.Count(px - margin, py - margin, px + margin + 1, py + margin + 1) > 0) {
                    const float* centre = &padded[size_t(py) * padWidth + px];
                    for (const Offset& offset : offsets) {
                        if (offset.length - 0.5f >= distance) break;
                        const float other = centre[offset.step];
                        const bool crosses = own >= 1 ? other < 1 : other > 0;
                        if (!crosses) continue;
                        const float beyond = own >= 1 ? other - 0.5f : 0.5f - other;
                        distance = std::min(distance, offset.length + beyond);
                    }
                }
                distance = std::max(distance, 0.0f);
            }
            field[size_t(y) * outWidth + x] = own >= 0.5f ? distance : -distance;
        }
    }
    return field;
}

}  // namespace ink

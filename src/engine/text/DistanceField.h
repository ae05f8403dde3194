#pragma once

#include <vector>

namespace ink {

/// The signed distance of each pixel of a coverage bitmap to its outline, in pixels, positive inside, and at most
/// `margin` either way. The result has a margin of `margin` pixels on each side. Coverage between 0 and 1 places the
/// outline within a pixel: a pixel that is partly covered lies `|coverage - 0.5|` from it, and any other is as far
/// as the nearest pixel across the outline within the margin, less how far the outline lies inside that one.
std::vector<float> DistanceField(const std::vector<float>& coverage, int width, int height, int margin);

}  // namespace ink

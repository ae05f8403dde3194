#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace ink::playtest {

/// A tattoo design as the painter sees it, in canvas pixels (x to the right, y down, row by row from the top left):
/// where paint counts against the painter, and where each colour region lies.
struct PaintDesign {
    IVec2 size{0};
    std::vector<bool> outside;               // paint here is an error
    std::vector<std::vector<bool>> regions;  // one mask per colour region, in the design's order
};

/// One press of the brush: the region whose colour it paints, the needle it paints with, and the line its point
/// follows, in canvas pixels, from the press to the release.
struct PaintStroke {
    int region = 0;
    int needle = 0;
    std::vector<Vec2> points;
};

/// What a plan paints, by the brush's rule that every pixel whose centre lies within the stamp's radius of the
/// point's line takes the colour.
struct PaintOutcome {
    std::vector<float> regionShares;  // of each region's pixels, those in its colour
    float errorShare = 0;             // of the pixels outside the design, those touched
};

struct PaintPlan {
    std::vector<PaintStroke> strokes;
    PaintOutcome expected;
};

/// Plans the painting of a design as a careful painter does it: region by region, the largest first, each filled
/// with rows of strokes, with the widest needle whose stamp stays clear of the outside and of the regions already
/// painted, then the narrower ones for what is left at the edges. Paint may run over the regions still to come,
/// which their own colour covers later. `needles` are the stamp radii in canvas pixels.
PaintPlan PlanPainting(const PaintDesign& design, const std::vector<float>& needles);

}  // namespace ink::playtest

#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace ink {

/// A small depth picture of the solid boxes that stand in a view, for leaving out what lies wholly behind them: the
/// goods inside a shelving unit seen from its back, or the shelves behind the first row.
///
/// It never hides what shows. A cell holds the farthest depth that its boxes reach anywhere inside it, and only where
/// its centre lies inside a box; a tested box must then be behind the boxes in every cell that it touches and in the
/// cells round those. It works on the CPU and needs no graphics context.
class OcclusionBuffer {
public:
    /// Starts an empty picture of that view with this many cells.
    void Reset(const Mat4& viewProjection, IVec2 cells);
    /// A solid box, `box` in the space that `matrix` places in the world. Boxes that reach the camera's plane are left
    /// out.
    void AddBox(const Bounds& box, const Mat4& matrix);
    /// Whether a box along the world's axes lies wholly behind the boxes added.
    bool Hides(const Bounds& box) const;
    bool IsEmpty() const { return empty; }

private:
    struct Point {
        double x = 0, y = 0;  // in cells
        float depth = 0;      // the projection's own, -1 near to 1 far
    };

    void AddTriangle(const Point& a, const Point& b, const Point& c);

    Mat4 viewProjection{1};
    IVec2 size{0, 0};
    std::vector<float> depths;  // row by row; beyond 1 where no box is
    bool empty = true;
};

}  // namespace ink

#include "engine/render/OcclusionBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ink {

namespace {

/// Nearer than this to the camera's plane (in the projection's w, metres for a perspective), a corner cannot be
/// projected safely.
constexpr float nearestW = 1e-3f;
/// Where no box is.
constexpr float nothing = 2;

/// The corners of a box, the bits of an index choosing the high side in x, y and z.
std::array<Vec3, 8> Corners(const Bounds& box) {
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign{i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1};
        corners[size_t(i)] = box.center + box.extents * sign;
    }
    return corners;
}

}  // namespace

void OcclusionBuffer::Reset(const Mat4& matrix, IVec2 cells) {
    viewProjection = matrix;
    size = glm::max(cells, IVec2{1, 1});
    depths.assign(size_t(size.x) * size_t(size.y), nothing);
    empty = true;
}

void OcclusionBuffer::AddBox(const Bounds& box, const Mat4& matrix) {
    const Mat4 toClip = viewProjection * matrix;
    std::array<Point, 8> points;
    const std::array<Vec3, 8> corners = Corners(box);
    for (size_t i = 0; i < 8; ++i) {
        const Vec4 clip = toClip * Vec4{corners[i], 1};
        if (!(clip.w > nearestW)) return;
        points[i] = {(double(clip.x) / clip.w * 0.5 + 0.5) * size.x, (double(clip.y) / clip.w * 0.5 + 0.5) * size.y,
                     clip.z / clip.w};
    }
    // Each face as two triangles; which way round they turn does not matter.
    static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& face : faces) {
        AddTriangle(points[face[0]], points[face[1]], points[face[2]]);
        AddTriangle(points[face[0]], points[face[2]], points[face[3]]);
    }
}

void OcclusionBuffer::AddTriangle(const Point& a, const Point& b, const Point& c) {
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-9) return;  // seen edge on: it covers nothing
    // Depth is linear across the triangle on the screen. A cell keeps the farthest depth that the plane reaches in its
    // square, but never beyond the triangle's farthest corner.
    const double dx = ((b.depth - a.depth) * (c.y - a.y) - (c.depth - a.depth) * (b.y - a.y)) / area;
    const double dy = ((c.depth - a.depth) * (b.x - a.x) - (b.depth - a.depth) * (c.x - a.x)) / area;
    const double reach = 0.5 * (std::abs(dx) + std::abs(dy));
    const double farthest = std::max({a.depth, b.depth, c.depth});
    const double turn = area > 0 ? 1 : -1;
    const auto edge = [turn](const Point& from, const Point& to, double x, double y) {
        return turn * ((to.x - from.x) * (y - from.y) - (to.y - from.y) * (x - from.x));
    };
    // The cells whose centres lie within the triangle's extent.
    const auto first = [](double low) { return int(std::ceil(std::max(low, -1.0) - 0.5)); };
    const auto last = [this](double high) { return int(std::floor(std::min(high, size.x + size.y + 1.0) - 0.5)); };
    const int x0 = std::max(first(std::min({a.x, b.x, c.x})), 0);
    const int x1 = std::min(last(std::max({a.x, b.x, c.x})), size.x - 1);
    const int y0 = std::max(first(std::min({a.y, b.y, c.y})), 0);
    const int y1 = std::min(last(std::max({a.y, b.y, c.y})), size.y - 1);
    for (int y = y0; y <= y1; ++y) {
        const double cy = y + 0.5;
        for (int x = x0; x <= x1; ++x) {
            const double cx = x + 0.5;
            if (edge(a, b, cx, cy) < 0 || edge(b, c, cx, cy) < 0 || edge(c, a, cx, cy) < 0) continue;
            const double depth = std::min(a.depth + dx * (cx - a.x) + dy * (cy - a.y) + reach, farthest);
            float& cell = depths[size_t(y) * size_t(size.x) + size_t(x)];
            cell = std::min(cell, float(depth));
            empty = false;
        }
    }
}

bool OcclusionBuffer::Hides(const Bounds& box) const {
    if (empty) return false;
    double lowX = 1e30, lowY = 1e30, highX = -1e30, highY = -1e30;
    float nearest = nothing;
    for (const Vec3& corner : Corners(box)) {
        const Vec4 clip = viewProjection * Vec4{corner, 1};
        if (!(clip.w > nearestW)) return false;
        const double x = (double(clip.x) / clip.w * 0.5 + 0.5) * size.x;
        const double y = (double(clip.y) / clip.w * 0.5 + 0.5) * size.y;
        lowX = std::min(lowX, x);
        lowY = std::min(lowY, y);
        highX = std::max(highX, x);
        highY = std::max(highY, y);
        nearest = std::min(nearest, clip.z / clip.w);
    }
    if (highX < 0 || highY < 0 || lowX > size.x || lowY > size.y) return false;
    // A box's edge may pass through a cell whose centre it covers: the cells round the box's own count as well.
    const int x0 = int(std::floor(std::max(lowX, 1.0))) - 1;
    const int x1 = int(std::floor(std::min(highX, size.x - 2.0))) + 1;
    const int y0 = int(std::floor(std::max(lowY, 1.0))) - 1;
    const int y1 = int(std::floor(std::min(highY, size.y - 2.0))) + 1;
    for (int y = y0; y <= y1; ++y) {
        const float* row = &depths[size_t(y) * size_t(size.x)];
        for (int x = x0; x <= x1; ++x) {
            if (row[x] >= nearest) return false;
        }
    }
    return true;
}

}  // namespace ink

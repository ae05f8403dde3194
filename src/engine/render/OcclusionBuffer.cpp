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
    // The faces wind as models do, so that those facing the camera are clockwise on the screen, unless the matrix
    // mirrors them. The faces turned away lie behind those and are skipped.
    static constexpr int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                        {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    const double facing = glm::determinant(glm::mat3{matrix}) < 0 ? 1 : -1;
    for (const auto& face : faces) {
        const Point& a = points[face[0]];
        const Point& b = points[face[1]];
        const Point& c = points[face[2]];
        if (facing * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) <= 0) continue;
        AddTriangle(a, b, c);
        AddTriangle(a, c, points[face[3]]);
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
    // The cells whose centres lie within the triangle's extent.
    const auto first = [](double low) { return int(std::ceil(std::max(low, -1.0) - 0.5)); };
    const auto last = [this](double high) { return int(std::floor(std::min(high, size.x + size.y + 1.0) - 0.5)); };
    const int x0 = std::max(first(std::min({a.x, b.x, c.x})), 0);
    const int x1 = std::min(last(std::max({a.x, b.x, c.x})), size.x - 1);
    const int y0 = std::max(first(std::min({a.y, b.y, c.y})), 0);
    const int y1 = std::min(last(std::max({a.y, b.y, c.y})), size.y - 1);
    if (x0 > x1 || y0 > y1) return;
    // Each edge as a linear function of the cell, not below 0 on the inner side, stepped from cell to cell.
    const double turn = area > 0 ? 1 : -1;
    struct Edge {
        double value, stepX, stepY;
    };
    const auto edge = [&](const Point& from, const Point& to) {
        const double sx = -(to.y - from.y) * turn, sy = (to.x - from.x) * turn;
        return Edge{sx * (x0 + 0.5 - from.x) + sy * (y0 + 0.5 - from.y), sx, sy};
    };
    const std::array<Edge, 3> edges{edge(a, b), edge(b, c), edge(c, a)};
    const double depthStart = a.depth + dx * (x0 + 0.5 - a.x) + dy * (y0 + 0.5 - a.y) + reach;
    for (int y = y0; y <= y1; ++y) {
        const double row = y - y0;
        double e0 = edges[0].value + edges[0].stepY * row;
        double e1 = edges[1].value + edges[1].stepY * row;
        double e2 = edges[2].value + edges[2].stepY * row;
        double depth = depthStart + dy * row;
        float* cells = &depths[size_t(y) * size_t(size.x)];
        for (int x = x0; x <= x1; ++x) {
            if (e0 >= 0 && e1 >= 0 && e2 >= 0) {
                cells[x] = std::min(cells[x], float(std::min(depth, farthest)));
                empty = false;
            }
            e0 += edges[0].stepX;
            e1 += edges[1].stepX;
            e2 += edges[2].stepX;
            depth += dx;
        }
    }
}

bool OcclusionBuffer::Hides(const Bounds& box) const {
    if (empty) return false;
    // The corners' projections, from the centre's and the half sizes' along each axis.
    const Vec4 middle = viewProjection * Vec4{box.center, 1};
    const Vec4 alongX = viewProjection[0] * box.extents.x;
    const Vec4 alongY = viewProjection[1] * box.extents.y;
    const Vec4 alongZ = viewProjection[2] * box.extents.z;
    float lowX = 1e30f, lowY = 1e30f, highX = -1e30f, highY = -1e30f;
    float nearest = nothing;
    for (int i = 0; i < 8; ++i) {
        const Vec4 clip = middle + (i & 1 ? alongX : -alongX) + (i & 2 ? alongY : -alongY) + (i & 4 ? alongZ : -alongZ);
        if (!(clip.w > nearestW)) return false;
        const float toCells = 0.5f / clip.w;
        const float x = (clip.x * toCells + 0.5f) * float(size.x);
        const float y = (clip.y * toCells + 0.5f) * float(size.y);
        lowX = std::min(lowX, x);
        lowY = std::min(lowY, y);
        highX = std::max(highX, x);
        highY = std::max(highY, y);
        nearest = std::min(nearest, clip.z / clip.w);
    }
    if (highX < 0 || highY < 0 || lowX > size.x || lowY > size.y) return false;
    // A box's edge may pass through a cell whose centre it covers: the cells round the box's own count as well.
    const int x0 = int(std::floor(std::max(lowX, 1.0f))) - 1;
    const int x1 = int(std::floor(std::min(highX, float(size.x) - 2))) + 1;
    const int y0 = int(std::floor(std::max(lowY, 1.0f))) - 1;
    const int y1 = int(std::floor(std::min(highY, float(size.y) - 2))) + 1;
    for (int y = y0; y <= y1; ++y) {
        const float* row = &depths[size_t(y) * size_t(size.x)];
        for (int x = x0; x <= x1; ++x) {
            if (row[x] >= nearest) return false;
        }
    }
    return true;
}

}  // namespace ink

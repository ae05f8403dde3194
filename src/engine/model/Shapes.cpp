/*
 * Builds the triangles of simple solids and flat pictures, centred on the origin or placed by the
 * points given. Round shapes take two steps: a profile function lays out a side view, and Lathe
 * sweeps it round y, with EndNormals deciding which corners look smooth. The other builders append
 * vertices and triangles directly, and Extrude gets its caps from Triangulate. Builders set vertex
 * normals first and care little about winding, because FaceOutwards turns the triangles to match
 * at the end. Taper then bends finished surfaces in place and has their normals worked out again.
 * Nothing is shared between calls; all state is in the surfaces and profiles passed round.
 */
#include "engine/model/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ink::shapes {

namespace {

constexpr float pi = 3.14159265358979f;

float Radians(float degrees) {
    return degrees * pi / 180.0f;
}

/// 0 to 180 degrees between two directions.
float TurnBetween(Vec2 a, Vec2 b) {
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN;
    // the clamp prevents that.
    return std::acos(std::clamp(glm::dot(Normalized(a), Normalized(b)), -1.0f, 1.0f)) * 180.0f / pi;
}

/// The outward normal of a profile step, which runs outwards and up: the step turned a quarter clockwise.
Vec2 OutwardOf(Vec2 step) {
    // A wall step straight up, (0, 1), gives (1, 0), away from the axis; a base step outwards, (1,
    // 0), gives (0, -1), down. A profile listed the other way round would get normals that point
    // inwards.
    return Normalized(Vec2{step.y, -step.x});
}

// Positive when b lies counter-clockwise of a, negative when clockwise, 0 when they are parallel
// or either is zero.
float Cross2(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The shoelace sum, positive for a counter-clockwise outline. The unit square (0,0), (1,0), (1,1),
// (0,1) gives crosses 0, 1, 1, 0, so 2 * 0.5 = 1; reversed, it gives -1.
float SignedArea(std::span<const Vec2> polygon) {
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) area += Cross2(polygon[i], polygon[(i + 1) % polygon.size()]);
    return area * 0.5f;
}

// True only when the ends of each segment lie strictly on opposite sides of the other. Segments
// that merely touch, or overlap along one line, give a zero and do not count, so an outline may
// touch itself at a point.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross2(b - a, c - a), d2 = Cross2(b - a, d - a);
    const float d3 = Cross2(d - c, a - c), d4 = Cross2(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool CrossesItself(std::span<const Vec2> polygon) {
    const size_t n = polygon.size();
    // Compares each pair of edges that share no corner, so the work grows with the square of n.
    // With n = 4 the pairs are 0-2 and 1-3; neighbours are left out as they meet by design.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n])) return true;
        }
    return false;
}

/// The normals at both ends of each step of a profile: a step's own normal, or the mean with the neighbouring step
/// where the profile turns by less than `crease`.
std::vector<std::array<Vec2, 2>> EndNormals(const Profile& profile, float crease) {
    const auto& points = profile.points;
    // Four points make three steps when open and four when closed, the last leading back to the
    // first through the modulo in `point`. An open profile needs at least one point or the
    // subtraction wraps; Lathe turns away fewer than two.
    const size_t steps = profile.closed ? points.size() : points.size() - 1;
    auto point = [&](size_t i) { return points[i % points.size()]; };
    std::vector<Vec2> own(steps);
    for (size_t s = 0; s < steps; ++s) own[s] = OutwardOf(point(s + 1) - point(s));
    std::vector<std::array<Vec2, 2>> ends(steps);
    for (size_t s = 0; s < steps; ++s) {
        // Given normals win over the outline, and `crease` then has no effect. There must be one
        // for each point.
        if (!profile.normals.empty()) {
            ends[s] = {profile.normals[s % points.size()], profile.normals[(s + 1) % points.size()]};
            continue;
        }
        ends[s] = {own[s], own[s]};
        const bool hasBefore = profile.closed || s > 0, hasAfter = profile.closed || s + 1 < steps;
        // Means are taken from `own`, never from `ends`, so the two steps that meet at a point
        // compute the same mean and shade without a seam. With a crease of 40 a 45 degree chamfer
        // stays sharp, and a turn of 30 is smoothed.
        if (hasBefore) {
            const Vec2 before = own[(s + steps - 1) % steps];
            if (TurnBetween(before, own[s]) < crease) ends[s][0] = Normalized(before + own[s]);
        }
        if (hasAfter) {
            const Vec2 after = own[(s + 1) % steps];
            if (TurnBetween(own[s], after) < crease) ends[s][1] = Normalized(own[s] + after);
        }
    }
    return ends;
}

}  // namespace

// Always appends, even when an equal vertex exists: corners that need different normals or texture
// coordinates must stay separate. The returned index is what Triangle and Quad take.
uint32_t Surface::Add(Vec3 position, Vec3 normal, Vec2 uv) {
    Vertex vertex;
    vertex.position = position;
    vertex.normal = normal;
    vertex.uv = uv;
    vertices.push_back(vertex);
    return uint32_t(vertices.size() - 1);
}

void Surface::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void Surface::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

// The cross product points to the side from which a, b, c run counter-clockwise. Where that
// opposes the sum of the three normals, swapping two indices reverses the triangle. Normals must
// therefore be set before this runs; a triangle without area gives 0 and stays as it is.
void FaceOutwards(Surface& surface) {
    for (size_t i = 0; i + 2 < surface.indices.size(); i += 3) {
        const Vertex& a = surface.vertices[surface.indices[i]];
        const Vertex& b = surface.vertices[surface.indices[i + 1]];
        const Vertex& c = surface.vertices[surface.indices[i + 2]];
        const Vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(facing, a.normal + b.normal + c.normal) < 0)
            std::swap(surface.indices[i + 1], surface.indices[i + 2]);
    }
}

// Each cross product is as long as twice the triangle's area, so large triangles weigh more in the
// mean. Sums go by index, not by place, so vertices doubled at a hard edge keep separate normals.
// The result follows the winding, which has to be right already.
void RecalculateNormals(Surface& surface) {
    std::vector<Vec3> sums(surface.vertices.size(), Vec3{0});
    for (size_t i = 0; i + 2 < surface.indices.size(); i += 3) {
        const uint32_t a = surface.indices[i], b = surface.indices[i + 1], c = surface.indices[i + 2];
        const Vec3 facing = glm::cross(surface.vertices[b].position - surface.vertices[a].position,
                                       surface.vertices[c].position - surface.vertices[a].position);
        for (uint32_t index : {a, b, c}) sums[index] += facing;
    }
    // A vertex with no triangles, or only ones without area, keeps its old normal; normalizing a
    // zero sum would give NaN.
    for (size_t i = 0; i < sums.size(); ++i)
        if (glm::length(sums[i]) > 1e-12f) surface.vertices[i].normal = glm::normalize(sums[i]);
}

// The height range spans all surfaces together, so that the parts of one shape narrow as one.
// Scaling is about x = 0 and z = 0. With top = (0.5, 1) and heights 0 to 2, a vertex at y = 1 has
// t = 0.5, so its x shrinks by 0.75 and its z stays.
void Taper(std::vector<Surface>& surfaces, Vec2 top) {
    float low = INFINITY, high = -INFINITY;
    for (const Surface& surface : surfaces)
        for (const Vertex& vertex : surface.vertices) {
            low = std::min(low, vertex.position.y);
            high = std::max(high, vertex.position.y);
        }
    // Also catches a list without vertices, where low is still infinity and high minus infinity. A
    // flat shape would otherwise divide by zero.
    if (!(high > low)) return;
    for (Surface& surface : surfaces) {
        for (Vertex& vertex : surface.vertices) {
            const float t = (vertex.position.y - low) / (high - low);
            vertex.position.x *= 1 + (top.x - 1) * t;
            vertex.position.z *= 1 + (top.y - 1) * t;
        }
        RecalculateNormals(surface);
    }
}

Surface Box(Vec3 min, Vec3 max, float bevel) {
    Surface box;
    const Vec3 center = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // At most a quarter of the shortest side, so no face shrinks to nothing: a box 1 x 1 x 0.2
    // allows 0.05. Expects min to be no greater than max on each axis, since clamp needs its
    // bounds in order.
    bevel = std::clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}) * 0.5f);
    // The corner of face `axis` (on side `signs[axis]`) that lies towards `signs` on the other axes.
    auto corner = [&](int axis, Vec3 signs) {
        // With half sides of 1 and a bevel of 0.1, the corner (1, 1, 1) of the x face is (1, 0.9,
        // 0.9) from the centre. Faces, strips and corner triangles all take their points from
        // here, so they meet without gaps.
        Vec3 position = center + signs * (half - Vec3{bevel});
        position[axis] = center[axis] + signs[axis] * half[axis];
        return position;
    };
    auto axisVector = [](int axis, float sign) {
        Vec3 v{0};
        v[axis] = sign;
        return v;
    };
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const Vec3 normal = axisVector(axis, side);
            uint32_t first = uint32_t(box.vertices.size());
            for (auto [su, sv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
                Vec3 signs = normal;
                signs[u] = su;
                signs[v] = sv;
                box.Add(corner(axis, signs), normal);
            }
            box.Quad(first, first + 1, first + 2, first + 3);
        }
    // Without a bevel the strips and corners would have no area, so the six faces, 12 triangles,
    // are the whole box.
    if (bevel <= 0) {
        FaceOutwards(box);
        return box;
    }
    // An edge strip joins the two faces that meet there.
    for (int along = 0; along < 3; ++along) {
        const int a = (along + 1) % 3, b = (along + 2) % 3;
        for (float sa : {-1.0f, 1.0f})
            for (float sb : {-1.0f, 1.0f}) {
                const Vec3 normal = glm::normalize(axisVector(a, sa) + axisVector(b, sb));
                // The sum leaves 0 at `along`, which is then set to -1 and 1 for the two ends of
                // the edge. Twelve strips of two triangles and eight corner triangles add 32 to
                // the faces' 12.
                Vec3 low = axisVector(a, sa) + axisVector(b, sb), high = low;
                low[along] = -1;
                high[along] = 1;
                const uint32_t first = uint32_t(box.vertices.size());
                box.Add(corner(a, low), normal);
                box.Add(corner(a, high), normal);
                box.Add(corner(b, high), normal);
                box.Add(corner(b, low), normal);
                box.Quad(first, first + 1, first + 2, first + 3);
            }
    }
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const Vec3 signs{sx, sy, sz}, normal = glm::normalize(signs);
                // Takes one point from each of the three faces that meet here.
                box.Triangle(box.Add(corner(0, signs), normal), box.Add(corner(1, signs), normal),
                             box.Add(corner(2, signs), normal));
            }
    FaceOutwards(box);
    return box;
}

Surface RoundBox(Vec3 min, Vec3 max, float radius) {
    // Each face is a grid whose outer rows bend round half of each edge; `steps` rows bend it by 45 degrees.
    constexpr int steps = 2;
    Surface box;
    const Vec3 center = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // At the largest radius the shortest axis has no flat part left; a cube becomes a sphere.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const Vec3 inner = half - Vec3{radius};
    auto offsets = [&](float innerHalf) {
        std::vector<float> values;
        // The tangent spaces the rows at equal angles of 22.5 degrees rather than equal distances.
        // For innerHalf 0.8 and radius 0.2 the offsets are -1, -0.883, -0.8, 0.8, 0.883 and 1, and
        // the middle gap is the flat part.
        for (int k = 0; k <= steps; ++k)
            values.push_back(-innerHalf - radius * std::tan(Radians(45.0f * (steps - k) / steps)));
        for (int k = 0; k <= steps; ++k) values.push_back(innerHalf + radius * std::tan(Radians(45.0f * k / steps)));
        return values;
    };
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const std::vector<float> us = offsets(inner[u]), vs = offsets(inner[v]);
            const uint32_t first = uint32_t(box.vertices.size());
            for (float pv : vs)
                for (float pu : us) {
                    // `flat` is the nearest point of the inner box and `bend` the way from there
                    // to the grid point. Setting the length of `bend` to the radius puts the
                    // vertex on the rounded surface. The outermost rows bend by 45 degrees, where
                    // the neighbouring face's grid arrives at the same points.
                    Vec3 flat{0}, bend{0};
                    flat[axis] = side * inner[axis];
                    flat[u] = std::clamp(pu, -inner[u], inner[u]);
                    flat[v] = std::clamp(pv, -inner[v], inner[v]);
                    bend[axis] = side * radius;
                    bend[u] = pu - flat[u];
                    bend[v] = pv - flat[v];
                    const Vec3 normal = glm::length(bend) > 0 ? glm::normalize(bend) : Vec3{0};
                    box.Add(center + flat + normal * radius, normal);
                }
            const uint32_t row = uint32_t(us.size());
            for (uint32_t j = 0; j + 1 < vs.size(); ++j)
                for (uint32_t i = 0; i + 1 < row; ++i) {
                    const uint32_t a = first + j * row + i;
                    box.Quad(a, a + 1, a + row + 1, a + row);
                }
        }
    FaceOutwards(box);
    return box;
}

Surface BoxFace(Vec3 min, Vec3 max, float inset, const std::string& direction) {
    constexpr float lift = 0.0005f;  // metres off the face, so that the face does not show through
    const Vec3 center = (min + max) * 0.5f, half = (max - min) * 0.5f;
    Vec3 normal, right, up;  // right and up as the viewer of that face sees them
    // In this space a viewer in front of the box has +x on the left, hence the negative right. The
    // final branch serves "top" and any other name.
    if (direction == "front")
        normal = {0, 0, 1}, right = {-1, 0, 0}, up = {0, 1, 0};
    else if (direction == "back")
        normal = {0, 0, -1}, right = {1, 0, 0}, up = {0, 1, 0};
    else if (direction == "left")
        normal = {-1, 0, 0}, right = {0, 0, -1}, up = {0, 1, 0};
    else if (direction == "right")
        normal = {1, 0, 0}, right = {0, 0, 1}, up = {0, 1, 0};
    else
        normal = {0, 1, 0}, right = {1, 0, 0}, up = {0, 0, 1};
    // The dot product with an axis direction picks the half side along it. For a box 2 x 1 x 3
    // with inset 0.1, the front is 1.8 wide and the left 2.8. An inset that is too large gives 0,
    // not a mirrored picture.
    const float width = std::max(0.0f, 2 * glm::dot(glm::abs(right), half) - 2 * inset);
    const float height = std::max(0.0f, 2 * glm::dot(glm::abs(up), half) - 2 * inset);
    const Vec3 middle = center + normal * (glm::dot(glm::abs(normal), half) + lift);
    Surface face;
    face.picture = direction;
    face.pictureSize = {width, height};
    const Vec3 r = right * (width * 0.5f), t = up * (height * 0.5f);
    face.Quad(face.Add(middle - r + t, normal, {0, 0}), face.Add(middle + r + t, normal, {1, 0}),
              face.Add(middle + r - t, normal, {1, 1}), face.Add(middle - r - t, normal, {0, 1}));
    FaceOutwards(face);
    return face;
}

// Each profile step becomes a band with its own two rows of vertices, so that neighbouring bands
// can have different normals at the point they share. Too few points or sides give an empty
// surface. An arc below 360 leaves the cut open; no walls are added there.
Surface Lathe(const Profile& profile, int sides, float arc, float crease) {
    Surface lathe;
    const auto& points = profile.points;
    if (points.size() < 2 || sides < 1) return lathe;
    const auto ends = EndNormals(profile, crease);
    // Angle 0 is +z, because x takes the sine and z the cosine. An arc of 90 in 3 sides puts
    // columns at -45, -15, 15 and 45 degrees.
    const float from = -Radians(arc) * 0.5f, step = Radians(arc) / float(sides);
    constexpr float axis = 1e-6f;  // a point this near the axis is a pole, where a step closes in a fan
    for (size_t s = 0; s < ends.size(); ++s) {
        const Vec2 p[2] = {points[s], points[(s + 1) % points.size()]};
        const bool pole[2] = {std::abs(p[0].x) < axis, std::abs(p[1].x) < axis};
        // A step along the axis sweeps no area.
        if (pole[0] && pole[1]) continue;
        uint32_t rows[2];
        for (int e = 0; e < 2; ++e) {
            rows[e] = uint32_t(lathe.vertices.size());
            const Vec2 n = ends[s][e];
            // A pole has a point for each fan triangle, turned to that triangle's middle.
            const float shift = pole[e] ? 0.5f : 0.0f;
            for (int j = 0; j < sides + (pole[e] ? 0 : 1); ++j) {
                const float angle = from + step * (float(j) + shift);
                const float sine = std::sin(angle), cosine = std::cos(angle);
                lathe.Add({p[e].x * sine, p[e].y, p[e].x * cosine}, Normalized(Vec3{n.x * sine, n.y, n.x * cosine}),
                          {float(j) / float(sides), 0});
            }
        }
        // Triangle j of a fan uses pole point j alone, with columns j and j + 1 of the other row.
        // A full row therefore needs one column more than there are sides, even on a full turn,
        // where the last lies on the first.
        for (uint32_t j = 0; j < uint32_t(sides); ++j) {
            if (pole[0])
                lathe.Triangle(rows[0] + j, rows[1] + j, rows[1] + j + 1);
            else if (pole[1])
                lathe.Triangle(rows[0] + j, rows[0] + j + 1, rows[1] + j);
            else
                lathe.Quad(rows[0] + j, rows[0] + j + 1, rows[1] + j + 1, rows[1] + j);
        }
    }
    FaceOutwards(lathe);
    return lathe;
}

Profile CylinderProfile(float bottom, float height, float top, float bevel) {
    const float h = height * 0.5f;
    // The limit of half the height or half the larger radius, halved again, keeps some straight
    // side between the chamfers.
    bevel = std::clamp(bevel, 0.0f, std::min({h, std::max(bottom, top)}) * 0.5f);
    Profile profile;
    if (bevel <= 0) {
        profile.points = {{0, -h}, {bottom, -h}, {top, h}, {0, h}};
        return profile;
    }
    // Radius 1, height 2 and bevel 0.1 give (0,-1), (0.9,-1), (1,-0.9), (1,0.9), (0.9,1), (0,1).
    // No normals are given, so the crease passed to Lathe decides which corners are smooth.
    profile.points = {{0, -h},          {std::max(bottom - bevel, 0.0f), -h}, {bottom, -h + bevel},
                      {top, h - bevel}, {std::max(top - bevel, 0.0f), h},     {0, h}};
    // A radius within the bevel clamps the cap's rim to the axis, on top of the pole, and the step
    // between them would have no direction.
    if (bottom <= bevel) profile.points.erase(profile.points.begin() + 1);
    if (top <= bevel) profile.points.erase(profile.points.end() - 2);
    return profile;
}

Profile SphereProfile(int rings) {
    Profile profile;
    for (int i = 0; i <= rings; ++i) {
        // Four rings give -90, -45, 0, 45 and 90 degrees. `rings` must be at least 1, as it
        // divides here. On a unit circle each point is also its normal.
        const float angle = Radians(-90.0f + 180.0f * float(i) / float(rings));
        const Vec2 point{std::cos(angle), std::sin(angle)};
        profile.points.emplace_back(i == 0 || i == rings ? 0.0f : point.x, point.y);
        profile.normals.push_back(point);
    }
    return profile;
}

Profile CapsuleProfile(float bottom, float height, float top, int rings) {
    Profile profile;
    // The centres of the two half spheres: radii of 0.5 and a height of 2 put them at -0.5 and
    // 0.5. Both loops include their widest point, and the step between those two is the straight
    // side.
    const float low = -height * 0.5f + bottom, high = height * 0.5f - top;
    const int half = std::max(rings / 2, 1);
    for (int i = 0; i <= half; ++i) {
        const float angle = Radians(-90.0f + 90.0f * float(i) / float(half));
        const Vec2 n{std::cos(angle), std::sin(angle)};
        profile.points.emplace_back(i == 0 ? 0.0f : n.x * bottom, low + n.y * bottom);
        profile.normals.push_back(n);
    }
    for (int i = 0; i <= half; ++i) {
        const float angle = Radians(90.0f * float(i) / float(half));
        const Vec2 n{std::cos(angle), std::sin(angle)};
        profile.points.emplace_back(i == half ? 0.0f : n.x * top, high + n.y * top);
        profile.normals.push_back(n);
    }
    return profile;
}

Profile TorusProfile(float ring, float thickness, int steps) {
    Profile profile;
    // The last point is not repeated; `closed` makes Lathe join it to the first. Starting at the
    // underside and running outwards and up keeps the order that outward normals need. `thickness`
    // is the pipe's radius: ring 1 and thickness 0.2 reach out to 1.2.
    profile.closed = true;
    for (int i = 0; i < steps; ++i) {
        const float angle = Radians(-90.0f + 360.0f * float(i) / float(steps));
        const Vec2 n{std::cos(angle), std::sin(angle)};
        profile.points.push_back(Vec2{ring, 0} + n * thickness);
        profile.normals.push_back(n);
    }
    return profile;
}

Surface Tube(std::vector<Vec3> points, float radius, int sides, int smooth) {
    Surface tube;
    // Each pass replaces every inner point by two, a quarter of the way along its two segments,
    // and keeps the ends. (0,0), (1,0), (1,1) becomes (0,0), (0.75,0), (1,0.25), (1,1). The count
    // goes from n to 2n - 2, so a few passes multiply the triangles.
    for (int pass = 0; pass < smooth && points.size() > 2; ++pass) {
        std::vector<Vec3> cut{points.front()};
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec3 a = points[i], b = points[i + 1];
            if (i > 0) cut.push_back(a * 0.75f + b * 0.25f);
            if (i + 2 < points.size()) cut.push_back(a * 0.25f + b * 0.75f);
        }
        cut.push_back(points.back());
        points = std::move(cut);
    }
    if (points.size() < 2 || sides < 3) return tube;
    // Frames carried along the path so that the rings do not twist.
    Vec3 normal{0};
    for (size_t i = 0; i < points.size(); ++i) {
        // The direction at an inner point runs from its previous to its next neighbour, so the
        // ring there halves the bend; the ends use their single segment.
        const Vec3 ahead = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        const Vec3 tangent = Normalized(ahead);
        if (i == 0) {
            // Any start will do that is not nearly parallel to the path, as the next step removes
            // the part along it. A steep pipe would leave almost nothing of worldUp.
            normal = std::abs(tangent.y) < 0.9f ? worldUp : worldRight;
        }
        // Projects the previous ring's normal onto the plane of this one, so the order of the
        // points matters and each ring turns as little as possible.
        normal = Normalized(normal - tangent * glm::dot(normal, tangent));
        const Vec3 binormal = glm::cross(tangent, normal);
        for (int j = 0; j <= sides; ++j) {
            const float angle = 2 * pi * float(j) / float(sides);
            const Vec3 out = normal * std::cos(angle) + binormal * std::sin(angle);
            tube.Add(points[i] + out * radius, out, {float(j) / float(sides), float(i)});
        }
        if (i > 0) {
            // Relies on the surface holding nothing but rings from index 0, each of sides + 1
            // vertices. The ends of the pipe stay open.
            const uint32_t row = uint32_t(sides + 1), first = uint32_t((i - 1) * row);
            for (uint32_t j = 0; j < uint32_t(sides); ++j)
                tube.Quad(first + j, first + j + 1, first + row + j + 1, first + row + j);
        }
    }
    FaceOutwards(tube);
    return tube;
}

std::vector<uint32_t> Triangulate(std::span<const Vec2> polygon) {
    const size_t n = polygon.size();
    if (n < 3 || CrossesItself(polygon)) return {};
    // Holds indices rather than points, so the result refers to the caller's order even after the
    // reversal.
    std::vector<uint32_t> left(n);
    for (size_t i = 0; i < n; ++i) left[i] = uint32_t(i);
    if (SignedArea(polygon) < 0) std::reverse(left.begin(), left.end());  // counter-clockwise from here on
    std::vector<uint32_t> triangles;
    auto inside = [](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
    };
    // Ear clipping: cut off a convex corner with no other point inside it until a triangle is left.
    while (left.size() > 3) {
        bool cut = false;
        for (size_t i = 0; i < left.size() && !cut; ++i) {
            const uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                           ic = left[(i + 1) % left.size()];
            const Vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            if (Cross2(b - a, c - b) <= 0) continue;
            bool empty = true;
            for (uint32_t other : left) {
                const Vec2 p = polygon[other];
                // A corner may occur twice where the outline touches itself. Since `inside` counts
                // the border, such a twin would block the ear if it were not passed over by
                // position.
                if (other == ia || other == ib || other == ic || p == a || p == b || p == c) continue;
                if (inside(p, a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.insert(triangles.end(), {ia, ib, ic});
            left.erase(left.begin() + std::ptrdiff_t(i));
            cut = true;
        }
        if (cut) continue;
        // A point on a straight stretch is no ear, but it can go without a triangle.
        for (size_t i = 0; i < left.size() && !cut; ++i) {
            const Vec2 a = polygon[left[(i + left.size() - 1) % left.size()]], b = polygon[left[i]],
                       c = polygon[left[(i + 1) % left.size()]];
            // Also removes a repeated point, whose edge has no length. Each round takes one point
            // away or gives up, so the loop ends.
            if (std::abs(Cross2(b - a, c - b)) > 1e-12f) continue;
            left.erase(left.begin() + std::ptrdiff_t(i));
            cut = true;
        }
        if (!cut) return {};
    }
    triangles.insert(triangles.end(), {left[0], left[1], left[2]});
    return triangles;
}

std::optional<Surface> Extrude(std::span<const Vec2> given, float depth, float bevel, float crease) {
    std::vector<Vec2> outline(given.begin(), given.end());
    // A repeated closing point would make an edge without direction.
    if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
    if (outline.size() < 3 || std::abs(SignedArea(outline)) < 1e-10f) return std::nullopt;
    if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());  // counter-clockwise from here on
    // Must follow the reversal, because the indices are used with `outline` as it now stands.
    const std::vector<uint32_t> cap = Triangulate(outline);
    if (cap.empty()) return std::nullopt;
    const size_t n = outline.size();
    const float half = depth * 0.5f;
    bevel = std::clamp(bevel, 0.0f, half);

    std::vector<Vec2> edgeNormal(n), miter(n);
    for (size_t i = 0; i < n; ++i) edgeNormal[i] = OutwardOf(outline[(i + 1) % n] - outline[i]);
    std::vector<bool> sharp(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 before = edgeNormal[(i + n - 1) % n], after = edgeNormal[i];
        const Vec2 mean = Normalized(before + after);
        // Lengthens the offset at a corner so that both edges move by the full distance. At a
        // right angle the mean dotted with an edge normal is 0.707, so the miter is 1.414 long.
        // The floor of 0.3 stops a thin spike from shooting out beyond 3.33.
        miter[i] = mean / std::max(glm::dot(mean, after), 0.3f);
        sharp[i] = TurnBetween(before, after) >= crease;
    }
    // The cross-section of the rim as (outward offset, z), from the back cap round to the front one.
    Profile section;
    // The caps shrink by the bevel and the sides keep the given outline. Depth 0.2 and bevel 0.02
    // give (-0.02, -0.1), (0, -0.08), (0, 0.08), (-0.02, 0.1).
    if (bevel > 0)
        section.points = {{-bevel, -half}, {0, -half + bevel}, {0, half - bevel}, {-bevel, half}};
    else
        section.points = {{0, -half}, {0, half}};
    // Normals in the section; the band's own normal points along +offset for the straight side.
    std::vector<std::array<Vec2, 2>> bandNormals;
    for (size_t s = 0; s + 1 < section.points.size(); ++s) {
        const Vec2 step = section.points[s + 1] - section.points[s];
        const Vec2 own = Normalized(Vec2{step.y, -step.x});
        bandNormals.push_back({own, own});
    }
    // Chamfer and side differ by 45 degrees, so a larger crease blends them. The caps take no
    // part, and their rims stay sharp.
    for (size_t s = 0; s + 1 < bandNormals.size(); ++s)
        if (TurnBetween(bandNormals[s][1], bandNormals[s + 1][0]) < crease) {
            const Vec2 mean = Normalized(bandNormals[s][1] + bandNormals[s + 1][0]);
            bandNormals[s][1] = bandNormals[s + 1][0] = mean;
        }

    Surface solid;
    auto at = [&](size_t i, Vec2 sectionPoint) {
        const Vec2 p = outline[i] + miter[i] * sectionPoint.x;
        return Vec3{p.x, p.y, sectionPoint.y};
    };
    for (size_t band = 0; band < bandNormals.size(); ++band)
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            // Along the outline, a corner that turns less than the crease shares its normal.
            const Vec2 sideI = sharp[i] ? edgeNormal[i] : Normalized(miter[i]);
            const Vec2 sideJ = sharp[j] ? edgeNormal[i] : Normalized(miter[j]);
            auto normal = [](Vec2 side, Vec2 section) { return Normalized(Vec3{side * section.x, section.y}); };
            const Vec2 lowSection = section.points[band], highSection = section.points[band + 1];
            const Vec2 lowNormal = bandNormals[band][0], highNormal = bandNormals[band][1];
            solid.Quad(solid.Add(at(i, lowSection), normal(sideI, lowNormal)),
                       solid.Add(at(j, lowSection), normal(sideJ, lowNormal)),
                       solid.Add(at(j, highSection), normal(sideJ, highNormal)),
                       solid.Add(at(i, highSection), normal(sideI, highNormal)));
        }
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 capSection = side < 0 ? section.points.front() : section.points.back();
        const uint32_t first = uint32_t(solid.vertices.size());
        for (size_t i = 0; i < n; ++i) solid.Add(at(i, capSection), {0, 0, side});
        // Both caps use the same triangles; FaceOutwards flips the set that disagrees with its
        // normals.
        for (size_t k = 0; k < cap.size(); k += 3)
            solid.Triangle(first + cap[k], first + cap[k + 1], first + cap[k + 2]);
    }
    FaceOutwards(solid);
    return solid;
}

Surface Plane(Vec2 size) {
    Surface plane;
    const float x = size.x * 0.5f, z = size.y * 0.5f;
    plane.pictureSize = size;
    plane.Quad(plane.Add({-x, 0, z}, worldUp, {0, 0}), plane.Add({x, 0, z}, worldUp, {1, 0}),
               plane.Add({x, 0, -z}, worldUp, {1, 1}), plane.Add({-x, 0, -z}, worldUp, {0, 1}));
    FaceOutwards(plane);
    return plane;
}

Surface Decal(Vec2 size) {
    Surface decal;
    const float x = size.x * 0.5f, y = size.y * 0.5f;
    decal.pictureSize = size;
    decal.Quad(decal.Add({x, y, 0}, worldForward, {0, 0}), decal.Add({-x, y, 0}, worldForward, {1, 0}),
               decal.Add({-x, -y, 0}, worldForward, {1, 1}), decal.Add({x, -y, 0}, worldForward, {0, 1}));
    FaceOutwards(decal);
    return decal;
}

Surface Label(float bottom, float height, float top, float arc, int sides) {
    Surface label;
    sides = std::max(sides, 1);
    const float h = height * 0.5f, from = -Radians(arc) * 0.5f, step = Radians(arc) / float(sides);
    // The normal of the slanted side: bottom 0.5, top 0.3 and height 1 give the step (-0.2, 1),
    // whose normal leans up along (1, 0.2).
    const Vec2 n = OutwardOf({top - bottom, height});
    for (int j = 0; j <= sides; ++j) {
        const float angle = from + step * float(j), sine = std::sin(angle), cosine = std::cos(angle);
        // The viewer in front has +x on the left, so the picture runs from +x round to -x.
        const float u = 1 - float(j) / float(sides);
        const Vec3 normal = Normalized(Vec3{n.x * sine, n.y, n.x * cosine});
        label.Add({bottom * sine, -h, bottom * cosine}, normal, {u, 1});
        label.Add({top * sine, h, top * cosine}, normal, {u, 0});
    }
    // Each column added its bottom point and then its top one, so column j is 2j and 2j + 1.
    for (uint32_t j = 0; j < uint32_t(sides); ++j) label.Quad(2 * j, 2 * j + 2, 2 * j + 3, 2 * j + 1);
    // The width is measured round the arc at the mean radius: 180 degrees at radii 0.5 and 0.3
    // make about 1.26 metres.
    label.pictureSize = {Radians(arc) * (bottom + top) * 0.5f, height};
    FaceOutwards(label);
    return label;
}

}  // namespace ink::shapes

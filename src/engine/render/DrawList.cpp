/*
 * Collects flat shapes as vertices and as triangle indices grouped into batches, in painting
 * order. The shape methods build a polygon in its own plane; Add() moves it by the present
 * transform, cuts it on a clipped screen list and measures its area, and Append() stores it in the
 * batch that BatchFor() picks. Transform and clip are read when a shape is added, so they must be
 * set beforehand and stay in force until changed or cleared.
 */
#include "engine/render/DrawList.h"

#include <glm/gtc/matrix_transform.hpp>

namespace ink {

namespace {

bool Overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons let rectangles that merely touch count as apart, so neighbours in a row
    // do not block each other's batches.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

DrawList::Vertex Mix(const DrawList::Vertex& a, const DrawList::Vertex& b, float t) {
    // The edge values are the same at all corners of a shape and include the texture use, so they
    // are copied, not blended.
    return {glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t), glm::mix(a.color, b.color, t),
            glm::mix(a.box, b.box, t), a.edge};
}

/// Keeps the part of a convex polygon on the inner side of one edge of the clip rectangle. Everything a vertex
/// carries varies linearly across the shape, so the cut pieces draw exactly as the whole would have.
void ClipEdge(std::vector<DrawList::Vertex>& polygon, int axis, float limit, bool keepBelow) {
    std::vector<DrawList::Vertex> kept;
    kept.reserve(polygon.size() + 2);
    const auto inside = [&](const DrawList::Vertex& v) {
        return keepBelow ? v.position[axis] <= limit : v.position[axis] >= limit;
    };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const auto& from = polygon[i];
        const auto& to = polygon[(i + 1) % polygon.size()];
        if (inside(from)) kept.push_back(from);
        // The two ends lie on different sides here, so the divisor cannot be zero. From x = 10 to
        // x = 30 with a limit of 15, t is 0.25.
        if (inside(from) != inside(to)) {
            const float t = (limit - from.position[axis]) / (to.position[axis] - from.position[axis]);
            kept.push_back(Mix(from, to, t));
        }
    }
    polygon = std::move(kept);
}

Vec4 ToVec4(Color color) {
    return {color.r, color.g, color.b, color.a};
}

}  // namespace

void DrawList::Clear() {
    vertices.clear();
    batches.clear();
    transform = Mat4{1};
    clip.reset();
}

std::array<DrawList::Vertex, 4> DrawList::Quad(const Rect& rect, const Rect& uv, Color color, TextureUse use) {
    // The box offset runs from -half to +half over the quad, so interpolation gives each pixel its
    // place relative to the centre.
    const Vec2 half = rect.Size() * 0.5f;
    const Vec4 tint = ToVec4(color);
    const Vec4 edge{0, 0, 0, float(use)};
    // Counter-clockwise from the bottom left; the texture's top left is uv.min.
    return {{
        {{rect.min.x, rect.min.y, 0}, {uv.min.x, uv.max.y}, tint, {-half.x, -half.y, half}, edge},
        {{rect.max.x, rect.min.y, 0}, {uv.max.x, uv.max.y}, tint, {half.x, -half.y, half}, edge},
        {{rect.max.x, rect.max.y, 0}, {uv.max.x, uv.min.y}, tint, {half.x, half.y, half}, edge},
        {{rect.min.x, rect.max.y, 0}, {uv.min.x, uv.min.y}, tint, {-half.x, half.y, half}, edge},
    }};
}

void DrawList::AddRect(const Rect& rect, Color color, const Texture* texture, const Rect& uv) {
    auto quad = Quad(rect, uv, color, texture ? TextureUse::Color : TextureUse::None);
    Add(quad, texture);
}

void DrawList::AddRoundedRect(const RoundedRect& shape) {
    const Vec2 half = shape.rect.Size() * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    const float softness = std::max(shape.softness, 0.0f);
    // The fade is centred on the edge, so the quad reaches half of it beyond the rectangle.
    const float grow = softness * 0.5f;
    const Rect outer{shape.rect.min - grow, shape.rect.max + grow};
    const Vec2 uvPerUnit = shape.uv.Size() / shape.rect.Size();
    // The texture coordinates grow along with the quad, so the picture keeps its scale on the
    // rectangle proper. A 100 by 40 shape with softness 8 grows by 4 on each side, and a whole
    // texture then spans -0.04 to 1.04 across and -0.1 to 1.1 up.
    const Rect uv{shape.uv.min - uvPerUnit * grow, shape.uv.max + uvPerUnit * grow};
    auto quad = Quad(outer, uv, shape.color, shape.texture ? TextureUse::Color : TextureUse::None);
    const Vec4 edge{std::clamp(shape.radius, 0.0f, std::min(half.x, half.y)), softness, std::max(shape.border, 0.0f),
                    quad[0].edge.w};
    for (Vertex& corner : quad) {
        // Quad() took its half size from the grown rectangle. The true half size goes back in
        // while the offsets still reach the outer corners, so the edge is measured from the real
        // shape: offset 54 against half 50 in the example above.
        corner.box = {corner.box.x, corner.box.y, half};
        corner.edge = edge;
    }
    // Corners 0 and 1 are the bottom ones in Quad()'s order; the top keeps the shape's main
    // colour.
    if (shape.bottomColor) quad[0].color = quad[1].color = ToVec4(*shape.bottomColor);
    Add(quad, shape.texture);
}

void DrawList::AddDistanceField(const Rect& rect, Color color, const Texture& texture, const Rect& uv,
                                float threshold) {
    auto quad = Quad(rect, uv, color, TextureUse::DistanceField);
    for (Vertex& corner : quad) corner.edge.x = threshold;
    Add(quad, &texture);
}

void DrawList::AddPolygon(std::span<const Corner> corners, const Texture* texture) {
    if (corners.size() < 3) return;
    std::vector<Vertex> polygon;
    polygon.reserve(corners.size());
    const float use = float(texture ? TextureUse::Color : TextureUse::None);
    for (const Corner& corner : corners) {
        // Each corner gets a zero box offset and no radius, softness or border, so nothing about a
        // rounded edge varies over the polygon.
        polygon.push_back({corner.position, corner.uv, ToVec4(corner.color), {0, 0, 1, 1}, {0, 0, 0, use}});
    }
    Add(polygon, texture);
}

void DrawList::AddBillboard(Vec3 center, float size, float roll, Quat cameraRotation, Color color,
                            const Texture* texture) {
    // Read from right to left: the roll turns the square within its own plane, the camera's
    // rotation then faces it to the view, and the translation comes last so that neither turn
    // moves the centre.
    transform = glm::translate(Mat4{1}, center) * glm::mat4_cast(cameraRotation) *
                glm::rotate(Mat4{1}, glm::radians(roll), worldForward);
    const float half = size * 0.5f;
    if (texture) {
        AddRect({{-half, -half}, {half, half}}, color, texture);
    } else {
        // The fade is centred on the radius: for a size of 2 it runs from 0.5 to 1.5 from the
        // centre, so the dot reaches beyond its nominal size.
        AddRoundedRect({.rect = {{-half, -half}, {half, half}}, .color = color, .radius = half, .softness = half});
    }
}

void DrawList::Add(std::span<Vertex> polygon, const Texture* texture) {
    std::vector<Vertex> placed(polygon.begin(), polygon.end());
    for (Vertex& corner : placed) corner.position = Vec3{transform * Vec4{corner.position, 1}};
    // Clipping comes after the transform because the clip rectangle is given in the list's space.
    // World lists ignore it.
    if (space == Space::Screen && clip) {
        ClipEdge(placed, 0, clip->min.x, false);
        ClipEdge(placed, 0, clip->max.x, true);
        ClipEdge(placed, 1, clip->min.y, false);
        ClipEdge(placed, 1, clip->max.y, true);
        // A shape wholly outside leaves no corners, and the area below starts from the first one.
        if (placed.size() < 3) return;
    }
    Rect area{Vec2{placed[0].position}, Vec2{placed[0].position}};
    for (const Vertex& corner : placed) {
        area.min = glm::min(area.min, Vec2{corner.position});
        area.max = glm::max(area.max, Vec2{corner.position});
    }
    // A screen shape without width or height shows nothing. In the world it may be a wall seen
    // flat along x or y, which still has a surface, so it is kept.
    if (space == Space::Screen && (area.Size().x <= 0 || area.Size().y <= 0)) return;
    Append(placed, area, texture);
}

void DrawList::Append(std::span<const Vertex> polygon, const Rect& area, const Texture* texture) {
    Batch& batch = BatchFor(texture, area);
    // Indices count from the start of the shared vertex list, so this is taken before the
    // insertion. Four corners starting at 8 become the triangles 8, 9, 10 and 8, 10, 11.
    const auto first = uint32_t(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    for (uint32_t i = 1; i + 1 < polygon.size(); ++i) {
        batch.indices.insert(batch.indices.end(), {first, first + i, first + i + 1});
    }
}

DrawList::Batch& DrawList::BatchFor(const Texture* texture, const Rect& area) {
    // Each vertex carries its own texture use, so untextured shapes fit into any batch, and a
    // batch without a texture takes on the first one that joins it.
    const auto fits = [texture](const Batch& batch) { return !texture || !batch.texture || batch.texture == texture; };
    const auto join = [&](Batch& batch) -> Batch& {
        if (!batch.texture) batch.texture = texture;
        batch.area = {glm::min(batch.area.min, area.min), glm::max(batch.area.max, area.max)};
        return batch;
    };
    if (space == Space::Screen) {
        // Going back past a batch is safe while the shape does not overlap it: their order cannot show.
        for (auto at = batches.rbegin(); at != batches.rend(); ++at) {
            // Fit is tested before overlap: a shape may cover what is in the batch it joins, since
            // it is appended after it. Only passing behind an overlapping batch would change the
            // picture.
            if (fits(*at)) return join(*at);
            if (Overlaps(at->area, area)) break;
        }
    } else if (!batches.empty() && fits(batches.back())) {
        return join(batches.back());
    }
    batches.push_back({texture, {}, area});
    return batches.back();
}

}  // namespace ink

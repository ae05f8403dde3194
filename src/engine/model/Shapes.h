#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/model/Mesh.h"

namespace ink::shapes {

/// Triangles of one shape in the shape's own space, still white. A surface that shows a picture has texture
/// coordinates across that picture, (0, 0) at its top left; the model reader moves them into its atlas later.
struct Surface {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::string picture;  // the key of the part that gives the picture ("picture", "front", ...); empty for none
    Vec2 pictureSize{0};  // metres, for the picture's shape

    int TriangleCount() const { return int(indices.size() / 3); }
    uint32_t Add(Vec3 position, Vec3 normal, Vec2 uv = Vec2{0});
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    /// Two triangles, a to d going round the quad.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
};

/// A side view to be turned round the y axis, points as (radius, y). `normals`, when given, are the smooth normals
/// at the points; otherwise they follow from the outline and `crease`.
struct Profile {
    std::vector<Vec2> points;
    std::vector<Vec2> normals;
    bool closed = false;
};

/// Turns every triangle so that it faces the way its vertex normals point.
void FaceOutwards(Surface& surface);
/// Narrows the shape towards its top: `top` scales x and z at the highest point, 1 at the lowest.
void Taper(std::vector<Surface>& surfaces, Vec2 top);
/// Normals that follow the triangles again, after the shape was bent.
void RecalculateNormals(Surface& surface);

/// A box with chamfered edges and corners; 12 triangles when `bevel` is 0, else 44.
Surface Box(Vec3 min, Vec3 max, float bevel);
/// A box whose edges and corners are rounded by `radius`, with smooth normals.
Surface RoundBox(Vec3 min, Vec3 max, float radius);
/// A flat picture on the box face that faces `direction` ("front" +z, "back", "left" -x, "right", "top"), set just
/// off the face and inset by `inset`. The picture reads upright to someone who looks at that face.
Surface BoxFace(Vec3 min, Vec3 max, float inset, const std::string& direction);

/// `arc` degrees of the profile turned round y, centred on +z, in `sides` steps. Corners of the profile that turn by
/// more than `crease` degrees stay sharp.
Surface Lathe(const Profile& profile, int sides, float arc, float crease);
Profile CylinderProfile(float bottom, float height, float top, float bevel);
/// A sphere of radius 1 from pole to pole in `rings` steps.
Profile SphereProfile(int rings);
/// Two half spheres joined by a straight side; `height` includes the ends.
Profile CapsuleProfile(float bottom, float height, float top, int rings);
Profile TorusProfile(float ring, float thickness, int steps);

/// A round pipe along the points; `smooth` times cuts its corners.
Surface Tube(std::vector<Vec3> points, float radius, int sides, int smooth);
/// The outline (x, y), extruded along z and centred on it, with a chamfer of `bevel` round both caps. Nothing for an
/// outline that crosses itself or has no area.
std::optional<Surface> Extrude(std::span<const Vec2> outline, float depth, float bevel, float crease);
/// The triangles that fill a simple polygon, as indices into it; empty when the polygon crosses itself.
std::vector<uint32_t> Triangulate(std::span<const Vec2> polygon);

/// A rectangle facing up, the picture's top towards +z.
Surface Plane(Vec2 size);
/// A rectangle facing +z.
Surface Decal(Vec2 size);
/// A picture wrapped round y at `arc` degrees, its middle at +z.
Surface Label(float bottom, float height, float top, float arc, int sides);

}  // namespace ink::shapes

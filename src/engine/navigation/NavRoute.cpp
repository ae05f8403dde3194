/*
 * Keeps one agent's way in a Detour path corridor. Place has to succeed first, since Plan searches
 * from the corridor's first polygon; Plan then fills the corridor, and MoveTowards shifts its near
 * end along. The measured length is cached until one of these, or Stop, clears it.
 */
#include "engine/navigation/NavRoute.h"

#include "engine/navigation/NavMesh.h"

namespace ink {
namespace {

constexpr int maxCorridor = 256;

// From (0,0,0) by way of (3,0,0) to (3,0,4) this gives 3 + 4 = 7; without corners it gives 0.
float PathLength(const std::vector<Vec3>& corners, Vec3 from) {
    float length = 0;
    for (const Vec3& corner : corners) {
        length += Distance(from, corner);
        from = corner;
    }
    return length;
}

}  // namespace

NavRoute::NavRoute(const NavMesh& navMesh) : mesh(navMesh) {
    corridor.init(maxCorridor);
}

bool NavRoute::Place(Vec3 point) {
    const auto nearest = mesh.Nearest(point, NavMesh::nearEnough);
    if (!nearest) return false;
    corridor.reset(nearest->first, &nearest->second.x);
    walking = false;
    remaining.reset();
    return true;
}

bool NavRoute::Plan(Vec3 target) {
    const auto end = mesh.Nearest(target, NavMesh::nearEnough);
    // An empty corridor means that Place has not yet succeeded, so there is no polygon to start
    // from.
    if (!end || corridor.getPathCount() == 0) return false;
    const dtPolyRef start = corridor.getFirstPoly();
    dtPolyRef polygons[maxCorridor];
    int count = 0;
    const dtStatus status = mesh.Query().findPath(start, end->first, corridor.getPos(), &end->second.x, &mesh.Filter(),
                                                  polygons, &count, maxCorridor);
    if (dtStatusFailed(status) || count == 0) return false;
    Vec3 goal = end->second;
    // When the goal cannot be reached, Detour's path ends at another polygon. The target is then
    // pulled back to the closest point on that one, so that it lies inside the corridor.
    if (polygons[count - 1] != end->first) {
        mesh.Query().closestPointOnPoly(polygons[count - 1], &end->second.x, &goal.x, nullptr);
    }
    // The corridor is touched only after all checks have passed, so a failed Plan leaves the
    // former way intact.
    corridor.setCorridor(&goal.x, polygons, count);
    walking = true;
    remaining.reset();
    return true;
}

Vec3 NavRoute::Position() const {
    const float* at = corridor.getPos();
    return {at[0], at[1], at[2]};
}

Vec3 NavRoute::Target() const {
    const float* at = corridor.getTarget();
    return {at[0], at[1], at[2]};
}

std::vector<Vec3> NavRoute::NextCorners(int most) const {
    std::vector<float> points(most * 3);
    std::vector<unsigned char> flags(most);
    std::vector<dtPolyRef> polygons(most);
    const int count =
        corridor.findCorners(points.data(), flags.data(), polygons.data(), most, &mesh.Query(), &mesh.Filter());
    std::vector<Vec3> corners;
    corners.reserve(count);
    // Detour writes the corners as a flat run of floats: corner 2 sits at 6, 7 and 8.
    for (int i = 0; i < count; ++i) corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
    return corners;
}

float NavRoute::Remaining() const {
    if (!walking) return 0;
    if (!remaining) {
        // Measured on Recast's surface from end to end: it lies evenly above the floor, so the length is the floor's.
        const Vec3 from = Position();
        const auto corners = mesh.Corners(
            from, Target(), std::span(corridor.getPath(), static_cast<size_t>(corridor.getPathCount())), false);
        remaining = PathLength(corners, from);
    }
    return *remaining;
}

Vec3 NavRoute::MoveTowards(Vec3 point) {
    corridor.movePosition(&point.x, &mesh.Query(), &mesh.Filter());
    remaining.reset();
    return Position();
}

}  // namespace ink

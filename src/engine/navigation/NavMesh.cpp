/*
 * Turns the scene's static colliders into a tiled Detour mesh with Recast, and answers
 * nearest-point, floor-height and path questions on it. Update drives the building: Fingerprint
 * sums up what touches each tile, and a tile whose sum differs from the one it was built with is
 * removed and made anew by BuildTile. These two have to agree on which solids count and how far a
 * tile looks beyond its edge, or changes would go unnoticed. Tiles are keyed by x, z and storey.
 * Path finds a corridor of polygons between two points and pulls it straight into corners.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"

namespace ink {
namespace {

constexpr unsigned short walkableFlag = 1;
constexpr float maxSlope = 45;  // degrees
constexpr int maxCorridor = 256;

// Each step can be undone, so different values give different results. 0 stays 0; starting from
// salt + 1 keeps HashOf off that for a salt of 0.
uint64_t Mix(uint64_t value) {
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdull;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ull;
    return value ^ (value >> 33);
}

uint64_t HashOf(const Shape& shape, uint64_t salt) {
    float numbers[11] = {shape.center.x,   shape.center.y,   shape.center.z,   shape.rotation.w,
                         shape.rotation.x, shape.rotation.y, shape.rotation.z, shape.extents.x,
                         shape.extents.y,  shape.extents.z,  shape.radius};
    uint64_t hash = Mix(salt + 1);
    for (const float number : numbers) {
        uint32_t bits;
        std::memcpy(&bits, &number, sizeof bits);
        hash = Mix(hash ^ bits);
    }
    return hash;
}

/// The corners of a shape's box; a round shape counts as its box.
std::array<Vec3, 8> BoxCorners(const Shape& shape) {
    const Vec3 half = shape.extents + shape.radius;
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the sides, 1 for x, 2 for y and 4 for z: corner 5 is +x, -y, +z. The
        // face table of AddBox and the outline in BuildTile rely on this numbering.
        const Vec3 sign{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
        corners[i] = shape.center + shape.rotation * (half * sign);
    }
    return corners;
}

/// Twelve triangles, each wound so that Recast sees its face's outward side as its top.
void AddBox(const Shape& shape, std::vector<float>& vertices, std::vector<int>& triangles) {
    const int base = static_cast<int>(vertices.size() / 3);
    const auto corners = BoxCorners(shape);
    for (const Vec3& corner : corners) vertices.insert(vertices.end(), {corner.x, corner.y, corner.z});
    // Each face as four corners that go round it.
    static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    // The winding of each face is tested against the box's centre rather than taken from the
    // table's order; flipping swaps the last two corners. With the wrong winding a floor's top
    // would count as facing down and not be marked walkable.
    for (const auto& face : faces) {
        const Vec3 a = corners[face[0]], b = corners[face[1]], c = corners[face[2]];
        const Vec3 faceCenter = (a + c) * 0.5f;
        // Recast takes the normal of (v0, v1, v2) as cross(v1 - v0, v2 - v0).
        const bool flip = glm::dot(glm::cross(b - a, c - a), faceCenter - shape.center) < 0;
        const int order[2][3] = {{face[0], face[1], face[2]}, {face[0], face[2], face[3]}};
        for (const auto& triangle : order) {
            triangles.push_back(base + triangle[0]);
            triangles.push_back(base + (flip ? triangle[2] : triangle[1]));
            triangles.push_back(base + (flip ? triangle[1] : triangle[2]));
        }
    }
}

/// The static solids that the surface is made of.
bool Builds(const ColliderProxy& proxy, LayerMask layers) {
    return layers.Contains(proxy.layer) && !proxy.trigger && !proxy.body && !proxy.character && !proxy.shape.IsEmpty();
}

}  // namespace

NavMesh::NavMesh(const NavSettings& navSettings, const Bounds& area, LayerMask surfaceLayers, LayerMask walkableLayers)
    : settings(navSettings), region(area), layers(surfaceLayers), walkable(walkableLayers) {
    const float tileSize = tileCells * cellSize;
    const Vec3 size = region.Size();
    tilesX = std::max(1, static_cast<int>(std::ceil(size.x / tileSize)));
    tilesZ = std::max(1, static_cast<int>(std::ceil(size.z / tileSize)));
    const float storey = std::max(settings.storeyHeight, 1.0f);
    // Storey s reaches from -1 + s * storey up to one storey more, so that a floor at height 0
    // lies well inside the first. With storeys of 4, heights from 0 to 7.5 give storeys 0 to 2.
    const int lowest = std::max(0, static_cast<int>(std::floor((region.Min().y + 1) / storey)));
    const int highest = std::max(lowest, static_cast<int>(std::floor((region.Max().y + 1) / storey)));
    storeys = highest + 1;
    const int storeyCount = highest - lowest + 1;

    mesh = dtAllocNavMesh();
    query = dtAllocNavMeshQuery();
    dtNavMeshParams params{};
    const Vec3 origin = region.Min();
    params.orig[0] = origin.x;
    params.orig[1] = origin.y;
    params.orig[2] = origin.z;
    params.tileWidth = params.tileHeight = tileSize;
    // Detour packs tile, polygon and a salt of at least 10 bits into a 32-bit reference, which
    // leaves 22 bits for the first two. 4 * 4 tiles on 2 storeys need 32 slots or 5 bits; the 17
    // left are capped at 12, so a tile may hold 4096 polygons. Beyond 65536 slots the minimum of 6
    // no longer fits, and init fails.
    const unsigned tileSlots = std::bit_ceil(static_cast<unsigned>(tilesX * tilesZ * storeyCount));
    const int tileBits = std::countr_zero(tileSlots);
    const int polyBits = std::clamp(22 - tileBits, 6, 12);
    params.maxTiles = static_cast<int>(tileSlots);
    params.maxPolys = 1 << polyBits;
    if (dtStatusFailed(mesh->init(&params)) || dtStatusFailed(query->init(mesh, 4096))) {
        Log::Error("The walkable surface of {} tiles is too large to be made", tileSlots);
    }
    filter.setIncludeFlags(walkableFlag);
}

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

Bounds NavMesh::TileBounds(const TileKey& key) const {
    const auto [x, z, storey] = key;
    const float tileSize = tileCells * cellSize;
    const Vec3 origin = region.Min();
    const float bottom = -1 + storey * std::max(settings.storeyHeight, 1.0f);
    const Vec3 low{origin.x + x * tileSize, bottom, origin.z + z * tileSize};
    const Vec3 high{low.x + tileSize, bottom + std::max(settings.storeyHeight, 1.0f), low.z + tileSize};
    return Bounds::FromCorners(low, high);
}

void NavMesh::Fingerprint(std::map<TileKey, Tile>& into, std::span<const Shape> obstacles, bool collidersToo) {
    const float tileSize = tileCells * cellSize;
    // At least as wide as the border in BuildTile, where the radius is rounded up to whole cells
    // and 3 are added: for 0.28 m that is 6 cells or 0.6 m, against 0.68 m here. If it were
    // narrower, a solid could change a tile's edge without changing its fingerprint.
    const float border = settings.agentRadius + 4 * cellSize;
    const float storey = std::max(settings.storeyHeight, 1.0f);
    const Vec3 origin = region.Min();
    // Every tile and storey that a box reaches, with the room that each tile's border looks into.
    const auto visit = [&](const Bounds& bounds, auto&& action) {
        // Reaches down by an agent's height because a solid above a storey can take the headroom
        // from its floors.
        const Vec3 low = bounds.Min() - Vec3{border, settings.agentHeight, border};
        const Vec3 high = bounds.Max() + Vec3{border, 0, border};
        const int x0 = std::max(0, static_cast<int>(std::floor((low.x - origin.x) / tileSize)));
        const int x1 = std::min(tilesX - 1, static_cast<int>(std::floor((high.x - origin.x) / tileSize)));
        const int z0 = std::max(0, static_cast<int>(std::floor((low.z - origin.z) / tileSize)));
        const int z1 = std::min(tilesZ - 1, static_cast<int>(std::floor((high.z - origin.z) / tileSize)));
        const int s0 = std::max(0, static_cast<int>(std::floor((low.y + 1) / storey)));
        const int s1 = std::min(storeys - 1, static_cast<int>(std::floor((high.y + 1) / storey)));
        for (int s = s0; s <= s1; ++s) {
            // Storeys count from 0 whatever the region's height, but slots were reserved only from
            // the lowest to the highest that it touches. With storeys of 4 and a region that
            // starts at 8, storeys 0 and 1 end at 3 and 7 and are skipped.
            if (TileBounds({0, 0, s}).Max().y < region.Min().y || TileBounds({0, 0, s}).Min().y > region.Max().y) {
                continue;
            }
            for (int z = z0; z <= z1; ++z) {
                for (int x = x0; x <= x1; ++x) action(into[{x, z, s}], TileKey{x, z, s});
            }
        }
    };
    if (collidersToo) {
        for (const ColliderProxy* proxy : Service<PhysicsScene>().Colliders()) {
            if (!Builds(*proxy, layers)) continue;
            const bool floor = walkable.Contains(proxy->layer);
            const uint64_t hash = HashOf(proxy->shape, static_cast<uint64_t>(proxy->layer) * 2 + floor);
            visit(proxy->bounds, [&](Tile& tile, const TileKey& key) {
                // A sum does not depend on the order of the colliders, and two equal solids do not
                // cancel out as they would with xor.
                tile.colliders += hash;
                if (floor) {
                    const Bounds band = TileBounds(key);
                    const float top = proxy->bounds.Max().y;
                    // Only a tile with a floor's top in its band gets built. The band is open at
                    // the top, so a floor right on the boundary belongs to the upper storey, as in
                    // BuildTile.
                    if (top >= band.Min().y && top < band.Max().y) tile.walkable = true;
                }
            });
        }
    }
    for (const Shape& obstacle : obstacles) {
        const Bounds bounds = obstacle.Enclosure();
        if (bounds.Size().y < settings.stepHeight) continue;  // stepped over
        const uint64_t hash = HashOf(obstacle, 7);
        visit(bounds, [&](Tile& tile, const TileKey&) { tile.obstacles += hash; });
    }
}

int NavMesh::Update(std::span<const Shape> obstacles, bool collidersToo) {
    std::map<TileKey, Tile> fresh;
    Fingerprint(fresh, obstacles, collidersToo);
    if (!collidersToo) {
        for (auto& [key, tile] : tiles) {
            // Also makes an entry for a tile that its last obstacle has left: its obstacle sum is
            // then 0, the fingerprint differs and the carved hole gets filled.
            Tile& now = fresh[key];
            now.colliders = tile.colliders;
            now.walkable = tile.walkable;
        }
    }
    // Tiles that nothing touches any more come in here as well, with an old fingerprint but not
    // walkable, so that the loop below removes them.
    for (auto& [key, tile] : tiles) fresh[key].built = tile.built;

    int rebuilt = 0;
    for (auto& [key, tile] : fresh) {
        // 0 stands for a tile without a surface; the lowest bit is set in all other fingerprints
        // to keep them apart from it.
        const uint64_t print = tile.walkable ? Mix(tile.colliders ^ Mix(tile.obstacles + 3)) | 1 : 0;
        if (print == tile.built) continue;
        const auto [x, z, storey] = key;
        // Detour takes no second tile at the same place, so the old one has to go first. There may
        // be none, if the last build found no floor to stand on.
        if (const dtTileRef existing = mesh->getTileRefAt(x, z, storey)) {
            mesh->removeTile(existing, nullptr, nullptr);
            --tileCount;
        }
        if (print != 0) BuildTile(key, obstacles);
        // Set even if BuildTile added nothing, so that the same content is not tried again at each
        // Update.
        tile.built = print;
        ++rebuilt;
    }
    std::erase_if(fresh, [](const auto& entry) { return entry.second.built == 0 && !entry.second.walkable; });
    tiles = std::move(fresh);
    if (rebuilt > 0) ++version;
    return rebuilt;
}

void NavMesh::BuildTile(const TileKey& key, std::span<const Shape> obstacles) {
    const Bounds band = TileBounds(key);
    // Rounded against the agent: radius and height up, climb down. With cells of 0.1 and 0.05 m, a
    // radius of 0.28 gives 3 cells and a step of 0.33 gives 6, or 0.3 m.
    const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cellSize));
    const int walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cellHeight));
    const int walkableClimb = static_cast<int>(std::floor(settings.stepHeight / cellHeight));
    const int borderCells = walkableRadius + 3;
    const float border = borderCells * cellSize;
    const Vec3 low = band.Min() - Vec3{border, 0, border};
    const Vec3 high = band.Max() + Vec3{border, settings.agentHeight + cellHeight, border};
    const Bounds area = Bounds::FromCorners(low, high);

    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    for (const ColliderProxy* proxy : Service<PhysicsScene>().Colliders()) {
        if (!Builds(*proxy, layers) || !proxy->bounds.Intersects(area)) continue;
        const size_t first = triangles.size() / 3;
        AddBox(proxy->shape, vertices, triangles);
        // New triangles start as not walkable, so solids outside the walkable layers block the way
        // and take headroom but offer no floor. The array has to grow before the marking below,
        // which writes into it by triangle.
        areas.resize(triangles.size() / 3, RC_NULL_AREA);
        if (walkable.Contains(proxy->layer)) {
            rcMarkWalkableTriangles(nullptr, maxSlope, vertices.data(), static_cast<int>(vertices.size() / 3),
                                    triangles.data() + first * 3, static_cast<int>(triangles.size() / 3 - first),
                                    areas.data() + first);
        }
    }
    if (triangles.empty()) return;

    rcContext context(false);
    const int cells = tileCells + 2 * borderCells;
    const float bmin[3] = {low.x, low.y, low.z};
    const float bmax[3] = {high.x, high.y, high.z};
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polygons = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    const auto release = [&] {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polygons);
        rcFreePolyMeshDetail(detail);
    };

    bool ok = rcCreateHeightfield(&context, *solid, cells, cells, bmin, bmax, cellSize, cellHeight) &&
              rcRasterizeTriangles(&context, vertices.data(), static_cast<int>(vertices.size() / 3), triangles.data(),
                                   areas.data(), static_cast<int>(areas.size()), *solid, walkableClimb);
    if (ok) {
        // This one has to run before the ledge filter: it makes low spans walkable again, which
        // would undo that filter's work.
        rcFilterLowHangingWalkableObstacles(&context, walkableClimb, *solid);
        rcFilterLedgeSpans(&context, walkableHeight, walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&context, walkableHeight, *solid);
        ok = rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb, *solid, *compact);
    }
    if (ok) {
        // Floors at or above the top of the storey belong to the next one.
        for (int i = 0; i < compact->spanCount; ++i) {
            // Span heights count cells from the band's bottom: in a band from -1 to 3, cell 80 is
            // at 3 and is dropped. Otherwise the floor would be built in both storeys.
            if (low.y + compact->spans[i].y * cellHeight >= band.Max().y) compact->areas[i] = RC_NULL_AREA;
        }
        // Carving before erosion keeps agents their radius away from obstacles too.
        for (const Shape& obstacle : obstacles) {
            const Bounds bounds = obstacle.Enclosure();
            if (bounds.Size().y < settings.stepHeight || !bounds.Intersects(area)) continue;
            std::vector<float> outline;
            // An upright obstacle is carved by its turned footprint: corners 0, 1, 5 and 4 go
            // round one end of its box. A tilted one is carved by its axis-aligned bounds, which
            // may take more than the shape itself.
            if (std::abs((obstacle.rotation * worldUp).y) > 0.999f) {
                const auto corners = BoxCorners(obstacle);
                for (const int i : {0, 1, 5, 4}) outline.insert(outline.end(), {corners[i].x, 0, corners[i].z});
            } else {
                const Vec3 a = bounds.Min(), b = bounds.Max();
                outline = {a.x, 0, a.z, b.x, 0, a.z, b.x, 0, b.z, a.x, 0, b.z};
            }
            rcMarkConvexPolyArea(&context, outline.data(), 4, bounds.Min().y - settings.stepHeight, bounds.Max().y,
                                 RC_NULL_AREA, *compact);
        }
        // Monotone regions cost a third less than watershed ones, and shop floors are simple enough for them.
        ok = rcErodeWalkableArea(&context, walkableRadius, *compact) &&
             rcBuildRegionsMonotone(&context, *compact, borderCells, 8 * 8, 20 * 20) &&
             rcBuildContours(&context, *compact, 1.3f, static_cast<int>(12 / cellSize), *contours) &&
             rcBuildPolyMesh(&context, *contours, DT_VERTS_PER_POLYGON, *polygons) &&
             rcBuildPolyMeshDetail(&context, *polygons, *compact, cellSize * 6, cellHeight, *detail);
    }
    if (!ok || polygons->npolys == 0) {
        release();
        return;
    }
    for (int i = 0; i < polygons->npolys; ++i) {
        polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? walkableFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    const auto [x, z, storey] = key;
    params.tileX = x;
    params.tileY = z;
    params.tileLayer = storey;
    std::copy(polygons->bmin, polygons->bmin + 3, params.bmin);
    std::copy(polygons->bmax, polygons->bmax + 3, params.bmax);
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.stepHeight;
    params.cs = cellSize;
    params.ch = cellHeight;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (dtCreateNavMeshData(&params, &data, &size)) {
        // With DT_TILE_FREE_DATA Detour owns the data once the tile is added and frees it in
        // removeTile; if adding fails, it is still ours to free.
        if (dtStatusSucceed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            ++tileCount;
        } else {
            dtFree(data);
        }
    }
    release();
}

std::optional<std::pair<dtPolyRef, Vec3>> NavMesh::Nearest(Vec3 point, Vec3 halfExtents) const {
    dtPolyRef ref = 0;
    Vec3 nearest{0};
    query->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, &nearest.x);
    if (ref == 0) return std::nullopt;
    return std::pair{ref, nearest};
}

Vec3 NavMesh::OnFloor(Vec3 point) const {
    const float reach = settings.stepHeight + cellHeight * 2;
    // Starts above the point and goes twice the reach, so it finds floors as far above as below:
    // with a step of 0.3 m, 0.4 m each way. With no hit the point stays as it is.
    const Ray down{point + Vec3{0, reach, 0}, -worldUp};
    if (const auto hit = Physics::Raycast(down, reach * 2, walkable & layers, Triggers::Ignore)) {
        return {point.x, hit->point.y, point.z};
    }
    return point;
}

std::vector<Vec3> NavMesh::Corners(Vec3 from, Vec3 to, std::span<const dtPolyRef> corridor, bool onFloor) const {
    std::vector<Vec3> corners;
    if (corridor.empty()) return corners;
    std::vector<float> points(maxCorridor * 3);
    int count = 0;
    query->findStraightPath(&from.x, &to.x, corridor.data(), static_cast<int>(corridor.size()), points.data(), nullptr,
                            nullptr, &count, maxCorridor);
    for (int i = 0; i < count; ++i) {
        const Vec3 corner{points[i * 3], points[i * 3 + 1], points[i * 3 + 2]};
        corners.push_back(onFloor ? OnFloor(corner) : corner);
    }
    return corners;
}

NavPath NavMesh::Path(Vec3 from, Vec3 to) const {
    NavPath path;
    const auto start = Nearest(from, nearEnough);
    const auto end = Nearest(to, nearEnough);
    if (!start || !end) return path;
    dtPolyRef corridor[maxCorridor];
    int count = 0;
    const dtStatus status = query->findPath(start->first, end->first, &start->second.x, &end->second.x, &filter,
                                            corridor, &count, maxCorridor);
    if (dtStatusFailed(status) || count == 0) return path;
    Vec3 goal = end->second;
    // The corridor ends in another polygon if the goal cannot be reached or the way takes more
    // than maxCorridor polygons. Its last polygon then gives the goal: the point on it that is
    // nearest to the wanted end.
    const bool partial = corridor[count - 1] != end->first || (status & DT_PARTIAL_RESULT) != 0;
    if (partial) query->closestPointOnPoly(corridor[count - 1], &end->second.x, &goal.x, nullptr);
    path.corners = Corners(start->second, goal, std::span(corridor, count));
    path.status = path.corners.empty() ? NavPathStatus::Invalid
                  : partial            ? NavPathStatus::Partial
                                       : NavPathStatus::Complete;
    return path;
}

}  // namespace ink

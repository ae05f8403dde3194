#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <tuple>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/navigation/NavPath.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/Shape.h"

namespace ink {

/// The walkable surface as Detour's tiled mesh, built by Recast from the scene's colliders.
///
/// It keeps a fingerprint of what stands in each tile (colliders and carving obstacles), and rebuilds only the tiles
/// whose fingerprint differs. Each storey has its own layer of tiles.
class NavMesh {
public:
    NavMesh(const NavSettings& settings, const Bounds& region, LayerMask layers, LayerMask walkable);
    ~NavMesh();

    /// Rebuilds the tiles in which something changed, and gives their number. With `collidersToo` false, only what the
    /// obstacles carve is looked at again.
    int Update(std::span<const Shape> obstacles, bool collidersToo);
    /// Changes whenever a tile does, so that agents can tell.
    int Version() const { return version; }
    bool IsEmpty() const { return tileCount == 0; }

    /// The polygon nearest to the point within the box, and the nearest point on it.
    std::optional<std::pair<dtPolyRef, Vec3>> Nearest(Vec3 point, Vec3 halfExtents) const;
    /// The height of the real floor under a point of the surface: Recast's surface lies a little above it.
    Vec3 OnFloor(Vec3 point) const;
    NavPath Path(Vec3 from, Vec3 to) const;
    /// The corners of the way along a corridor of polygons, on the floor or on Recast's surface.
    std::vector<Vec3> Corners(Vec3 from, Vec3 to, std::span<const dtPolyRef> corridor, bool onFloor = true) const;

    dtNavMeshQuery& Query() const { return *query; }
    const dtQueryFilter& Filter() const { return filter; }

    /// An end that lies a little off the surface stands for the nearest point on it.
    static constexpr Vec3 nearEnough{0.75f, 1.5f, 0.75f};

private:
    using TileKey = std::tuple<int, int, int>;  // x, z, storey

    struct Tile {
        uint64_t colliders = 0;
        uint64_t obstacles = 0;
        uint64_t built = 0;  // the fingerprint that it was built with
        bool walkable = false;
    };

    void Fingerprint(std::map<TileKey, Tile>& into, std::span<const Shape> obstacles, bool collidersToo);
    void BuildTile(const TileKey& key, std::span<const Shape> obstacles);
    Bounds TileBounds(const TileKey& key) const;

    NavSettings settings;
    Bounds region;
    LayerMask layers;
    LayerMask walkable;
    int tilesX = 0, tilesZ = 0, storeys = 0;
    float cellSize = 0.1f, cellHeight = 0.05f;
    int tileCells = 64;
    std::map<TileKey, Tile> tiles;
    int tileCount = 0;
    int version = 0;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
};

}  // namespace ink

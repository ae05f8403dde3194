#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/navigation/NavSurface.h"
#include "engine/physics/Shape.h"
#include "engine/scene/World.h"

namespace ink {

class NavAgent;
class NavMesh;
class NavObstacle;
class NavSurface;

/// The walkable surface of the scene, its obstacles and its agents, which it moves once a frame.
class NavigationSystem final : public System {
public:
    NavigationSystem();
    ~NavigationSystem() override;

    /// Carves obstacles that have come to rest, then moves the agents.
    void Step() override;

    /// Builds the surface, or brings it up to date with the colliders and obstacles.
    void Build(const NavSurface& surface);
    /// How many tiles the last Build made anew: only those in which something changed.
    int LastBuiltTiles() const { return lastBuiltTiles; }
    void Drop(const NavSurface& surface);
    /// Null before a surface is built.
    const NavMesh* Mesh() const { return mesh.get(); }
    /// Changes whenever the surface does.
    int Version() const { return version; }

    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    void Add(NavObstacle& obstacle);
    void Remove(NavObstacle& obstacle);
    /// It will be carved anew once it comes to rest.
    void Moved(NavObstacle& obstacle);

private:
    struct Carving {
        std::optional<Shape> seen;    // as of the last frame
        std::optional<Shape> carved;  // what the surface holds
        bool watched = true;          // it moved and has not yet been carved where it stands
    };

    std::vector<Shape> CarvedShapes() const;
    void Changed();

    std::unique_ptr<NavMesh> mesh;
    const NavSurface* owner = nullptr;
    Bounds builtRegion;  // what the mesh was made for
    NavSettings builtSettings;
    LayerMask builtLayers;
    LayerMask builtWalkable;
    std::vector<NavAgent*> agents;
    std::map<NavObstacle*, Carving> obstacles;
    bool obstaclesChanged = false;
    int version = 0;
    int lastBuiltTiles = 0;
};

}  // namespace ink

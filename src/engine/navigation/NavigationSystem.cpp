/*
 * Owns the one NavMesh and keeps obstacles and agents in line with it. A Step first settles the
 * obstacles, then updates the mesh, then moves the agents, so they walk on a surface that is
 * already current. Build and Drop replace or discard the mesh outside that cycle. A change of the
 * surface ends in Changed, which raises the version and lets the agents adapt.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"

namespace ink {

NavigationSystem::NavigationSystem() : System(Phase::Navigation) {}

// Defined here because the unique_ptr needs the complete NavMesh to delete it.
NavigationSystem::~NavigationSystem() = default;

void NavigationSystem::Step() {
    // An obstacle is carved once it has stood still for a frame, so that one being carried costs nothing.
    for (auto& [obstacle, carving] : obstacles) {
        if (!carving.watched) continue;
        const Shape now = obstacle->WorldShape();
        // An obstacle last moved before step 10 is recorded in step 10 and carved in step 11, if
        // it has kept still. Until then the surface keeps the hole at its old place.
        if (carving.seen != now) {
            carving.seen = now;
        } else {
            carving.watched = false;
            // One that came back to where it was carved needs no update.
            if (carving.carved != now) {
                carving.carved = now;
                obstaclesChanged = true;
            }
        }
    }
    if (obstaclesChanged && mesh) {
        if (mesh->Update(CarvedShapes(), false) > 0) Changed();
    }
    // Cleared even without a mesh, since Build carves all obstacles afresh.
    obstaclesChanged = false;

    // Positions are taken before anyone moves, so what an agent sees of the others does not depend
    // on the order of the loop.
    std::vector<NavAgent::Presence> crowd;
    crowd.reserve(agents.size());
    for (const NavAgent* agent : agents) crowd.push_back({agent, agent->transform().Position()});
    // The loop runs over a copy of references, as a step may enable, disable or destroy agents and
    // so alter the list.
    const std::vector<Ref<NavAgent>> walking(agents.begin(), agents.end());
    for (const Ref<NavAgent>& agent : walking) {
        if (NavAgent* live = agent.get(); live && live->IsActiveAndEnabled()) live->Step(crowd);
    }
}

std::vector<Shape> NavigationSystem::CarvedShapes() const {
    std::vector<Shape> shapes;
    for (const auto& [obstacle, carving] : obstacles) {
        if (carving.carved) shapes.push_back(*carving.carved);
    }
    return shapes;
}

void NavigationSystem::Build(const NavSurface& surface) {
    const Bounds region{surface.transform().Position() + surface.center, glm::abs(surface.size) * 0.5f};
    // Any difference in owner, region, settings or layers calls for a new mesh; otherwise the
    // present one is only updated.
    const bool same = mesh && owner == &surface && builtRegion.center == region.center &&
                      builtRegion.extents == region.extents && builtSettings == surface.settings &&
                      builtLayers == surface.layers && builtWalkable == surface.walkable;
    // Agents only hear of a new mesh once it is built; until then none of them runs.
    if (!same) {
        mesh = std::make_unique<NavMesh>(surface.settings, region, surface.layers, surface.walkable);
        owner = &surface;
        builtRegion = region;
        builtSettings = surface.settings;
        builtLayers = surface.layers;
        builtWalkable = surface.walkable;
    }
    // What stands now is carved at once.
    for (auto& [obstacle, carving] : obstacles) {
        carving.seen = carving.carved = obstacle->WorldShape();
        carving.watched = false;
    }
    obstaclesChanged = false;
    lastBuiltTiles = mesh->Update(CarvedShapes(), true);
    // A new mesh is announced even if it has no tiles, because the agents must let go of the old
    // one.
    if (lastBuiltTiles > 0 || !same) Changed();
}

void NavigationSystem::Changed() {
    // Every agent adapts at once, so that none is ever left with polygons of a surface that is gone.
    ++version;
    const std::vector<Ref<NavAgent>> affected(agents.begin(), agents.end());
    for (const Ref<NavAgent>& agent : affected) {
        if (NavAgent* live = agent.get()) live->Adapt();
    }
}

void NavigationSystem::Drop(const NavSurface& surface) {
    // Disabling a surface that was never built, or was replaced by another, must not take away the
    // mesh in use.
    if (owner != &surface) return;
    mesh.reset();
    owner = nullptr;
    Changed();
}

void NavigationSystem::Add(NavAgent& agent) {
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) agents.push_back(&agent);
}

void NavigationSystem::Remove(NavAgent& agent) {
    std::erase(agents, &agent);
}

void NavigationSystem::Add(NavObstacle& obstacle) {
    obstacles[&obstacle] = Carving{obstacle.WorldShape(), std::nullopt};
}

void NavigationSystem::Moved(NavObstacle& obstacle) {
    if (const auto found = obstacles.find(&obstacle); found != obstacles.end()) found->second.watched = true;
}

void NavigationSystem::Remove(NavObstacle& obstacle) {
    const auto found = obstacles.find(&obstacle);
    if (found == obstacles.end()) return;
    // One that was never carved left no hole, so the mesh can stay as it is.
    if (found->second.carved) obstaclesChanged = true;
    obstacles.erase(found);
}

}  // namespace ink

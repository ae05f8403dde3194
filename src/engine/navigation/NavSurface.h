#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace ink {

/// Who walks on a surface, in metres.
struct NavSettings {
    float agentRadius = 0.2f;
    float agentHeight = 1.7f;
    float stepHeight = 0.3f;
    /// Storeys are rebuilt apart and are not joined. The lowest begins 1 m below y = 0.
    float storeyHeight = 3;

    friend bool operator==(const NavSettings&, const NavSettings&) = default;
};

/// The scene's one walkable surface: the tops of the static, solid colliders on its layers, less the room that walls
/// and NavObstacles take.
class NavSurface final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Brings the surface up to date with the colliders at once. Only tiles in which something changed cost time.
    /// Agents keep their destinations.
    void Rebuild();

private:
    friend class NavigationSystem;

    void OnStart() override;
    void OnDisable() override;

    LayerMask layers = LayerMask::All();
    LayerMask walkable = LayerMask::All();  // the other layers only stand in the way
    Vec3 center{0};                         // of the region covered, from the object along the world's axes
    Vec3 size{100};
    NavSettings settings;
    bool buildOnStart = false;
};

}  // namespace ink

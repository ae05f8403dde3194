#pragma once

#include <optional>
#include <vector>

#include <DetourPathCorridor.h>

#include "engine/base/Math.h"

namespace ink {

class NavMesh;

/// One agent's corridor through the surface's polygons, from where it stands to where it goes.
class NavRoute {
public:
    explicit NavRoute(const NavMesh& mesh);

    /// Stands on the surface near the point, with no way to go. False when no surface is near.
    bool Place(Vec3 point);
    /// Plans the way from where it stands. False, with nothing changed, when the target is nowhere near the surface.
    bool Plan(Vec3 target);
    void Stop() {
        walking = false;
        remaining.reset();
    }

    /// On Recast's surface, which lies a little above the floor.
    Vec3 Position() const;
    Vec3 Target() const;
    bool IsWalking() const { return walking; }

    /// The next turns of the way, the target last.
    std::vector<Vec3> NextCorners(int most) const;
    /// Along the whole way.
    float Remaining() const;
    /// Goes as far towards the point as the surface lets it, and gives where it got to.
    Vec3 MoveTowards(Vec3 point);

    const NavMesh& Mesh() const { return mesh; }

private:
    const NavMesh& mesh;
    mutable dtPathCorridor corridor;
    mutable std::optional<float> remaining;  // until it moves or plans again
    bool walking = false;
};

}  // namespace ink

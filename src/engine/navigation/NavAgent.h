#pragma once

#include <memory>
#include <span>

#include "engine/navigation/NavPath.h"
#include "engine/scene/Component.h"

namespace ink {

class NavRoute;

/// Walks its object over the walkable surface, facing the way it goes, with its origin on the floor.
///
/// Agents step aside for each other but never block each other, so any number can reach one point. One that is made
/// before the surface attaches when that is built. While it has no path, the object may be moved and turned freely.
/// Switching it off drops the path.
///
/// Content may give it a "destination" to set out for as soon as it stands on a surface, and calls to make on
/// "OnArrived". Game code sets its own paths and watches RemainingDistance instead.
class NavAgent final : public Component {
public:
    NavAgent();
    ~NavAgent() override;
    void Describe(Fields& fields) override;

    /// From where it stands. The current move goes on undisturbed.
    NavPath CalculatePath(Vec3 destination) const;
    /// Starts for the path's end. False, with nothing changed, for an invalid path or while switched off.
    bool SetPath(const NavPath& path);
    /// Starts for the point, or for as near to it as one can get. False as for SetPath.
    bool SetDestination(Vec3 destination);
    /// Stops on the spot.
    void ResetPath();
    /// It keeps its path at the destination, until ResetPath.
    bool HasPath() const;
    /// Along the path, right from the moment that it is set; 0 without one.
    float RemainingDistance() const;

    /// Drops the path and stands on the surface at the point. With no surface near, it goes to the point itself and
    /// gives false.
    bool Warp(Vec3 point);
    bool IsOnSurface() const;
    Vec3 Velocity() const { return heading * pace; }

    float speed = 3.5f;        // metres a second
    float acceleration = 8;    // also for braking
    float angularSpeed = 480;  // degrees a second
    float radius = 0.28f;      // the room that it leaves to other agents

    /// Raised once each time it comes to the end of a path.
    Event<> OnArrived;

private:
    friend class NavigationSystem;

    /// Where some agent stands in this frame.
    struct Presence {
        const NavAgent* agent;
        Vec3 position;
    };

    void OnEnable() override;
    void OnDisable() override;

    /// Stands on the surface as it is now, and plans its way anew.
    void Adapt();
    void Step(std::span<const Presence> crowd);
    void Walk(float seconds, std::span<const Presence> crowd);
    float Sidestep(std::span<const Presence> crowd) const;
    void Face(float seconds);
    bool StandAt(Vec3 point);

    std::unique_ptr<NavRoute> route;
    Vec3 placedAt{0};  // where it last put its object
    Vec3 heading = worldForward;
    float pace = 0;                      // its present speed
    float swerve = 0;                    // metres to the right for each metre ahead
    int seenBuild = -1;                  // the state of the surface that it last adapted to
    Ref<Transform> authoredDestination;  // cleared once it has set out for it
    bool arrived = false;                // OnArrived has been raised for the present path
};

}  // namespace ink

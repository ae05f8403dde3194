/*
 * Moves an object over the walkable surface: a NavRoute holds the place and the way, and the
 * results are copied to the transform. Setting a path plans the route to the path's end; each Step
 * then adapts to a changed surface, walks along the route and turns the object. StandAt makes the
 * route, and a null route means that the agent is off the surface. HasPath has to be true before
 * Walk, which reads the route unchecked. The position last written stays in placedAt, which shows
 * SetPath whether a standing object was moved meanwhile.
 */
#include "engine/navigation/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavRoute.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/Time.h"

namespace ink {

INK_REGISTER(NavAgent);

namespace {

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

NavAgent::NavAgent() = default;

NavAgent::~NavAgent() = default;

void NavAgent::Describe(Fields& fields) {
    fields("speed", speed)("acceleration", acceleration)("angularSpeed", angularSpeed)("radius", radius);
    fields("destination", authoredDestination)("OnArrived", OnArrived);
}

NavPath NavAgent::CalculatePath(Vec3 destination) const {
    return Navigation::CalculatePath(transform().Position(), destination);
}

bool NavAgent::SetPath(const NavPath& path) {
    if (!IsActiveAndEnabled() || path.status == NavPathStatus::Invalid || path.corners.empty()) return false;
    NavigationSystem& navigation = Service<NavigationSystem>();
    const Vec3 position = transform().Position();
    if (!route || seenBuild != navigation.Version() || (!route->IsWalking() && position != placedAt)) {
        // It was moved by hand while it stood, or the surface changed: start again from where it is now.
        if (!StandAt(position)) return false;
    }
    // Only the last corner is handed on; the route does not see the corners between.
    if (!route->Plan(path.corners.back())) return false;
    arrived = false;
    return true;
}

bool NavAgent::SetDestination(Vec3 destination) {
    return SetPath(CalculatePath(destination));
}

void NavAgent::ResetPath() {
    if (route) route->Stop();
    pace = 0;
    swerve = 0;
}

bool NavAgent::HasPath() const {
    return route && route->IsWalking();
}

float NavAgent::RemainingDistance() const {
    return route ? route->Remaining() : 0;
}

bool NavAgent::Warp(Vec3 point) {
    ResetPath();
    if (StandAt(point)) return true;
    transform().SetPosition(point);
    placedAt = point;
    return false;
}

bool NavAgent::IsOnSurface() const {
    return route != nullptr;
}

void NavAgent::OnEnable() {
    // Any other version makes the first Step call Adapt, which tries to put the agent on the
    // surface.
    seenBuild = -1;
    Service<NavigationSystem>().Add(*this);
}

void NavAgent::OnDisable() {
    ResetPath();
    if (World::Exists()) {
        if (NavigationSystem* navigation = World::Current().Find<NavigationSystem>()) navigation->Remove(*this);
    }
}

bool NavAgent::StandAt(Vec3 point) {
    NavigationSystem& navigation = Service<NavigationSystem>();
    // Noted even if placing fails, so that Step does not try again each frame but waits for the
    // next version.
    seenBuild = navigation.Version();
    route.reset();
    const NavMesh* mesh = navigation.Mesh();
    if (!mesh) return false;
    auto placed = std::make_unique<NavRoute>(*mesh);
    if (!placed->Place(point)) return false;
    route = std::move(placed);
    placedAt = route->Mesh().OnFloor(route->Position());
    transform().SetPosition(placedAt);
    return true;
}

void NavAgent::Adapt() {
    // The surface changed under it: stand on the new one and keep going where it was going.
    const bool walking = HasPath();
    // Read before StandAt, which destroys the route that holds it.
    const Vec3 target = walking ? route->Target() : Vec3{0};
    if (StandAt(transform().Position()) && walking) route->Plan(target);
    if (!HasPath()) pace = 0;
}

void NavAgent::Step(std::span<const Presence> crowd) {
    if (seenBuild != Service<NavigationSystem>().Version()) Adapt();
    // A failed try leaves the destination in place, so the next Step tries again.
    if (authoredDestination && IsOnSurface() && SetDestination(authoredDestination->Position())) {
        authoredDestination = nullptr;
    }
    if (!HasPath()) return;
    const float seconds = Time::Delta();
    if (seconds <= 0) return;
    Walk(seconds, crowd);
    Face(seconds);
}

void NavAgent::Walk(float seconds, std::span<const Presence> crowd) {
    const Vec3 at = route->Position();
    const Vec3 target = route->Target();
    const float remaining = route->Remaining();
    const auto corners = route->NextCorners(8);  // Detour drops the turns that it stands on, so ask for a few
    if (corners.empty() || remaining < 1e-4f) {
        pace = 0;
        if (!arrived) {
            // Set before the event: a handler may call SetDestination, which clears the flag for
            // the new path, and setting it afterwards would silence that path's arrival.
            arrived = true;
            OnArrived.Raise();
        }
        return;
    }
    const Vec3 direction = Normalized(Flat(corners.front() - at));
    if (direction != Vec3{0}) heading = direction;

    // Brakes so as to stop on the spot.
    const float wanted = std::min(speed, std::sqrt(2 * acceleration * remaining));
    // The pace from which one can still brake within a distance d is sqrt(2 * a * d): with a = 8,
    // braking from 3.5 begins 0.77 m before the end.
    pace = pace < wanted ? std::min(wanted, pace + acceleration * seconds)
                         : std::max(wanted, pace - acceleration * seconds);
    const float travel = pace * seconds;

    Vec3 reached;
    if (travel >= remaining) {
        reached = route->MoveTowards(target);
        pace = 0;
    } else {
        const float aside = Sidestep(crowd);
        // Closes a share of the gap each frame, 13% at 60 frames a second; the cap of 1 keeps
        // frames longer than 0.125 s from overshooting.
        swerve += (aside - swerve) * std::min(1.0f, seconds * 8);
        const Vec3 right = glm::cross(worldUp, heading);
        reached = route->MoveTowards(at + heading * travel + right * (swerve * travel));
    }
    placedAt = route->Mesh().OnFloor(reached);
    transform().SetPosition(placedAt);
}

float NavAgent::Sidestep(std::span<const Presence> crowd) const {
    // Only ever sideways, and less and less near the destination, so that all can reach one point.
    const float remaining = route->Remaining();
    // Full from five radii on and 0 from one radius down: with a radius of 0.28 m, that is 1.4 m
    // and 0.28 m.
    const float fade = std::clamp(remaining / (radius * 4) - 0.25f, 0.0f, 1.0f);
    if (fade <= 0) return 0;
    const Vec3 at = transform().Position();
    const Vec3 right = glm::cross(worldUp, heading);
    float steer = 0;
    for (const Presence& other : crowd) {
        if (other.agent == this) continue;
        const Vec3 offset = Flat(other.position - at);
        const float distance = glm::length(offset);
        const float room = (radius + other.agent->radius) * 2;
        if (distance >= room || distance < 1e-4f) continue;
        const float ahead = glm::dot(offset, heading);
        if (ahead <= 0) continue;
        const float side = glm::dot(offset, right);
        // Steers away from the other's side, harder when closer: 0.28 m apart with a room of 1.12
        // m gives 0.75. One dead ahead counts as on the left, so two that meet head-on both go to
        // their right and pass.
        steer += (side > 0 ? -1.0f : 1.0f) * (1 - distance / room);
    }
    return std::clamp(steer, -1.0f, 1.0f) * fade;
}

void NavAgent::Face(float seconds) {
    const Vec3 forward = Flat(transform().Forward());
    const float current = glm::degrees(std::atan2(forward.x, forward.z));
    const float wanted = glm::degrees(std::atan2(heading.x, heading.z));
    const float turn = std::clamp(DeltaAngle(current, wanted), -angularSpeed * seconds, angularSpeed * seconds);
    if (std::abs(turn) > 1e-3f) transform().SetRotation(AngleAxis(current + turn, worldUp));
}

}  // namespace ink

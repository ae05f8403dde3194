#pragma once

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace ink {

class Animator;
class NavAgent;

/// Called once when a walker reaches the destination of the move that registered it.
using OnMoveDone = std::function<void()>;

/// Walks a character over the walkable surface with the navigation agent on its object.
///
/// A move is accepted only when a complete path leads to the destination; a refused move changes nothing, so a walk
/// already under way goes on with its own callback. Each accepted move calls its callback exactly once, on arrival; a
/// move replaced by a later accepted one, or dropped by StopWalk, calls nothing.
class WalkingClient final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Starts for the point when a complete path leads there, registering `onMoveDone`.
    bool TryMove(Vec3 destination, OnMoveDone onMoveDone = {});
    /// As TryMove, falling back to the nearest walkable point within 5 m of the destination. `target` receives the
    /// point used, or (0, 0, 0) on failure.
    bool TryMoveToOrClosest(Vec3 destination, Vec3& target, OnMoveDone onMoveDone = {});
    /// Slides in a straight line at `agentSpeed` and then removes the character.
    void GoToLinear(Vec3 destination);
    /// Puts the character at the point at once.
    void MoveInstant(Vec3 destination);
    /// Stops on the spot and forgets the move and its callback.
    void StopWalk();
    /// Turns the character to face the point, level, in 0.3 s.
    void LookTowards(Vec3 target);
    /// The arrival test, run every frame.
    void CheckDestinationReached();
    void DestroyMe();

    NavAgent* Agent() const { return agent.get(); }
    /// A navigation move waits for its arrival.
    bool IsMoving() const { return checkDestinationReached; }

    /// How near the end of its path counts as arrived.
    static constexpr float arrivalDistance = 0.1f;
    /// How far TryMoveToOrClosest looks for a walkable point.
    static constexpr float closestSearchDistance = 5;
    static constexpr float lookTime = 0.3f;
    /// The slowest the walking clip plays while the agent gathers speed or slows down.
    static constexpr float minimumPace = 0.3f;

    /// Metres a second of GoToLinear only; navigation moves use the agent's own speed.
    float agentSpeed = 3.5f;
    /// The walking clip of the body's animator, and the speed in metres a second that its strides suit: the clip plays
    /// faster or slower with the agent's pace, so that the feet keep to the floor.
    std::string walkClip = "Walk";
    float strideSpeed = 1.4f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Update() override;
    /// Matches the walking clip's pace to the agent's speed.
    void MatchStride();

    Ref<NavAgent> agent;
    Ref<Animator> animator;
    Tween tw;
    OnMoveDone moveDone;
    bool checkDestinationReached = false;
};

}  // namespace ink

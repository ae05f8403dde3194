/*
 * Moves a character by navigation path, by straight slide or by instant jump, and keeps its
 * walking clip in step with its speed. An accepted TryMove stores the callback and sets
 * checkDestinationReached; Update then tests for arrival each frame and hands control to the
 * callback. GoToLinear uses neither the agent nor that callback, and destroys the object at the
 * end.
 */
#include "game/customers/WalkingClient.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Transform.h"

namespace ink {

INK_REGISTER(WalkingClient);

void WalkingClient::Describe(Fields& fields) {
    fields("agentSpeed", agentSpeed)("walkClip", walkClip)("strideSpeed", strideSpeed);
}

void WalkingClient::OnCreate() {
    agent = GetComponent<NavAgent>();
    animator = GetComponent<Animator>();
}

void WalkingClient::Update() {
    // Arrival is tested first, so the pace below is worked out after any path reset or new move.
    CheckDestinationReached();
    MatchStride();
}

void WalkingClient::MatchStride() {
    // A strideSpeed of zero or less switches the matching off and also keeps the division below
    // valid.
    if (!agent || !animator || strideSpeed <= 0) return;
    // The clip's strides cover strideSpeed metres a second; while starting and stopping the feet keep pace too.
    float pace = agent->HasPath() ? std::max(glm::length(agent->Velocity()) / strideSpeed, minimumPace) : 1.0f;
    // With strideSpeed 1.4, an agent at 2.8 m/s gives pace 2, and one at 0.14 m/s gives 0.1,
    // raised to 0.3. Without a path the pace is 1.
    if (animator->ClipSpeed(walkClip) != pace) animator->SetClipSpeed(walkClip, pace);
}

void WalkingClient::OnEnable() {
    if (agent) agent->SetEnabled(true);
}

void WalkingClient::OnDisable() {
    if (agent) agent->SetEnabled(false);
}

bool WalkingClient::TryMove(Vec3 destination, OnMoveDone onMoveDone) {
    if (!agent) return false;
    NavPath path = agent->CalculatePath(destination);
    if (!path.IsComplete()) return false;
    if (!agent->SetPath(path)) return false;
    // The fields are written only after the last possible refusal, so a failed call leaves an
    // earlier move and its callback intact.
    checkDestinationReached = true;
    moveDone = std::move(onMoveDone);
    return true;
}

bool WalkingClient::TryMoveToOrClosest(Vec3 destination, Vec3& target, OnMoveDone onMoveDone) {
    // The callback is passed as a copy because the fallback below may still need it.
    if (TryMove(destination, onMoveDone)) {
        target = destination;
        return true;
    }
    if (std::optional<Vec3> closest = Navigation::SamplePosition(destination, closestSearchDistance)) {
        if (TryMove(*closest, std::move(onMoveDone))) {
            target = *closest;
            return true;
        }
    }
    target = Vec3{0};
    return false;
}

void WalkingClient::CheckDestinationReached() {
    if (!checkDestinationReached || !agent) return;
    if (agent->RemainingDistance() >= arrivalDistance) return;
    // The path is reset before the callback runs; doing it afterwards would wipe out a move the
    // callback had just started.
    agent->ResetPath();
    checkDestinationReached = false;
    // The callback may start the next move, which registers a callback of its own.
    OnMoveDone done = std::move(moveDone);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    moveDone = nullptr;
    if (done) done();
}

void WalkingClient::GoToLinear(Vec3 destination) {
    // At 3.5 m/s, 7 m takes 2 s. The 0.01 m floor keeps the duration above zero when the character
    // already stands there.
    float seconds = std::max(Distance(destination, transform().Position()), 0.01f) / agentSpeed;
    tw = TweenMove(transform(), destination, seconds).SetEase(Ease::Linear).OnComplete(this, &WalkingClient::DestroyMe);
}

void WalkingClient::MoveInstant(Vec3 destination) {
    if (agent) {
        agent->Warp(destination);
    } else {
        transform().SetPosition(destination);
    }
}

void WalkingClient::StopWalk() {
    moveDone = nullptr;
    checkDestinationReached = false;
    if (agent) agent->ResetPath();
}

void WalkingClient::LookTowards(Vec3 target) {
    Vec3 direction = target - transform().Position();
    direction.y = 0;
    direction = Normalized(direction);  // zero when too short to tell a way
    TweenRotate(transform(), LookRotation(direction, worldUp), lookTime);
}

void WalkingClient::DestroyMe() {
    Destroy(object());
}

}  // namespace ink

/*
 * Drives the player each frame and offers scripted actions around it. Unless inputLocked is set,
 * Update handles movement first and looking second, both read from the input system. Movement goes
 * through the character controller, may be undone by a distance limit, and starts the head bob
 * with its step sound. Looking pitches the camera and turns the body, which may be held to
 * permitted headings. The other methods tween the player to a place, change its speed, run tool
 * animations and set the limits that the per-frame code checks.
 */
#include "game/player/PlayerObject.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/SoundEngine.h"
#include "game/core/Utils.h"
#include "game/player/PlayerInputSystem.h"

namespace ink {
namespace {

// The limit applies to the squared length, so input shorter than 0.00001 counts as none.
bool IsZero(Vec2 value) {
    return glm::dot(value, value) < 1e-10f;
}

}  // namespace

INK_REGISTER(PlayerObject);

void PlayerObject::Describe(Fields& fields) {
    fields.Required("_controller", _controller).Required("_cameraTransform", _cameraTransform);
    fields.Required("_playerHeadTransform", _playerHeadTransform);
    fields("_yLookMaxAngle", _yLookMaxAngle)("_playerBaseSpeed", _playerBaseSpeed);
    fields("_headBobTargetRotationZ", _headBobTargetRotationZ)("_headBobDurationTime", _headBobDurationTime);
    fields.Required("_camera", _camera)("tools", tools)("cleaningPistol", cleaningPistol);
    fields("cleaningPistolDefaultRotation", cleaningPistolDefaultRotation);
    fields("cleaningPistolDefaultMaxRotation", cleaningPistolDefaultMaxRotation);
    fields("cleaningPistolDefaultRotationDuration", cleaningPistolDefaultRotationDuration);
    fields("rotatingSmoothMultiplier", rotatingSmoothMultiplier)("defaultMovementMultiplier",
                                                                 defaultMovementMultiplier);
    fields("fasterMovementMultiplier", fasterMovementMultiplier)("moveSpeed", moveSpeed);
    for (const Ref<PlayerTool>& tool : tools) {
        if (!tool) fields.Fail("every tool must be given");
    }
    fields.Operation("LockControls", this, &PlayerObject::LockControls);
    fields.Operation("UnlockControls", this, &PlayerObject::UnlockControls);
    fields.Operation("SetCleaningPistolActive", this, &PlayerObject::SetCleaningPistolActive);
    fields.Operation("CleaningPistolPlayAnim", this, &PlayerObject::CleaningPistolPlayAnim);
}

void PlayerObject::OnStart() {
    movementMultiplier = defaultMovementMultiplier;
    collid = GetComponent<Collider>();
    for (const Ref<PlayerTool>& tool : tools) {
        if (tool) tool->SetActive(false);
    }
}

void PlayerObject::Update() {
    if (inputLocked) return;
    HandleMovement();
    HandleRotation();
}

void PlayerObject::HandleMovement() {
    PlayerInputSystem* input = PlayerInputSystem::Instance.get();
    _playerMovementInput = input ? input->GetPlayerMovementInput() : Vec2{0};
    // Without input the capsule stays where it is, so the player does not even fall.
    if (IsZero(_playerMovementInput)) return;
    _playerCurrentSpeed = _playerBaseSpeed * movementMultiplier;

    Transform& body = transform();
    const Vec3 before = body.Position();
    // Built from the body's own axes, so forward input follows wherever HandleRotation has turned
    // the body.
    const Vec3 heading = body.Forward() * _playerMovementInput.y + body.Right() * _playerMovementInput.x;
    _controller->SimpleMove(heading * _playerCurrentSpeed);
    // The limit looks at horizontal distance only, and a step that reaches it is undone whole, not
    // shortened. With a limit of 2, an offset of (1.2, 5, 1.6) has a horizontal length of 2 and is
    // rejected.
    if (requiredPoint) {
        const Vec3 offset = body.Position() - requiredPoint->Position();
        if (glm::length(Vec2{offset.x, offset.z}) >= requiredDistance) body.SetPosition(before);
    }
    HeadBob();
}

void PlayerObject::HeadBob() {
    Transform& head = *_playerHeadTransform;
    // Movement calls this every frame, so a bob starts only when the head is at rest. That also
    // limits the sound to one per bob.
    if (IsTweening(head)) return;
    const bool wasLeft = _isLeftHeadBobTurn;
    _isLeftHeadBobTurn = !_isLeftHeadBobTurn;
    // Sides alternate from bob to bob, and the tilt scales with the input: a stick pushed halfway
    // tilts the head by half of _headBobTargetRotationZ.
    const float angle = (wasLeft ? 1.0f : -1.0f) * _headBobTargetRotationZ * glm::length(_playerMovementInput);
    // Tilting out and coming back take a quarter of _headBobDurationTime each, so a setting of 1
    // gives a bob of 0.5.
    const float half = _headBobDurationTime * 0.25f;
    TweenLocalRotate(head, Vec3{0, 0, angle}, half).OnComplete(this, [this, half] {
        // The head may be gone by the time a tween completes, so each callback checks it again.
        if (!_playerHeadTransform) return;
        TweenLocalRotate(*_playerHeadTransform, Vec3{0}, half).OnComplete(this, [this] {
            if (_playerHeadTransform) KillTweens(*_playerHeadTransform);
        });
    });
    if (SoundEngine::Instance) SoundEngine::Instance->PlayWalkEffect();
}

void PlayerObject::HandleRotation() {
    PlayerInputSystem* input = PlayerInputSystem::Instance.get();
    _playerRotationInput = input ? input->GetPlayerRotationInput() : Vec2{0};
    if (IsZero(_playerRotationInput)) return;
    // The zero check above also protects this pointer: without an input system the input is zero
    // and the method has already returned.
    const float sensitivity = input->RotationInputSensitivity();
    const float dt = Time::Delta();
    // The blend weight for both turns below. A frame of 0.02 with a multiplier of 10 gives 0.2;
    // the clamp keeps a long frame from overshooting the target.
    const float smoothing = Clamp01(dt * rotatingSmoothMultiplier);

    // Up and down: the camera about its own x axis, within the limit. Up input looks up, to a negative pitch.
    Transform& camera = *_cameraTransform;
    const Quat current = camera.Rotation();
    const Quat pitched = current * AngleAxis(-(sensitivity * _playerRotationInput.y * dt), worldRight);
    const float pitch = std::clamp(Utils::GetEuler360Rotation(ToEuler(pitched).x), -_yLookMaxAngle, _yLookMaxAngle);
    // Yaw and roll come from the rotation before the pitch step, so the target differs from it in
    // pitch alone.
    const Vec3 angles = ToEuler(current);
    camera.SetRotation(Nlerp(current, FromEuler({pitch, angles.y, angles.z}), smoothing));

    // Left and right: the whole body about its y axis.
    Transform& body = transform();
    const Quat before = body.Rotation();
    const Quat turned = before * AngleAxis(sensitivity * _playerRotationInput.x * dt, worldUp);
    body.SetRotation(Nlerp(before, turned, smoothing));
    // Both ends of a range are permitted, and a heading outside all ranges undoes this frame's
    // turn. A range whose min is above its max matches nothing.
    if (clampCameraYRotation) {
        const float heading = body.LocalEulerAngles().y;
        const bool allowed = std::ranges::any_of(
            ranges, [heading](const YRotationRange& range) { return heading >= range.min && heading <= range.max; });
        if (!allowed) body.SetRotation(before);
    }
}

// Leaves inputLocked alone, so Update goes on applying input to the body during the tween unless
// the controls are locked.
Sequence PlayerObject::MoveTo(Transform& tr) {
    Transform& body = transform();
    const float distance = glm::distance(body.Position(), tr.Position());
    const Vec3 from = body.Forward();
    const Vec3 to = tr.Forward();
    // A direction of zero length has no angle, so the turn then adds nothing to the duration.
    const bool turns = glm::dot(from, from) > 0 && glm::dot(to, to) > 0;
    // The slower of moving and turning sets the time. For a distance of 3, a moveSpeed of 2 and an
    // angle of 90, that is max(1.5, 0.5) = 1.5. moveSpeed has to be above zero.
    const float duration = std::max(distance / moveSpeed, turns ? AngleBetween(from, to) / 180 : 0.0f);
    Sequence sequence(body);
    // All four tweens share one duration, so the body arrives just as the head and camera reach
    // zero local rotation.
    sequence.Append(TweenMove(body, tr.Position(), duration))
        .Join(TweenRotate(body, tr.EulerAngles(), duration))
        .Join(TweenLocalRotate(*_playerHeadTransform, Vec3{0}, duration))
        .Join(TweenLocalRotate(*_cameraTransform, Vec3{0}, duration));
    return sequence;
}

void PlayerObject::LevelView(float seconds) {
    TweenLocalRotate(*_cameraTransform, Vec3{0}, seconds);
}

void PlayerObject::SetFasterMovement(bool value) {
    movementMultiplier = value ? fasterMovementMultiplier : defaultMovementMultiplier;
}

void PlayerObject::PrepareForGrabbed(bool /*flag*/) {
    const Vec3 center = _controller->Center();
    _controller->SetCenter({center.x, center.y, 0});
}

void PlayerObject::HandleThrow() {
    if (!collid) return;
    collid->SetEnabled(false);
    After(1, [this] {
        // The collider is checked again because it may have gone during the delay.
        if (collid) collid->SetEnabled(true);
    });
}

void PlayerObject::HideCurrentTool() {
    if (!currentTool) return;
    currentTool->StopUseAnimation();
    currentTool->SetActive(false);
    // With no current tool, StartToolUse and StopToolUse do nothing.
    currentTool = nullptr;
}

void PlayerObject::StartToolUse() {
    if (currentTool) currentTool->StartUseAnimation();
}

void PlayerObject::StopToolUse() {
    if (currentTool) currentTool->StopUseAnimation();
}

void PlayerObject::SetCleaningPistolActive(bool active) {
    if (cleaningPistol) cleaningPistol->SetActive(active);
}

void PlayerObject::CleaningPistolPlayAnim() {
    if (!cleaningPistol) return;
    Transform& pistol = cleaningPistol->transform();
    // Ending the running swing and resetting the pose lets a repeated call start from the default
    // rotation instead of midway.
    KillTweens(pistol);
    pistol.SetLocalEulerAngles(cleaningPistolDefaultRotation);
    // Two yoyo loops go out and back, so the swing lasts twice the set duration: 0.1 gives 0.2.
    TweenLocalRotate(pistol, cleaningPistolDefaultMaxRotation, cleaningPistolDefaultRotationDuration)
        .SetLoops(2, LoopType::Yoyo);
}

// HandleMovement applies this from its next step on, and a later call replaces the earlier point
// and distance.
void PlayerObject::SetRequiredPointDistance(Transform& point, float distance) {
    requiredPoint = &point;
    requiredDistance = distance;
}

// Replaces the earlier ranges. An empty list stops the body from turning at all, since no heading
// can match.
void PlayerObject::SetClampedYRotation(std::vector<YRotationRange> allowed) {
    ranges = std::move(allowed);
    clampCameraYRotation = true;
}

void PlayerObject::SetCameraActive(bool active) {
    if (_camera) _camera->SetActive(active);
}

}  // namespace ink

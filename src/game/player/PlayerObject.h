#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/player/PlayerTool.h"

namespace ink {

class CharacterController;
class Collider;

/// The player's first-person body: a capsule that walks by the movement input and turns left and right by the look
/// input, with a head that sways while walking and a camera below it that looks up and down within a limit. It holds
/// the hand tools and the cleaning pistol, can be brought to a fixed place, and keeps out of the way of what it throws.
class PlayerObject final : public Component {
public:
    /// Headings from `min` to `max`, degrees.
    struct YRotationRange {
        float min = 0;
        float max = 360;

        template <class F>
        void Describe(F& fields) {
            fields("min", min)("max", max);
        }
    };

    void Describe(Fields& fields) override;

    Transform* CameraTransform() const { return _cameraTransform; }
    Transform* HeadTransform() const { return _playerHeadTransform; }
    SceneObject* Camera() const { return _camera; }
    PlayerTool* CurrentTool() const { return currentTool; }
    bool IsInputLocked() const { return inputLocked; }
    float MovementMultiplier() const { return movementMultiplier; }
    CharacterController* Controller() const { return _controller; }

    void LockControls() { inputLocked = true; }
    void UnlockControls() { inputLocked = false; }
    /// Brings the player to `tr`'s place and heading, with head and camera straight, at `moveSpeed` or in as many
    /// seconds as a half turn takes, whichever is longer.
    Sequence MoveTo(Transform& tr);
    /// Turns the view up or down to the horizon over these seconds, keeping the heading.
    void LevelView(float seconds);
    void SetFasterMovement(bool value);
    /// Moves the capsule's centre back under the head, whatever the flag.
    void PrepareForGrabbed(bool flag);
    /// Switches the player's own collider off for a second, so that the thrown thing flies free.
    void HandleThrow();

    /// Shows the first tool of that kind; nothing when there is none.
    template <class T>
    void ShowTool() {
        for (const Ref<PlayerTool>& tool : tools) {
            if (T* found = dynamic_cast<T*>(tool.get())) {
                currentTool = found;
                found->SetActive(true);
                return;
            }
        }
    }
    void HideCurrentTool();
    void StartToolUse();
    void StopToolUse();

    void SetCleaningPistolActive(bool active);
    /// One recoil of the cleaning pistol: out and back.
    void CleaningPistolPlayAnim();

    /// Keeps the player within `distance` metres of the point, on the ground plane.
    void SetRequiredPointDistance(Transform& point, float distance);
    void ClearRequiredPoint() { requiredPoint = nullptr; }
    void SetClampedYRotation(std::vector<YRotationRange> allowed);
    void ResetClampedYRotation() { clampCameraYRotation = false; }
    void SetCameraActive(bool active);

private:
    void OnStart() override;
    void Update() override;

    void HandleMovement();
    void HandleRotation();
    void HeadBob();

    Ref<CharacterController> _controller;
    Ref<Transform> _cameraTransform;
    Ref<Transform> _playerHeadTransform;
    float _yLookMaxAngle = 80;             // degrees
    float _playerBaseSpeed = 3;            // metres a second
    float _headBobTargetRotationZ = 1.5f;  // degrees at full input
    float _headBobDurationTime = 1;        // seconds
    Ref<SceneObject> _camera;
    std::vector<Ref<PlayerTool>> tools;
    Ref<SceneObject> cleaningPistol;
    Vec3 cleaningPistolDefaultRotation{0};  // degrees
    Vec3 cleaningPistolDefaultMaxRotation{0};
    float cleaningPistolDefaultRotationDuration = 0.1f;  // seconds
    float rotatingSmoothMultiplier = 25;                 // a second
    Ref<PlayerTool> currentTool;
    Vec2 _playerMovementInput{0};
    float movementMultiplier = 1;
    float defaultMovementMultiplier = 1;
    float fasterMovementMultiplier = 1.5f;
    Vec2 _playerRotationInput{0};
    float _playerCurrentSpeed = 0;
    bool _isLeftHeadBobTurn = false;
    bool inputLocked = false;
    float moveSpeed = 3;  // metres a second
    Ref<Collider> collid;
    Ref<Transform> requiredPoint;
    float requiredDistance = 0;  // metres
    bool clampCameraYRotation = false;
    std::vector<YRotationRange> ranges;
};

}  // namespace ink

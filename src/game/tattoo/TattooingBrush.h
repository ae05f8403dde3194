#pragma once

#include <vector>

#include "engine/paint/PaintPointer.h"
#include "engine/tween/Tween.h"

namespace ink {

class Camera;
class DecalBrush;
class TattooingManager;
class SpriteRenderer;
class WorldLabel;

/// The paint pointer of the tattoo brush: it paints where the brush point is, which the brush sets each frame,
/// rather than under the finger, and only while the finger is on the canvas: a finger on the interface, picking an
/// ink or a needle, leaves no mark where the last stroke ended.
class CustomPaintPointerMouse final : public PaintPointer {
public:
    void Describe(Fields& fields) override;

    Vec2 ScreenPosition() const override { return screenPosition; }
    void ScreenPosition(Vec2 value) { screenPosition = value; }

    /// Held, and not on the interface.
    bool IsPainting() const override;

    /// The brush's offset from the finger, for whoever reads it: the position above already includes it.
    Vec2 offset{0};

private:
    Vec2 screenPosition{0};
};

/// The tattoo machine in the player's hand. A press on the canvas arms it: a bar and a countdown fill for
/// `activationDelay` while the point follows the finger slowly, and only then does it paint, with the machine's
/// sound, at a point beside the finger that follows it smoothly. Letting go on the canvas stops it. Its size and
/// colour are the tattooing manager's.
///
/// Idle -> Arming (press on the canvas) -> Drawing (held for the whole delay) -> Idle (let go on the canvas). Let go
/// before the delay ends, arming stops. A release over the interface keeps it drawing, so that the next press paints
/// at once. Hidden, it stops whatever it was doing.
class TattooingBrush final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Takes the manager's current size and colour for the stamp, the ring, the dot and the arming display.
    void UpdateBrush();

    bool IsDrawing() const { return drawing; }
    bool IsArming() const { return whileActivation; }
    float ActivationProgress() const { return activationProgress; }
    /// Where the brush point is on the screen, smoothed (pixels from the bottom left).
    Vec3 PointerPosition() const { return pointerPosition; }
    Vec3 PointerPositionWorld() const { return pointerPositionWorld; }

    /// Screen pixels added to the finger's position: the point sits beside the finger, so the finger hides nothing.
    Vec2 offset{0};
    Ref<Transform> pointer;
    bool fixedPointerX = false;
    float fixedPointerXValue = 0;
    bool fixedPointerY = false;
    float fixedPointerYValue = 0;
    bool fixedPointerZ = false;
    float fixedPointerZValue = 0;
    Ref<SpriteRenderer> point;
    Ref<SpriteRenderer> pointCenter;
    /// Uniform scales per brush size level.
    std::vector<float> pointSizes;
    std::vector<float> pointCenterSizes;
    /// Height of the arming display above the point per brush size level, in the brush's local units.
    std::vector<float> activationYOffset;
    Ref<SceneObject> activationProgressObject;
    Ref<SceneObject> activationProgressScale;
    float activationDelay = 0.5f;   // seconds held before it paints
    float pointerFollowSpeed = 10;  // per second
    float pointerFollowSpeedWhileActivationMultiplier = 0.25f;
    Ref<DecalBrush> paintDecal2D;
    Ref<CustomPaintPointerMouse> pointerMouse;
    Ref<Camera> cam;
    Ref<WorldLabel> activationDelayText;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void BeginArming(Vec2 finger);
    void BeginDrawing();
    void StopArming();
    void StopDrawing();
    void FollowPointer(Vec2 finger);
    /// Starts or stops the machine's sound, once for each change.
    void SetMachine(bool on);
    void ShowProgress(float progress);
    void Subscribe();
    void Unsubscribe();

    bool drawing = false;
    bool whileActivation = false;
    bool machineOn = false;
    float activationProgress = 0;
    Vec3 pointerPosition{0};
    Vec3 pointerPositionWorld{0};
    Tween activationTween;
    Ref<TattooingManager> subscribedTo;
};

}  // namespace ink

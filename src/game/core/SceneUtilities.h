#pragma once

// Small components that designers put on objects and templates to move, turn, vary or label them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/core/Singleton.h"

namespace ink {

class Animator;
class Material;
class Renderer;
class Template;
class WorldLabel;

/// Switches an object on or off when anything enters its trigger.
class ObjectSwitch final : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<SceneObject> ObjectToSwitch;
    bool TurnObject = false;  // on, else off

private:
    void OnTriggerEnter(Collider& other) override;
};

/// Keeps its distance to another object, as it was when that was set.
class FollowingObject final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetFollowed(Transform* followed);

private:
    void LateUpdate() override;

    Ref<Transform> followedTransform;
    Vec3 followDelta{0};
};

/// A label in the world that grows in and keeps turned to the one who reads it.
class Info3dObject final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetLabel(std::string_view text);
    void SetTracking(Transform* target);

    static constexpr float growTime = 0.3f;

private:
    void OnStart() override;
    void LateUpdate() override;

    Ref<WorldLabel> label;
    Ref<Transform> tracked;
};

/// Keeps turned to an object, so that a label on it reads rightly from there.
class LookAtEditor final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void LateUpdate() override;

    Ref<Transform> lookAt;
};

/// Keeps turned to the player's view.
class LookAtPlayerPosition final : public Component {
private:
    void LateUpdate() override;
};

/// Dresses a renderer in one material for a while, as a piece being placed, and gives it its own back.
class MaterialSaver final : public Component {
public:
    /// Remembers the renderer's material, unless it is an outline.
    void Init(Renderer& renderer);
    void SetNewMaterial(const Material* material);
    void RestoreOriginal();

private:
    Ref<Renderer> rend;
    std::vector<const Material*> storedMaterial;
};

/// Bobs between where it stands and an offset from there, for ever.
class MovingObject final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnDestroy() override;
    void MoveNext();

    Vec3 basePos{0};
    Vec3 destPos{0};
    float moveTime = 0.4f;  // seconds each way
    Vec3 maxMove{0, -1, 0};
    bool moveIn = false;
};

/// Turns steadily.
class RotatingObject final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void Update() override;

    Vec3 rotateSpeed{0};  // degrees a second about each axis
};

/// Pulses between its own size and a larger one while it is told to.
class ScaledObject final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Stopping leaves it at whatever size it has reached.
    void SetScaling(bool scale);
    bool IsScaling() const { return scaling; }

private:
    void OnCreate() override;
    void OnStart() override;
    void ScaleNext();

    float MaxScale = 1.1f;
    float ScaleTime = 0.4f;  // seconds each way
    bool Autoscale = false;
    bool scaling = false;
    Tween tw;
    Vec3 baseScale{1};
    Vec3 largeScale{1};
    bool scaleUp = false;
};

/// Gives its renderers one material, drawn at random from a few.
class ApplyRandomMaterial final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    std::vector<Ref<Renderer>> renderers;
    std::vector<const Material*> materialsOptions;
};

/// The arrow that points the way to something, with the distance to it.
class FollowingArrow final : public Singleton<FollowingArrow> {
public:
    void Describe(Fields& fields) override;
    /// Shows the arrow pointing at the object, or hides it for none.
    void SetFollowingObject(Transform* target);

private:
    void OnStart() override;
    void LateUpdate() override;

    Ref<Transform> following;
    Ref<WorldLabel> distanceText;
};

/// Sizes the walkable surface's obstacle on its first model to that model.
class NavMeshObstacleFitter final : public Component {
public:
    void Describe(Fields& fields) override;
    void Fit();

private:
    void OnCreate() override { Fit(); }

    float xMultiplier = 1;
    float yMultiplier = 1;
    float zMultiplier = 1;
};

/// Swings a door about the vertical axis between two angles.
class OpenDoor final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetDoorOpen(bool instant);
    void SetDoorClosed(bool instant);

private:
    void TurnTo(float yaw, bool instant);

    Ref<Transform> doorTransform;
    float closedRotation = 0;  // degrees
    float openRotation = 90;   // degrees
    float duration = 1;        // seconds
    float delay = 0.3f;        // seconds
    Tween swing;
};

/// Lets content play an animation clip by name.
class PlayAnim final : public Component {
public:
    void Describe(Fields& fields) override;
    void PlayAnimByName(const std::string& name);

    static constexpr float fadeTime = 0.3f;

private:
    Ref<Animator> animation;
};

/// Shows one of several objects, drawn at random.
class RandomActiveSceneObject final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    std::vector<Ref<SceneObject>> objects;
};

/// Tints its renderer in one of a few colours, drawn at random; the material stays shared.
class RandomMaterialColor final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    Ref<Renderer> renderer;
    std::vector<Color> colors;
};

/// Turns itself at random within ranges, once. Each range is (least, most) degrees.
class RandomRotation final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    Vec2 xRange{0};
    Vec2 yRange{0};
    Vec2 zRange{0};
};

/// Swings a shelf's part out to show that it is chosen, and back.
class RotateShelfSelectAnim final : public Component {
public:
    void Describe(Fields& fields) override;
    void PlayForward();
    void PlayBack();

private:
    void TurnTo(Vec3 angles);

    Ref<Transform> pivot;
    float duration = 0.3f;  // seconds
    Vec3 defaultLocalEulerAngles{0};
    Vec3 openLocalEulerAngles{0};
    Tween tweener;
};

/// Grows or shrinks from one size to another each time it is switched on.
class ScaleTween final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override;

    Vec3 startScale{0};
    Vec3 endScale{1};
    float duration = 0.3f;  // seconds
    Ease ease = Ease::OutQuad;
};

/// Scales itself by how much narrower or wider the screen is than the one it was laid out for.
class ScreenAspectScaler final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void LateUpdate() override;

    Vec2 referenceScreenSize{1920, 1080};  // pixels
    Vec3 referenceScale{1};
    float scale = 1;
    float lastAspectRatio = 0;
};

/// Glides from one place to another each time it is switched on, once or to and fro.
class MoveTween final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    bool localMove = false;
    Vec3 startPosition{0};
    Vec3 targetPosition{0};
    float duration = 0.5f;  // seconds
    bool loop = false;
    Ease ease = Ease::InOutQuad;
    Tween tweener;
};

/// Sends an object along a path of points.
class WaypointsFollower final : public Component {
public:
    void Describe(Fields& fields) override;
    void CreateWaypointsFollow();
    void Pause();
    void Resume();

private:
    Ref<Transform> follower;
    std::vector<Ref<Transform>> waypoints;
    float duration = 1;  // seconds
    PathType pathType = PathType::Linear;
    int resolution = 10;
    Tween tweener;
};

/// A sign over someone's head, made from its template the first time it is shown.
class IconClient final : public Component {
public:
    void Describe(Fields& fields) override;
    void ShowSign(bool show);

private:
    const Template* signTemplate = nullptr;
    Ref<SceneObject> sign;
};

}  // namespace ink

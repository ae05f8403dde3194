/*
 * A set of components that work independently of one another, acting from scene callbacks or when
 * other code calls them. Random choices are made once in OnStart, following and facing are done in
 * LateUpdate, and timed motion is handed to tweens. Where a motion can be restarted or reversed,
 * the component keeps its tween and kills the old one first, so that two never pull at the same
 * transform.
 */
#include "game/core/SceneUtilities.h"

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/PlayerManager.h"
#include "game/player/PlayerObject.h"
#include "orvex/utils/ListExtensions.h"

namespace ink {

namespace {

/// Turns a label so that it reads rightly from the viewer: its forward points away from them.
void FaceFrom(Transform& self, Vec3 viewer) {
    // Aims at the viewer's position mirrored through the label: with the label at x = 2 and the
    // viewer at x = 5, the point is 2 * 2 - 5 = -1, just as far off on the other side.
    self.LookAt(self.Position() * 2.0f - viewer);
}

}  // namespace

void ObjectSwitch::Describe(Fields& fields) {
    fields("ObjectToSwitch", ObjectToSwitch)("TurnObject", TurnObject);
}

// Any collider sets the same state, and leaving the trigger does not undo it.
void ObjectSwitch::OnTriggerEnter(Collider&) {
    if (ObjectToSwitch) ObjectToSwitch->SetActive(TurnObject);
}
INK_REGISTER(ObjectSwitch);

void FollowingObject::Describe(Fields& fields) {
    fields("followedTransform", followedTransform)("followDelta", followDelta);
}

// Measures the offset in world space at this moment, replacing the one from the content. Passing
// null ends the following and leaves the object where it is.
void FollowingObject::SetFollowed(Transform* followed) {
    followedTransform = followed;
    if (followed) followDelta = transform().Position() - followed->Position();
}

// The offset is not turned with the followed object: something 2 above it stays 2 above it,
// however it rotates.
void FollowingObject::LateUpdate() {
    if (followedTransform) transform().SetPosition(followedTransform->Position() + followDelta);
}
INK_REGISTER(FollowingObject);

void Info3dObject::Describe(Fields& fields) {
    fields("label", label)("tracked", tracked);
}

void Info3dObject::SetLabel(std::string_view text) {
    if (label) label->SetText(text);
}

// Turns at once, so the label does not wait for the next LateUpdate to face its reader. Null stops
// the tracking and keeps the last facing.
void Info3dObject::SetTracking(Transform* target) {
    tracked = target;
    if (target) FaceFrom(transform(), target->Position());
}

// Grows to a local scale of 1 whatever scale the object was given, so a size set on its transform
// does not survive.
void Info3dObject::OnStart() {
    transform().SetLocalScale(Vec3{0});
    TweenScale(transform(), Vec3{1}, growTime);
}

void Info3dObject::LateUpdate() {
    if (tracked) FaceFrom(transform(), tracked->Position());
}
INK_REGISTER(Info3dObject);

void LookAtEditor::Describe(Fields& fields) {
    fields("lookAt", lookAt);
}

void LookAtEditor::LateUpdate() {
    if (lookAt) FaceFrom(transform(), lookAt->Position());
}
INK_REGISTER(LookAtEditor);

// The player and the camera are looked up anew each frame, so the object simply keeps its facing
// while either is absent and needs no notice when they appear.
void LookAtPlayerPosition::LateUpdate() {
    const PlayerManager* players = PlayerManager::Instance;
    const PlayerObject* player = players ? players->PlayerObject().get() : nullptr;
    if (const Transform* view = player ? player->CameraTransform() : nullptr) FaceFrom(transform(), view->Position());
}
INK_REGISTER(LookAtPlayerPosition);

// Call this before SetNewMaterial; afterwards it would remember the temporary material as the
// original. The list is cleared first and so holds one entry at most. A material with "Outline" in
// its path is not stored, and the match depends on upper and lower case.
void MaterialSaver::Init(Renderer& renderer) {
    rend = &renderer;
    storedMaterial.clear();
    const Material* own = renderer.GetMaterial();
    if (!own || own->Path().find("Outline") == std::string::npos) storedMaterial.push_back(own);
}

void MaterialSaver::SetNewMaterial(const Material* material) {
    // The renderer's own material covers every surface of its model.
    if (rend) rend->SetMaterial(material);
}

// Null is passed both when an outline was skipped and when the renderer had no material of its
// own. The stored entry stays, so dressing and restoring can be repeated after one Init.
void MaterialSaver::RestoreOriginal() {
    if (rend) rend->SetMaterial(storedMaterial.empty() ? nullptr : storedMaterial.front());
}
INK_REGISTER(MaterialSaver);

void MovingObject::Describe(Fields& fields) {
    fields("moveTime", moveTime)("maxMove", maxMove);
}

// The end points are fixed here in the parent's space. With the default offset, an object starting
// at a height of 2 moves between 2 and 1, and still follows a parent that moves.
void MovingObject::OnStart() {
    basePos = transform().LocalPosition();
    destPos = basePos + maxMove;
    moveIn = true;
    MoveNext();
}

// Each leg starts the next from its completion, with the direction flipped first. The first leg
// goes to destPos because OnStart sets moveIn.
void MovingObject::MoveNext() {
    TweenLocalMove(transform(), moveIn ? destPos : basePos, moveTime).OnComplete(this, [this] {
        moveIn = !moveIn;
        MoveNext();
    });
}

// The chain of legs has no end of its own, so it has to be stopped before the transform goes away.
void MovingObject::OnDestroy() {
    KillTweens(transform());
}
INK_REGISTER(MovingObject);

void RotatingObject::Describe(Fields& fields) {
    fields("rotateSpeed", rotateSpeed);
}

// Scaling by the frame time keeps the speed the same at any frame rate: 90 degrees a second over a
// frame of 0.02 seconds turns 1.8 degrees.
void RotatingObject::Update() {
    transform().Rotate(rotateSpeed * Time::Delta());
}
INK_REGISTER(RotatingObject);

void ScaledObject::Describe(Fields& fields) {
    fields("MaxScale", MaxScale)("ScaleTime", ScaleTime)("Autoscale", Autoscale);
}

// The base size is taken once, before any pulse. Reading it in SetScaling instead would make a
// size reached halfway the new base, and the object would grow with each restart. MaxScale is a
// factor: 1.1 on a scale of 2 gives 2.2.
void ScaledObject::OnCreate() {
    baseScale = transform().LocalScale();
    largeScale = baseScale * MaxScale;
}

void ScaledObject::OnStart() {
    if (Autoscale) SetScaling(true);
}

// The running leg is killed in both cases, so calling this twice with true leaves one chain and
// not two. A restart heads for the large size first, from whatever size the object has.
void ScaledObject::SetScaling(bool scale) {
    tw.Kill();
    scaling = scale;
    if (!scale) return;
    scaleUp = true;
    ScaleNext();
}

// The handle is replaced with every leg, so that SetScaling can kill the one now running. The flag
// is looked at again on completion, so a pulse that was stopped starts no further leg.
void ScaledObject::ScaleNext() {
    tw = TweenScale(transform(), scaleUp ? largeScale : baseScale, ScaleTime).OnComplete(this, [this] {
        if (!scaling) return;
        scaleUp = !scaleUp;
        ScaleNext();
    });
}
INK_REGISTER(ScaledObject);

void ApplyRandomMaterial::Describe(Fields& fields) {
    fields("renderers", renderers)("materialsOptions", materialsOptions);
}

// The draw is made once for the whole list, so all the renderers end up matching.
void ApplyRandomMaterial::OnStart() {
    const Material* material = orvex::ListExtensions::RandomItem(materialsOptions);
    if (!material) {
        // A list with nothing to draw from is a slip in the content: the renderers keep what they wear.
        Log::Warning("{} has no material to choose from", object().Name());
        return;
    }
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer) renderer->SetMaterial(material);
    }
}
INK_REGISTER(ApplyRandomMaterial);

void FollowingArrow::Describe(Fields& fields) {
    fields("distanceText", distanceText);
}

void FollowingArrow::OnStart() {
    object().SetActive(false);
}

// Switching the object itself on and off is what shows and hides the arrow; OnStart leaves it
// hidden until a target is set here.
void FollowingArrow::SetFollowingObject(Transform* target) {
    following = target;
    object().SetActive(target != nullptr);
}

// Points along the straight line to the target, height included, and the label gives whole metres:
// a distance of 12.7 reads "13m".
void FollowingArrow::LateUpdate() {
    if (!following) return;
    const Vec3 target = following->Position();
    transform().SetRotation(LookRotation(target - transform().Position(), worldUp));
    if (distanceText) distanceText->SetText(fmt::format("{}m", RoundToInt(Distance(transform().Position(), target))));
}
INK_REGISTER(FollowingArrow);

void NavMeshObstacleFitter::Describe(Fields& fields) {
    fields("xMultiplier", xMultiplier)("yMultiplier", yMultiplier)("zMultiplier", zMultiplier);
}

void NavMeshObstacleFitter::Fit() {
    // Hidden models count as well, so the obstacle can be fitted before the model is shown.
    const Renderer* model = GetComponentInChildren<Renderer>(Inactive::Include);
    if (!model) return;
    const Bounds bounds = model->LocalBounds();
    // An obstacle already on the model is reused, so calling Fit again resizes it and does not add
    // a second.
    NavObstacle* obstacle = model->GetComponent<NavObstacle>();
    if (!obstacle) obstacle = &model->object().AddComponent<NavObstacle>();
    obstacle->SetCenter(bounds.center);
    // Extents are half sizes, hence the doubling: extents (0.5, 1, 0.5) with an xMultiplier of 2
    // give a size of (2, 2, 1). The multipliers leave the centre where it is.
    obstacle->SetSize(bounds.extents * 2.0f * Vec3{xMultiplier, yMultiplier, zMultiplier});
}
INK_REGISTER(NavMeshObstacleFitter);

void OpenDoor::Describe(Fields& fields) {
    fields("doorTransform", doorTransform)("closedRotation", closedRotation)("openRotation", openRotation)(
        "duration", duration)("delay", delay);
    fields.Operation("SetDoorOpen", this, &OpenDoor::SetDoorOpen);
    fields.Operation("SetDoorClosed", this, &OpenDoor::SetDoorClosed);
}

void OpenDoor::SetDoorOpen(bool instant) {
    TurnTo(openRotation, instant);
}

void OpenDoor::SetDoorClosed(bool instant) {
    TurnTo(closedRotation, instant);
}

// Only the vertical angle is replaced; the door keeps its other two local angles.
void OpenDoor::TurnTo(float yaw, bool instant) {
    if (!doorTransform) return;
    swing.Kill();  // a door that is told otherwise halfway turns from where it is
    Vec3 angles = doorTransform->LocalEulerAngles();
    angles.y = yaw;
    // An instant turn ignores both duration and delay. It relies on the kill above, or a swing
    // still under way would carry the door off again.
    if (instant) {
        doorTransform->SetLocalEulerAngles(angles);
    } else {
        swing = TweenLocalRotate(*doorTransform, angles, duration).SetDelay(delay);
    }
}
INK_REGISTER(OpenDoor);

void PlayAnim::Describe(Fields& fields) {
    fields("animation", animation);
    fields.Operation("PlayAnimByName", this, &PlayAnim::PlayAnimByName);
}

// Without an animator from the content, the one on this object is looked up and then kept for
// later calls.
void PlayAnim::PlayAnimByName(const std::string& name) {
    if (!animation) animation = GetComponent<Animator>();
    if (animation) animation->CrossFade(name, fadeTime);
}
INK_REGISTER(PlayAnim);

void RandomActiveSceneObject::Describe(Fields& fields) {
    fields("objects", objects);
}

// Everything is switched off before the draw, so the result does not depend on which objects the
// scene had left on.
void RandomActiveSceneObject::OnStart() {
    for (const Ref<SceneObject>& each : objects) {
        if (each) each->SetActive(false);
    }
    if (SceneObject* chosen = orvex::ListExtensions::RandomItem(objects)) chosen->SetActive(true);
}
INK_REGISTER(RandomActiveSceneObject);

void RandomMaterialColor::Describe(Fields& fields) {
    fields("renderer", renderer)("colors", colors);
}

// The empty list is ruled out first because a colour, unlike a pointer, has no null to stand for
// "nothing drawn".
void RandomMaterialColor::OnStart() {
    if (renderer && !colors.empty()) renderer->SetColor(orvex::ListExtensions::RandomItem(colors));
}
INK_REGISTER(RandomMaterialColor);

void RandomRotation::Describe(Fields& fields) {
    fields("xRange", xRange)("yRange", yRange)("zRange", zRange);
}

// The angles replace those the object was placed with, so an axis left at (0, 0) is set to 0. A
// yRange of (0, 360) with the other two at zero turns it about the vertical axis only.
void RandomRotation::OnStart() {
    transform().SetLocalEulerAngles(
        {Random::Range(xRange.x, xRange.y), Random::Range(yRange.x, yRange.y), Random::Range(zRange.x, zRange.y)});
}
INK_REGISTER(RandomRotation);

void RotateShelfSelectAnim::Describe(Fields& fields) {
    fields("pivot", pivot)("duration", duration)("defaultLocalEulerAngles", defaultLocalEulerAngles)(
        "openLocalEulerAngles", openLocalEulerAngles);
}

void RotateShelfSelectAnim::PlayForward() {
    TurnTo(openLocalEulerAngles);
}

void RotateShelfSelectAnim::PlayBack() {
    TurnTo(defaultLocalEulerAngles);
}

// Killing the previous turn lets PlayBack cut in while PlayForward is still under way; the new
// turn then takes the full duration, however little is left to go.
void RotateShelfSelectAnim::TurnTo(Vec3 angles) {
    tweener.Kill();
    if (pivot) tweener = TweenLocalRotate(*pivot, angles, duration);
}
INK_REGISTER(RotateShelfSelectAnim);

void ScaleTween::Describe(Fields& fields) {
    fields("startScale", startScale)("endScale", endScale)("duration", duration)("ease", ease);
}

// The scale is put back to the start each time, so the effect plays in full on every enabling.
void ScaleTween::OnEnable() {
    transform().SetLocalScale(startScale);
    TweenScale(transform(), endScale, duration).SetEase(ease);
}
INK_REGISTER(ScaleTween);

void ScreenAspectScaler::Describe(Fields& fields) {
    fields("referenceScreenSize", referenceScreenSize)("referenceScale", referenceScale)("scale", scale);
}

void ScreenAspectScaler::LateUpdate() {
    const IVec2 screen = World::Current().ScreenSize();
    // A width of zero would be divided by below, so the scale is left alone until there is a real
    // one.
    if (screen.x <= 0 || referenceScreenSize.x <= 0) return;
    const float aspect = static_cast<float>(screen.y) / static_cast<float>(screen.x);
    if (aspect == lastAspectRatio) return;
    // Aspect here is height over width. For the 1920 by 1080 reference it is 0.5625, and a 2400 by
    // 1080 screen has 0.45, so with scale 1 the object grows by 0.1125 on each axis. A relatively
    // taller screen makes the difference negative and the object smaller.
    const float d = (referenceScreenSize.y / referenceScreenSize.x - aspect) * scale;
    transform().SetLocalScale(referenceScale + Vec3{d});
}
INK_REGISTER(ScreenAspectScaler);

void MoveTween::Describe(Fields& fields) {
    fields("localMove", localMove)("startPosition", startPosition)("targetPosition", targetPosition)(
        "duration", duration)("loop", loop)("ease", ease);
}

// Both positions are read in the parent's space or in the world's, as localMove says. The object
// jumps to the start before the tween is made, so each enabling repeats the same glide.
void MoveTween::OnEnable() {
    if (localMove) {
        transform().SetLocalPosition(startPosition);
        tweener = TweenLocalMove(transform(), targetPosition, duration);
    } else {
        transform().SetPosition(startPosition);
        tweener = TweenMove(transform(), targetPosition, duration);
    }
    tweener.SetEase(ease);
    // The yoyo runs every second pass backwards, so the object glides back and does not jump to
    // the start.
    if (loop) tweener.SetLoops(loopForever, LoopType::Yoyo);
}

// A looping glide never finishes by itself, and one left running would compete with the tween that
// the next OnEnable makes.
void MoveTween::OnDisable() {
    tweener.Kill();
}
INK_REGISTER(MoveTween);

void WaypointsFollower::Describe(Fields& fields) {
    fields("follower", follower)("waypoints", waypoints)("duration", duration)("pathType", pathType)("resolution",
                                                                                                     resolution);
}

// The waypoints' positions are read once, in world space, so moving a waypoint later does not bend
// a path already begun. Unset entries are skipped. A second call puts the follower back at the
// first point and starts over.
void WaypointsFollower::CreateWaypointsFollow() {
    std::vector<Vec3> points;
    for (const Ref<Transform>& point : waypoints) {
        if (point) points.push_back(point->Position());
    }
    if (!follower || points.empty()) return;
    follower->SetPosition(points.front());
    tweener.Kill();
    tweener = TweenPath(*follower, points, duration, pathType, resolution);
}

void WaypointsFollower::Pause() {
    tweener.Pause();
}

void WaypointsFollower::Resume() {
    tweener.Resume();
}
INK_REGISTER(WaypointsFollower);

void IconClient::Describe(Fields& fields) {
    fields("sign", signTemplate);
}

// Hiding a sign that was never shown creates nothing. The first showing makes it as a child at
// this object's origin, so it moves along with it; later calls only switch that same sign on and
// off.
void IconClient::ShowSign(bool show) {
    if (show && !sign && signTemplate) {
        sign = &Instantiate(*signTemplate, &transform());
        sign->transform().SetLocalPosition(Vec3{0});
        sign->SetActive(false);
    }
    if (sign) sign->SetActive(show);
}
INK_REGISTER(IconClient);

}  // namespace ink

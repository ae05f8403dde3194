/*
 * Takes a placeable piece from standing, through being carried and checked, to being set down or
 * packed. StartMoving hands the piece to InteractionSystem and FurnitureManager, and the manager
 * calls back ShowForPlacing, which switches checkingStay on. From then on FixedUpdate and
 * OnTriggerStay adjust canPlace, and ShowCanPlace turns that flag into a material and a set of
 * buttons. SetOnPlace reverses the dressing, ends the drag and saves. Until then, saves use the
 * pose stored at pick-up instead of the live one.
 */
#include "game/shop/Furniture.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "game/core/GameManager.h"
#include "game/core/SceneUtilities.h"
#include "game/hotel/HotelRoom.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/SaveRecords.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "game/shop/SpecialSpace.h"
#include "game/ui/MainUIManager.h"

namespace ink {

INK_REGISTER(Furniture);

namespace {

constexpr float turnTime = 0.3f;  // seconds for a 90 degree turn
// The 0.1 rays test for contact just beyond the piece's edge, while the 300 ones ask only whether
// anything lies on that side at all.
constexpr float wallRayLength = 0.1f;
constexpr float enclosureRayLength = 300;
constexpr float ceilingRayLength = 300;
constexpr float surfaceRayLength = 0.1f;

bool Hits(Vec3 origin, Vec3 direction, float length, LayerMask mask) {
    return Physics::Raycast(Ray{origin, direction}, length, mask).has_value();
}

bool Contains(const std::vector<SpecialSpaceTypes>& spaces, SpecialSpaceTypes kind) {
    return std::find(spaces.begin(), spaces.end(), kind) != spaces.end();
}

}  // namespace

void Furniture::Describe(Fields& fields) {
    GrabbedObject::Describe(fields);
    fields("PlacingHintRenderers", PlacingHintRenderers)("RotateActions", RotateActions);
    fields("checkHeight", checkHeight)("OverrideDragDistance", OverrideDragDistance)("DragDistance", DragDistance);
    fields("AllowedPlacing", allowedPlacing)("checkOnTriggerStay", checkOnTriggerStay)("allowedSpaces", allowedSpaces);
    fields("placingAreaTip", placingAreaTip)("HasExtraActionOnInteraction", HasExtraActionOnInteraction);
    fields("IgnoreExtraYPositioning", ignoreExtraYPositioning)("AddLookDirOffset", addLookDirOffset);
    fields("useMainColliderBounds", useMainColliderBounds)("mainCollider", mainCollider);
    fields("blockMoving", blockMoving);
}

void Furniture::OnCreate() {
    GrabbedObject::OnCreate();
    needOutline = true;
    autoLoseFocusOnInteraction = true;
    longClickTime = 1.5f;
    throwStrength = 200;
    SetCanInteract(true);
}

// Stores and logs the flag but changes nothing on screen, so callers follow it with ShowCanPlace.
void Furniture::SetCanPlace(bool value) {
    canPlace = value;
    Log::Info("CanPlace = ${}", value ? "True" : "False");
}

void Furniture::OnInteractionAction(InteractionSystem&) {
    if (!blockMoving) StartMoving(false);
}

// PLACE is withheld during a turn as well as on an invalid spot, because SetOnPlace ignores the
// call while the tween runs. Null entries in RotateActions are skipped.
std::vector<ActionData*> Furniture::GetAvailableActions(InteractionSystem& sourceContext) {
    std::vector<ActionData*> actions;
    if (!grabbed) return actions;
    if (canPlace && !IsTurning()) {
        if (ActionData* place = sourceContext.GetAction(ActionType::PLACE)) actions.push_back(place);
    }
    for (ActionData* action : RotateActions) {
        if (action) actions.push_back(action);
    }
    return actions;
}

bool Furniture::IsTurning() const {
    return tw.IsActive();
}

// The `grabbed` test makes a second call harmless. The flag is set before the manager is told,
// because ShowForPlacing ends in GetAvailableActions, which returns nothing for a piece that is
// not grabbed.
void Furniture::StartMoving(bool isNew) {
    if (grabbed) return;
    ReadyForInteraction = false;
    SetCanInteract(false);
    grabbed = true;
    // The pose has to be taken before SetFurnitureMoving attaches the follower that moves the
    // piece. A new piece has no pose to keep, so hasPlacedPose stays false and FillRecord refuses
    // it until it is set down.
    if (!isNew) {
        placedPosition = transform().Position();
        placedRotation = transform().Rotation();
        hasPlacedPose = true;
    }
    if (InteractionSystem* system = InteractionSystem::Instance) system->GrabObject(*this, false, false);
    if (FurnitureManager* manager = FurnitureManager::Instance) manager->SetFurnitureMoving(*this, isNew);
    SetNavObstaclesEnabled(false);
    if (Contains(allowedSpaces, SpecialSpaceTypes::Reception)) EnableSpecialSpaceVisible();
    OnStartMoving();
}

void Furniture::ShowForPlacing() {
    for (const Ref<Renderer>& hint : PlacingHintRenderers) {
        if (hint) hint->object().SetActive(true);
    }
    // The savers are gathered on the first carry and reused later. Hint renderers are left out so
    // that ChangeMaterial does not recolour them.
    if (rends.empty()) {
        for (Renderer* renderer : GetComponentsInChildren<Renderer>(Inactive::Include)) {
            const bool isHint = std::any_of(PlacingHintRenderers.begin(), PlacingHintRenderers.end(),
                                            [renderer](const Ref<Renderer>& hint) { return hint.get() == renderer; });
            if (isHint) continue;
            auto& saver = renderer->object().AddComponent<MaterialSaver>();
            saver.Init(*renderer);
            rends.emplace_back(&saver);
        }
    }
    // As triggers, the colliders report overlaps to OnTriggerStay instead of pushing things away.
    // The body is kinematic and free of gravity so that the follower alone decides the position;
    // it stays after placing, and the next carry finds it.
    SetCollidersTrigger(true);
    if (!GetComponent<RigidBody>()) {
        auto& body = object().AddComponent<RigidBody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
    }
    SetPlacingState(true);
    ShowCanPlace();
}

void Furniture::ShowCanPlace() {
    if (Environment* environment = Environment::Instance) {
        ChangeMaterial(canPlace ? environment->GetPlacingFurnitureMaterial()
                                : environment->GetPlacingFailFurnitureMaterial());
    }
    if (MainUIManager* screens = GameManager::Screens(); screens && InteractionSystem::Instance) {
        const std::vector<ActionData*> actions = GetAvailableActions(*InteractionSystem::Instance);
        screens->ShowAvailableActions(&actions);
    }
}

// checkingStay gates both FixedUpdate and OnTriggerStay, so switching it off stops all validity
// changes from physics.
void Furniture::SetPlacingState(bool on) {
    checkingStay = on;
    if (placingAreaTip) placingAreaTip->SetActive(on);
}

void Furniture::ChangeMaterial(const Material* material) {
    for (const Ref<MaterialSaver>& saver : rends) {
        if (saver) saver->SetNewMaterial(material);
    }
}

// Both results are stored even when the first fails, since InsideShop and InsideSpecialSpace
// expose them separately. Materials and buttons are refreshed only when the verdict changes, not
// on every physics step.
void Furniture::FixedUpdate() {
    if (!checkingStay) return;
    insideShop = CheckInsideShopByMask();
    insideSpecialSpace = CheckSpecialSpace();
    const bool valid = insideShop && insideSpecialSpace;
    if (valid != canPlace) {
        SetCanPlace(valid);
        ShowCanPlace();
    }
}

// Touching the floor or a special space is expected while placing, so those layers do not count as
// obstructions. The name test is a case-sensitive substring match: "HotelRoom2" is ignored,
// "bedroom" is not. This handler can only lower canPlace; raising it is left to FixedUpdate.
void Furniture::OnTriggerStay(Collider& other) {
    if (!checkingStay || !checkOnTriggerStay) return;
    const int layer = other.object().Layer();
    if (layer == FloorLayer || layer == SpecialSpaceLayer) return;
    if (other.object().Name().find("Room") != std::string::npos) return;
    if (other.object().IsBeingDestroyed()) return;
    lastStayTime = static_cast<float>(Time::Now());
    if (canPlace) {
        SetCanPlace(false);
        ShowCanPlace();
    }
}

// Both sources must give a centre relative to the piece, because CheckInsideShopByMask adds the
// position itself. With the piece at x = 4 and a collider centred at x = 5, the result is 1.
Bounds Furniture::PlacementBounds() {
    if (!useMainColliderBounds) return boundsInfo;
    Bounds bounds = GetColliderBounds();
    bounds.center -= transform().Position();
    return bounds;
}

// Rays follow the world axes, not the piece's own. A wall piece needs one wall in contact: at x =
// 3 with a centre of 0 and a half-width of 0.5, the left ray starts at 2.5 and reaches 2.4. A
// flat-surface piece needs a surface within 0.1 of its underside, and a ceiling piece a ceiling
// above it. With any other mask the piece must have walls to the left, right and back; the forward
// side is not tested.
bool Furniture::CheckInsideShopByMask() {
    const Vec3 p = transform().Position();
    const Bounds bounds = PlacementBounds();
    const Vec3 c = bounds.center;
    const Vec3 e = bounds.extents;
    const Vec3 left = p + Vec3{c.x - e.x, 0, c.z + e.z};
    const Vec3 right = p + Vec3{c.x + e.x, 0, c.z - e.z};
    const Vec3 back = p + Vec3{0, 0, c.z - e.z};
    if (allowedPlacing == WallMask) {
        return Hits(left, -worldRight, wallRayLength, WallMask) || Hits(right, worldRight, wallRayLength, WallMask) ||
               Hits(back, -worldForward, wallRayLength, WallMask);
    }
    if (allowedPlacing == FlatSurfaceMask) {
        return Hits(p + Vec3{0, c.y - e.y, 0}, -worldUp, surfaceRayLength, FlatSurfaceMask);
    }
    if (allowedPlacing == CeilingMask) return Hits(p, worldUp, ceilingRayLength, CeilingMask);
    return Hits(left, -worldRight, enclosureRayLength, WallMask) &&
           Hits(right, worldRight, enclosureRayLength, WallMask) &&
           Hits(back, -worldForward, enclosureRayLength, WallMask);
}

// FixedUpdate relies on CheckInsideShopByMask, not on this test. All five rays, the downward one
// included, share the mask from GetWallLayerMask, so overriding that changes every direction at
// once.
bool Furniture::CheckInsideShop() {
    const Vec3 origin = transform().Position() + worldUp * checkHeight;
    const LayerMask mask = GetWallLayerMask();
    for (const Vec3 direction : {worldForward, -worldRight, worldRight, -worldForward, -worldUp}) {
        if (!Hits(origin, direction, 100, mask)) return false;
    }
    return true;
}

// An empty list, or one holding None, allows the piece anywhere. Otherwise a single matching kind
// is enough.
bool Furniture::CheckSpecialSpace() {
    if (allowedSpaces.empty() || Contains(allowedSpaces, SpecialSpaceTypes::None)) return true;
    Bounds bounds = GetColliderBounds();
    // Zero bounds mean that no collider was found; the stored bounds, moved to the piece's
    // position, take their place so that the overlap box has a size.
    if (bounds.center == Vec3{0} && bounds.extents == Vec3{0}) {
        bounds = {transform().Position() + boundsInfo.center, boundsInfo.extents};
    }
    const std::vector<Collider*> found =
        Physics::OverlapBox(bounds.center, bounds.extents, transform().Rotation(), SpecialSpaceMask);
    for (const SpecialSpaceTypes wanted : allowedSpaces) {
        for (Collider* collider : found) {
            SpecialSpace* space = collider->GetComponent<SpecialSpace>();
            if (!space || space->GetSpaceType() != wanted) continue;
            // The first space of the kind decides. A hotel room's takes the piece only in an open room that counts it
            // among its furniture.
            if (auto* roomSpace = dynamic_cast<RoomSpecialSpace*>(space)) {
                HotelRoom* room = roomSpace->GetHotelRoom();
                // Leaves the inner loop only, so the remaining allowed kinds still get their turn.
                if (!room || !room->IsUnlocked() || !room->ContainsFurniture(this)) break;
            }
            return true;
        }
    }
    return false;
}

// triedGetCollider limits the child search to one attempt even when it finds nothing, so a
// collider added below the piece afterwards is not picked up.
Bounds Furniture::GetColliderBounds() {
    if (mainCollider) return mainCollider->WorldBounds();
    if (!triedGetCollider) {
        triedGetCollider = true;
        c = GetComponentInChildren<Collider>();
    }
    if (c) return c->WorldBounds();
    return Bounds{};
}

void Furniture::EnableSpecialSpaceVisible() {
    for (const SpecialSpaceTypes kind : allowedSpaces) {
        if (SpecialSpace* space = SpecialSpace::FindSpecialSpace(kind)) {
            space->SetRenderTipActive(true);
            specialSpace = space;
        }
    }
}

void Furniture::DisableSpecialSpaceVisible() {
    if (specialSpace) specialSpace->SetRenderTipActive(false);
}

void Furniture::PerformAction(ActionType type) {
    switch (type) {
        case ActionType::ROTATE_RIGHT:
        case ActionType::ROTATE_LEFT: {
            // Turns build on the target angle, not on the current yaw, so quick presses add up:
            // from 90, two right turns give 180 and then 270 even if the first is cut short. -1
            // means that no target exists yet, and the present yaw is used.
            if (newAngle == -1) newAngle = ToEuler(transform().Rotation()).y;
            newAngle += type == ActionType::ROTATE_RIGHT ? 90.0f : -90.0f;
            tw.Kill();
            // The bounds are recalculated once the turn ends, as the piece then covers a different
            // area. ShowCanPlace runs now to drop PLACE while IsTurning holds, and again on
            // completion.
            tw = TweenRotate(transform(), Vec3{0, newAngle, 0}, turnTime).OnComplete(this, [this] {
                CalculateLocalBounds();
                ShowCanPlace();
            });
            ShowCanPlace();
            break;
        }
        case ActionType::PACK:
            if (FurnitureManager* manager = FurnitureManager::Instance) manager->PackDraggedFurniture(*this);
            DisableSpecialSpaceVisible();
            break;
        default:
            break;
    }
}

// Does not test canPlace itself; GetAvailableActions is what keeps PLACE off an invalid spot. The
// pose is stored before EndDragging, and SaveData runs before OnPlace is raised, so listeners hear
// of a piece whose save step is done.
void Furniture::SetOnPlace() {
    if (IsTurning()) return;
    grabbed = false;
    SetPlacingState(false);
    SetCanInteract(true);
    for (const Ref<Renderer>& hint : PlacingHintRenderers) {
        if (hint) hint->object().SetActive(false);
    }
    for (const Ref<MaterialSaver>& saver : rends) {
        if (saver) saver->RestoreOriginal();
    }
    SetCollidersTrigger(false);
    placedPosition = transform().Position();
    placedRotation = transform().Rotation();
    hasPlacedPose = true;
    if (FurnitureManager* manager = FurnitureManager::Instance) manager->EndDragging(*this);
    SaveData(true);
    OnPlace.Raise(this);
    OnSetOnPlace();
}

// Undoes the obstacle and tip changes of StartMoving. An override that skips this leaves the
// piece's obstacles disabled.
void Furniture::OnSetOnPlace() {
    SetNavObstaclesEnabled(true);
    DisableSpecialSpaceVisible();
}

// Runs before the flight out of the box, so the obstacles are already off in the time before
// StartMoving.
void Furniture::OnSpawnedForPlacement() {
    SetNavObstaclesEnabled(false);
    if (Contains(allowedSpaces, SpecialSpaceTypes::Reception)) EnableSpecialSpaceVisible();
}

void Furniture::SetNavObstaclesEnabled(bool on) {
    for (NavObstacle* obstacle : GetComponentsInChildren<NavObstacle>(Inactive::Include)) obstacle->SetEnabled(on);
}

// Calls must alternate: a second `true` before a `false` would record the triggers set here as the
// authored state. The `grabbed` test in StartMoving prevents that during a carry.
void Furniture::SetCollidersTrigger(bool on) {
    if (on) {
        colliderTriggers.clear();
        for (Collider* collider : GetComponentsInChildren<Collider>(Inactive::Include)) {
            colliderTriggers.emplace_back(collider, collider->IsTrigger());
            collider->SetTrigger(true);
        }
        return;
    }
    for (const auto& [collider, wasTrigger] : colliderTriggers) {
        if (collider) collider->SetTrigger(wasTrigger);
    }
    colliderTriggers.clear();
}

// A piece that stood at x = 2 and is now carried at x = 5 is saved at 2; once set down it is saved
// at 5.
Vec3 Furniture::SavedPosition() const {
    return grabbed && hasPlacedPose ? placedPosition : transform().Position();
}

Vec3 Furniture::SavedEulerAngles() const {
    return ToEuler(grabbed && hasPlacedPose ? placedRotation : transform().Rotation());
}

// FurnitureIndex is the number of this piece, while FurnitureTypeId is the product id by which
// SpawnInitialFurniture finds the definition again.
bool Furniture::FillRecord(FurnitureRecord& record) const {
    if (!furnitureData || !HasPlacedPose()) return false;
    record.FurnitureIndex = furnitureId;
    record.FurnitureTypeId = furnitureData->ProductId();
    record.FurniturePosition = SavedPosition();
    record.FurnitureRotation = SavedEulerAngles();
    return true;
}

}  // namespace ink

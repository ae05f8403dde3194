#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Layers.h"
#include "engine/tween/Tween.h"
#include "game/core/ISavable.h"
#include "game/interaction/GrabbedObject.h"

namespace ink {

class ActionData;
class Collider;
class FurnitureData;
struct FurnitureRecord;
class Material;
class MaterialSaver;
class SpecialSpace;
enum class SpecialSpaceTypes;

/// Every placeable piece of the shop: cupboards, decorations, tattoo chairs and other furniture.
///
/// A piece is either placed (solid, tappable, an obstacle for walkers) or being placed: carried in front of the player
/// by a FixedReferencedPosition, drawn in the valid or the invalid placing material, and checked every physics step
/// for standing inside the shop, inside a required special space and clear of other things. While placing it turns in
/// 90 degree steps, and it ends set in place or packed back into a box.
class Furniture : public GrabbedObject, public ISavable {
public:
    static constexpr int WallLayer = 12;
    static constexpr int FloorLayer = 11;
    static constexpr int SpecialSpaceLayer = 22;
    static constexpr LayerMask WallLayerMask{1u << 12};
    static constexpr LayerMask FloorMask{1u << 11};
    static constexpr LayerMask WallMask{1u << 12};
    static constexpr LayerMask FlatSurfaceMask{1u << 20};
    static constexpr LayerMask CeilingMask{1u << 21};
    static constexpr LayerMask SpecialSpaceMask{1u << 22};

    /// Raised with the piece each time one is set in place.
    static inline Event<Furniture*> OnPlace;

    void Describe(Fields& fields) override;

    void OnInteractionAction(InteractionSystem& sourceContext) override;
    /// While carried: PLACE when the spot is valid, then the rotate buttons. Nothing otherwise.
    std::vector<ActionData*> GetAvailableActions(InteractionSystem& sourceContext) override;
    /// Turns by 90 degrees, or packs the piece.
    void PerformAction(ActionType type) override;

    virtual LayerMask GetWallLayerMask() { return WallLayerMask; }
    /// A looser inside-shop test from `checkHeight` up: rays in five directions, all of which must hit.
    virtual bool CheckInsideShop();
    /// Dresses the piece for placing: hint objects on, placing materials, trigger colliders, checks running.
    virtual void ShowForPlacing();
    /// Sets the piece down where it is and saves it.
    virtual void SetOnPlace();
    virtual void OnSetOnPlace();
    virtual void OnStartMoving() {}
    /// Called right after a new piece was made for placing.
    virtual void OnSpawnedForPlacement();
    /// Cupboards, decorations and the other kinds keep their record here.
    void SaveData(bool /*force*/) override {}
    /// Called after the piece was restored from the save.
    virtual void OnInitialSpawned() {}

    /// Picks the piece up for placing; `isNew` when it has just come out of a box.
    void StartMoving(bool isNew);
    /// The valid or invalid material, and the buttons that go with it.
    void ShowCanPlace();
    void SetPlacingState(bool on);
    void ChangeMaterial(const Material* material);
    void EnableSpecialSpaceVisible();
    void DisableSpecialSpaceVisible();
    /// World bounds of the main collider, or of the first collider below the piece, or zero bounds without one.
    Bounds GetColliderBounds();

    void BlockCanInteract() { SetCanInteract(false); }
    void UnlockCanInteract() { SetCanInteract(true); }
    void SetBlockMoving(bool on) { blockMoving = on; }
    bool BlockMoving() const { return blockMoving; }

    bool CanPlace() const { return canPlace; }
    void SetCanPlace(bool value);
    int FurnitureId() const { return furnitureId; }
    void SetFurnitureId(int value) { furnitureId = value; }
    ink::FurnitureData* FurnitureData() const { return furnitureData; }
    void SetFurnitureData(ink::FurnitureData* value) { furnitureData = value; }
    LayerMask AllowedPlacing() const { return allowedPlacing; }
    bool IgnoreExtraYPositioning() const { return ignoreExtraYPositioning; }
    bool AddLookDirOffset() const { return addLookDirOffset; }
    bool IsCheckingPlacement() const { return checkingStay; }
    bool InsideShop() const { return insideShop; }
    bool InsideSpecialSpace() const { return insideSpecialSpace; }
    /// The yaw that the rotate buttons turn to, or -1 before the first.
    float NewAngle() const { return newAngle; }
    /// Whether a rotation is still running, during which the piece cannot be set down.
    bool IsTurning() const;
    /// Where the save puts the piece: while it is carried, the pose where it last stood, so that a save taken
    /// meanwhile never records a spot that was not checked.
    Vec3 SavedPosition() const;
    Vec3 SavedEulerAngles() const;
    /// False for a new piece that has not stood anywhere yet.
    bool HasPlacedPose() const { return hasPlacedPose || !grabbed; }
    /// The piece's record as the save keeps it; false, filling nothing, before it has a definition and a pose.
    bool FillRecord(FurnitureRecord& record) const;

    /// Shown only while placing, never recoloured.
    std::vector<Ref<Renderer>> PlacingHintRenderers;
    std::vector<ActionData*> RotateActions;
    std::vector<SpecialSpaceTypes> allowedSpaces;

    /// The save record's number of the piece, or -1 before its first save.
    int furnitureId = -1;

protected:
    void OnCreate() override;
    void FixedUpdate() override;
    void OnTriggerStay(Collider& other) override;

    /// The stored bounds, or the main collider's relative to the position.
    Bounds PlacementBounds();
    bool CheckInsideShopByMask();
    bool CheckSpecialSpace();
    void SetNavObstaclesEnabled(bool on);
    void SetCollidersTrigger(bool on);

    std::vector<Ref<MaterialSaver>> rends;
    bool canPlace = true;
    float lastStayTime = 0;  // game time
    bool checkingStay = false;
    float checkHeight = 1;  // metres
    float newAngle = -1;    // degrees
    Tween tw;
    ink::FurnitureData* furnitureData = nullptr;
    bool blockMoving = false;
    bool OverrideDragDistance = false;
    float DragDistance = 2;
    LayerMask allowedPlacing;
    bool checkOnTriggerStay = true;
    Ref<SceneObject> placingAreaTip;
    bool HasExtraActionOnInteraction = false;
    bool ignoreExtraYPositioning = false;
    bool addLookDirOffset = true;
    bool useMainColliderBounds = false;
    Ref<Collider> mainCollider;
    Ref<Collider> c;
    bool triedGetCollider = false;
    bool insideShop = false;
    bool insideSpecialSpace = false;
    Ref<SpecialSpace> specialSpace;
    /// Whether the colliders were triggers before placing began, so that authored triggers stay so.
    std::vector<std::pair<Ref<Collider>, bool>> colliderTriggers;
    Vec3 placedPosition{0};
    Quat placedRotation = noRotation;
    bool hasPlacedPose = false;
};

}  // namespace ink

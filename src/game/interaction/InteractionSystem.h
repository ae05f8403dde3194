#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "game/core/Singleton.h"
#include "game/interaction/ActionType.h"

namespace ink {

class ActionData;
class Camera;
class Checkout;
class Collider;
class GrabbedObject;
class Interactable;
class Shelf;
struct PointerState;

/// The player's hands and aim. Every frame it casts a ray from the eye towards the aim marker and keeps the one
/// interactable it finds focused, outlined and named in the hint line; a tap on the screen runs the focused object's
/// reaction. It holds what the player carries, brings it into the hands and lets it go again, and performs the buttons
/// of the action bar. Locked, it neither aims nor taps, while a screen covers the game.
///
/// Only layer 0 blocks the aim: a wall needs a collider on layer 0 beside the one on its own layer.
class InteractionSystem final : public Singleton<InteractionSystem> {
public:
    void Describe(Fields& fields) override;

    /// Tappable objects, for the aim and the tap.
    static constexpr int InteractionLayer = 6;
    static constexpr int SmallInteractableLayer = 10;
    static constexpr int InteractionLayerMask = 1 << InteractionLayer;
    static constexpr int SmallInteractableLayerMask = 1 << SmallInteractableLayer;
    /// Pixels that a held pointer may move before a long press is called off: 20 until the system starts, then a
    /// hundredth of the screen's width.
    static inline float PressScope = 20;

    /// The primary pointer of this frame, the mouse or the first finger; null when none is down or just released.
    static const PointerState* PrimaryPointer();

    /// Null for a kind that no action definition describes.
    ActionData* GetAction(ActionType act);
    /// A button of the action bar.
    void PerformAction(ActionType actionType);
    /// Makes `obj` the carried object. `defaultGrabHandling` also brings it into the hands, over `grabTime` unless
    /// `instantMove`.
    void GrabObject(GrabbedObject& obj, bool defaultGrabHandling, bool instantMove);
    /// Drops the carried object where it is, without a push.
    void LeaveGrabbed(GrabbedObject& obj);
    /// Forgets the carried object, which has been dealt with otherwise.
    void ResetGrabbed();
    /// A long press ended on a piece of furniture: with empty hands it starts being moved, or a tattoo chair has its
    /// own say (a dirty one is cleaned).
    void HandleLongClicked(Interactable& inter);
    /// Moves each object to the layer "Tool" until the carry ends, when it gets its own layer back.
    void AddGrabbedObjectChangedLayer(const std::vector<SceneObject*>& objects);
    void AddGrabbedObjectChangedLayer(SceneObject& object);
    /// Shows the spray for a focus that wants cleaning and the wrench for one that wants repairing.
    void UpdateToolActive();
    void LockInput(bool flag);
    bool IsInputLocked() const { return inputLocked; }
    /// Shows or hides the aim marker; hidden, nothing is aimed at.
    void ShowAim(bool fl);
    /// Drops the focus.
    void ClearToInteract();
    /// Makes sure that a hint shown by other code stays for at least 5 s.
    void ResetForNewMessage();
    /// Taps the focused object without a pointer.
    void TryPerformInteractWithCurrentFocused();
    bool CanHideMessage() const;
    Shelf* GetCurrentShelf() const { return CurrentShelf; }
    GrabbedObject* GetGrabbedObject() const { return CurrentGrabbedObject; }
    /// Forgets the carried object without a word to anyone.
    void ClearGrabbed();

    Interactable* CurrentToInteract() const { return toInteract; }
    Checkout* CurrentCheckout() const { return currentCheckout; }
    /// The counter the player works at; null when none.
    /// Hides the aim marker and the hint line while the player sits there.
    void SetCurrentCheckout(Checkout* checkout);
    /// The player sits at this counter and may scan what lies on it.
    bool CanScanProduct(const Checkout* checkout) const;
    bool changeGrabbedObjectLayer() const { return changeLayer; }
    void SetChangeGrabbedObjectLayer(bool value) { changeLayer = value; }
    /// The renderer objects that the current carry moved to "Tool", each with the layer it had.
    const std::vector<std::pair<Ref<SceneObject>, int>>& grabbedObjectChangedLayer() const { return changedLayers; }

    /// Raised first for every button of the action bar.
    Event<ActionType> OnActionDone;
    Event<GrabbedObject*> OnObjectGrabbed;
    /// The carried object was thrown, placed or put down.
    Event<GrabbedObject*> OnGrabbedThrowed;

    Ref<GrabbedObject> CurrentGrabbedObject;
    /// The shelf aimed at while carrying.
    Ref<Shelf> CurrentShelf;
    /// Where furniture being placed is held, if anywhere.
    Ref<Transform> placingHint;
    /// The eye, where the aim starts.
    Ref<Transform> RayStart;
    /// The aim points from the eye through this; its object is the aim marker.
    Ref<Transform> RayPoint;

private:
    void OnInstanceCreated() override;
    void OnStart() override;
    void Update() override;

    void UpdateAim();
    /// Takes the focus off, raising its FocusChanged(false).
    void DropFocus();
    void SetCurrentShelf(Ref<Shelf> shelf);
    /// The carried object's text in the hint line.
    void ShowInfo(GrabbedObject& carried);
    void Tap();
    /// Steps 3 to 6 of a tap: the focused object's reaction.
    void InteractWithFocus();
    /// The interactable on the collider's object or its nearest ancestor.
    static Interactable* InteractableOf(Collider* collider);
    /// The shelf that an aimed item lies on, if it is one.
    static Shelf* ShelfOfItem(Interactable* aimed);
    /// The carry is over: every renderer object gets its own layer back.
    void RestoreGrabbedLayers();
    Vec3 AimDirection() const;
    /// A carried object leaves the hands for the world.
    void ReleaseToWorld(GrabbedObject& obj);

    float InteractionDistance = 30;  // metres
    Ref<Interactable> toInteract;
    Ref<Collider> toInteractCollider;
    /// For the tap's ray through the pointer.
    Ref<Camera> PlayerCamera;
    /// The hand's point, under which carried objects hang.
    Ref<Transform> GrabPosition;
    float grabTime = 0.3f;  // seconds
    std::vector<ActionData*> objectActions;
    std::map<ActionType, ActionData*> actionsMap;
    Ref<Checkout> currentCheckout;
    bool changeLayer = true;
    std::vector<std::pair<Ref<SceneObject>, int>> changedLayers;
    int lastGrabbedObjectLayer = -1;  // -1: the carry changed no layer
    bool inputLocked = false;
    bool aimShowing = true;
    bool foundInteracted = false;
    double messageTime = 0;  // game time
};

}  // namespace ink

#pragma once

#include "game/interaction/Interactable.h"

namespace ink {

class Collider;
class RigidBody;
class Shelf;
class ShopProduct;

/// Something the player can carry in the hands: a tap takes it, the throw button lets it fly.
///
/// While held it cannot be tapped, its collider is off and its body kinematic, and it hangs from the interaction
/// system's grab point. Thrown, it is a loose body again, pushed by `throwStrength`.
class GrabbedObject : public Interactable {
public:
    void Describe(Fields& fields) override;

    void OnInteractionAction(InteractionSystem& sourceContext) override;
    /// The throw button while held, nothing while it lies loose.
    std::vector<ActionData*> GetAvailableActions(InteractionSystem& sourceContext) override;
    bool CanBeInteracted(InteractionSystem& sourceContext) override;

    /// Puts what this object holds onto the shelf; the product placed, or null.
    virtual ShopProduct* PlaceItem(Shelf& shelf);
    /// Every action button that the interaction system leaves to the carried object.
    virtual void PerformAction(ActionType /*type*/) {}
    /// Why this object may not go onto the shelf, or nothing when it may.
    virtual std::optional<std::string> GetCanPlaceInfo(Shelf& shelf);
    /// Lets go into physics and pushes along `dir`, scaled by `throwStrength`.
    virtual void ThrowAway(Vec3 dir);

    bool IsGrabbed() const { return grabbed; }
    /// Takes the object into the player's hands.
    void Grab(bool instantMove);
    /// Measures `boundsInfo`.
    void CalculateLocalBounds();
    /// Where the object sits under the hand's grab point, so that `GrabedPosition` ends up in the hand.
    Vec3 GetGrabShift() const;
    /// The renderers' box about the object's position, unturned.
    const Bounds& BoundsInfo() const { return boundsInfo; }

    /// The point of the object that the hand holds.
    Ref<Transform> GrabedPosition;
    float throwStrength = 200;

protected:
    /// Called at the end of Grab.
    virtual void OnGrabbed() {}
    void OnCreate() override;

    bool grabbed = false;
    Ref<RigidBody> rigid;
    Bounds boundsInfo;
    /// When set, the only renderer that boundsInfo measures.
    Ref<Renderer> mainRenderer;

private:
    Collider* ObjectCollider();

    Ref<Collider> _objectCollider;
};

}  // namespace ink

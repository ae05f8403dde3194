#pragma once

#include "game/interaction/Interactable.h"

namespace ink {

class Checkout;
class Collider;
class ProductData;
class Transform;

/// One product item in the world. It lies in a box, on a shelf, in a customer's bag or on a checkout's counter,
/// jumps from spot to spot, keeps the price a customer took it at, and is scanned at the counter with a tap.
class ShopProduct : public Interactable {
public:
    enum class Location { InCardbox = 0, OnShelf = 1, InClientBag = 2, OnCheckout = 3 };

    void Describe(Fields& fields) override;

    ProductData* GetProductData() const { return productData; }
    void SetProductData(ProductData* value);

    /// Parents the item to the spot and takes its pose there, at once or in one jump of `jumpHeight` over `jumpTime`.
    /// Items in a box or on a shelf are tapped on release and remember their spot; on a counter or in a bag they are
    /// not tappable and hold no spot.
    void PlaceOnSpot(Transform& spot, Location where, float jumpHeight, bool immediate, bool enableCollider);
    void SetSpot(Transform* spot) { MySpot = spot; }
    Transform* GetSpot() const { return MySpot; }
    Location GetLocation() const { return location; }
    void SetLocation(Location value) { location = value; }

    /// The item's collider, on the item or else in its children.
    ink::Collider* Collider();
    /// The second collider that stands for the item while it is available, if any.
    ink::Collider* RackCollider() const { return rackCollider; }

    /// Fixes the sale price to the product's store price now, so that later changes do not reach this customer.
    void SetCurrentPrice();
    float GetCurrentPrice() const { return currentPrice; }
    /// Moves and turns the item to the target's pose in `time` seconds, into a customer's bag; hidden at the end
    /// when asked.
    void MoveTo(Transform& target, float time, bool hideOnEnd);
    void SetCanBeScanned(bool flag);
    void SetBlockInteraction(bool flag) { SetCanInteract(flag); }
    void SetReadyForCheckout(Checkout& checkout, bool canBeScanned);
    /// The counter this item lies on; set half a second after it landed there.
    Checkout* GetCheckout() const;
    void SetCheckout(Checkout* checkout);

    /// The cashier scans the item without a tap. False, and nothing scanned, before the item has settled on a
    /// counter.
    bool TryForceScanProduct();

    void OnInteractionAction(InteractionSystem& sourceContext) override;
    ActionData* GetDefaultAction(InteractionSystem& sourceContext) override;
    bool CanBeInteracted(InteractionSystem& sourceContext) override;

    /// Seconds of a placing jump.
    float jumpTime = 0.5f;

protected:
    void FindOutlineImpl() override;
    virtual void OnSetProductData() {}
    void OnStart() override;

private:
    void HandleScanned();
    void OnMoveEnded();
    /// Whether the shelf pick-up rule lets the player take this item from its shelf now.
    bool CanPickUpFromShelf(InteractionSystem& sourceContext);

    float currentPrice = 0;  // dollars
    ProductData* productData = nullptr;
    bool shouldHide = false;
    Ref<ink::Collider> collid;
    Ref<Checkout> myCheckout;
    bool useOwnOutline = false;
    Ref<ink::Collider> rackCollider;
    Ref<Transform> MySpot;
    Location location = Location::InCardbox;
    bool reportedNoCheckout = false;  // a refused forced scan has been logged
};

}  // namespace ink

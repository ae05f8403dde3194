/*
 * Carries one item through its life: placed on spots in a box, on a shelf or on a counter, moved
 * into a customer's bag, and finally scanned and destroyed. PlaceOnSpot and MoveTo are the two
 * ways it travels; both first kill the tweens on its transform, then update location and whether
 * it can be tapped. A tap goes to the shelf pick-up first and to the scan second, and the
 * cashier's forced scan joins the same final step, which needs the checkout to have been set
 * beforehand.
 */
#include "game/shop/ShopProduct.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Outline.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/checkout/Checkout.h"
#include "game/interaction/InteractionSystem.h"
#include "game/shop/PickupProductsFromShelfAddon.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"

namespace ink {

INK_REGISTER(ShopProduct);

namespace {

constexpr float scanFlight = 0.5f;  // seconds into the bag

/// A point in the unit sphere brought to length 1; one too close to the centre gives no direction.
Vec3 RandomDirection() {
    const Vec3 point = Random::InsideUnitSphere();
    const float length = glm::length(point);
    return length < 0.00001f ? Vec3{0} : point / length;
}

}  // namespace

void ShopProduct::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields("jumpTime", jumpTime)("useOwnOutline", useOwnOutline)("rackCollider", rackCollider);
}

void ShopProduct::OnStart() {
    interactionOnMouseUp = true;
}

void ShopProduct::SetProductData(ProductData* value) {
    productData = value;
    OnSetProductData();
}

ink::Collider* ShopProduct::Collider() {
    // The search repeats until it finds something and is cached from then on. Inactive children
    // count, so a collider on a switched-off child is found too.
    if (!collid) collid = GetComponentInChildren<ink::Collider>(Inactive::Include);
    return collid.get();
}

void ShopProduct::PlaceOnSpot(Transform& spot, Location where, float jumpHeight, bool immediate, bool enableCollider) {
    location = where;
    // A jump or move still running would go on writing the pose and fight the new placement.
    KillTweens(transform());
    if (immediate) {
        transform().SetPosition(spot.Position());
        transform().SetRotation(spot.Rotation());
    } else {
        TweenJump(transform(), spot.Position(), jumpHeight, 1, jumpTime);
        TweenRotate(transform(), spot.Rotation(), jumpTime);
    }
    transform().SetParent(&spot);
    // This only ever enables: passing false leaves the colliders as they are. The rack collider
    // takes precedence, and the item's own is touched only when there is none.
    if (enableCollider) {
        if (rackCollider) {
            rackCollider->SetEnabled(true);
        } else if (ink::Collider* own = Collider()) {
            own->SetEnabled(true);
        }
    }
    const bool held = where == Location::InCardbox || where == Location::OnShelf;
    interactionOnMouseUp = held;
    SetCanInteract(held);
    MySpot = held ? &spot : nullptr;
    canInteractWithoutAim = !held;
    const ProductManager* products = ProductManager::Instance.get();
    // Only an item that jumps onto a counter gets the physical push; an immediate placement, as
    // well as any other location, skips it.
    if (products && products->AddRigidbodyOnShopProductInCheckout() && !immediate && where == Location::OnCheckout) {
        // The jump time is cut to whole milliseconds, so 0.3336 s waits 0.333 s.
        const float delay = static_cast<float>(static_cast<int>(jumpTime * 1000)) / 1000;
        Ref<ShopProduct> self = this;
        const float force = products->AddRigidbodyOnShopProductForceValue();
        const float torque = products->AddRigidbodyOnShopProductTorqueValue();
        // The values go in as parameters, not captures: the coroutine frame keeps its parameters,
        // while the temporary lambda and its captures would be gone after this statement, before
        // the wait ends.
        StartRoutine([](Ref<ShopProduct> item, float wait, float force, float torque) -> Routine {
            co_await RealSeconds(wait);
            // The item may have been destroyed during the wait.
            if (!item) co_return;
            RigidBody* body = item->GetComponent<RigidBody>();
            if (!body) body = &item->object().AddComponent<RigidBody>();
            body->AddForce(RandomDirection() * force);
            body->AddTorque(RandomDirection() * torque);
        }(self, delay, force, torque));
    }
}

void ShopProduct::SetCurrentPrice() {
    // Without product data the previous price stays.
    if (productData) currentPrice = productData->MyStorePrice();
}

void ShopProduct::MoveTo(Transform& target, float time, bool hideOnEnd) {
    shouldHide = hideOnEnd;
    KillTweens(transform());
    // The pose is read once, here, so the item flies to where the target stands now and does not
    // follow it.
    TweenMove(transform(), target.Position(), time).OnComplete(this, &ShopProduct::OnMoveEnded);
    TweenRotate(transform(), target.Rotation(), time);
    // The location changes at the start of the flight, so the item already counts as being in the
    // bag while it is still moving.
    location = Location::InClientBag;
    SetCanInteract(false);
}

void ShopProduct::OnMoveEnded() {
    if (!shouldHide) return;
    shouldHide = false;
    if (rackCollider) rackCollider->SetEnabled(false);
    object().SetActive(false);
}

void ShopProduct::SetCanBeScanned(bool flag) {
    SetCanInteract(flag);
    // Switching on does not set this flag; only switching off clears it.
    if (!flag) ReadyForInteraction = false;
    ShowOutline(flag);
}

void ShopProduct::SetReadyForCheckout(Checkout& checkout, bool canBeScanned) {
    myCheckout = &checkout;
    // False does not switch scanning off; it leaves the interaction state untouched.
    if (canBeScanned) SetCanBeScanned(true);
}

void ShopProduct::FindOutlineImpl() {
    if (!useOwnOutline) {
        Interactable::FindOutlineImpl();
        return;
    }
    outline = GetComponent<Outline>();
}

bool ShopProduct::CanPickUpFromShelf(InteractionSystem& sourceContext) {
    // Empty hands take an item back into a new box; a carried box takes it when it is open and has room for it.
    return PickupProductsFromShelfAddon::CheckCanGetProductFromThisShelf(*this, sourceContext);
}

ActionData* ShopProduct::GetDefaultAction(InteractionSystem& sourceContext) {
    // The base class decides when the item is not on a shelf, when the pick-up rule refuses, or
    // when the context offers no such action.
    if (location == Location::OnShelf && CanPickUpFromShelf(sourceContext)) {
        if (ActionData* action = sourceContext.GetAction(ActionType::PICK_UP_FROM_SHELF)) return action;
    }
    return Interactable::GetDefaultAction(sourceContext);
}

bool ShopProduct::CanBeInteracted(InteractionSystem& sourceContext) {
    return CanInteract() && CanPickUpFromShelf(sourceContext);
}

void ShopProduct::OnInteractionAction(InteractionSystem& sourceContext) {
    // A refused pick-up falls through to the scan below, which in turn does nothing unless a
    // checkout is set and the context may scan there.
    if (location == Location::OnShelf && PickupProductsFromShelfAddon::TryPickupProductFromShelf(*this)) {
        if (rackCollider) rackCollider->SetEnabled(false);
        return;
    }
    if (myCheckout && sourceContext.CanScanProduct(myCheckout.get())) HandleScanned();
}

bool ShopProduct::TryForceScanProduct() {
    if (!myCheckout) {
        // A cashier asks every tick while the item settles on the counter: once per item says it.
        if (!reportedNoCheckout) Log::Info("Cannot scan product: myCheckout is not set");
        reportedNoCheckout = true;
        return false;
    }
    HandleScanned();
    return true;
}

void ShopProduct::HandleScanned() {
    SetCanInteract(false);
    ShowOutline(false);
    Checkout* checkout = myCheckout.get();
    if (Transform* bag = checkout ? checkout->BagTransform() : nullptr) {
        KillTweens(transform());
        TweenMove(transform(), bag->Position(), scanFlight).OnComplete(this, [this] { Destroy(object()); });
        TweenRotate(transform(), bag->Rotation(), scanFlight);
    } else {
        Destroy(object());
    }
    // The checkout is told at once, not after the flight, so the sale does not wait the half
    // second that the item takes to reach the bag.
    if (checkout) checkout->OnProductScanned(*this);
}

Checkout* ShopProduct::GetCheckout() const {
    return myCheckout;
}

void ShopProduct::SetCheckout(Checkout* checkout) {
    myCheckout = checkout;
}

}  // namespace ink

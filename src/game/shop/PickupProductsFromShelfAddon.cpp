/*
 * Takes a tapped item off its shelf and puts its product into a box: the open one being carried,
 * or a new one spawned into the hands. CheckCanGetProductFromThisShelf decides whether the carried
 * object may receive the item, and TryPickupProductFromShelf then makes the move. The item object
 * does not travel: the box is told the product, and the item is destroyed at the end. The player's
 * hands and the box spawner are reached through the InteractionSystem and Environment instances.
 */
#include "game/shop/PickupProductsFromShelfAddon.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/checkout/Checkout.h"  // the item header needs the counter whole
#include "game/interaction/InteractionSystem.h"
#include "game/shop/Cardbox.h"
#include "game/shop/Environment.h"
#include "game/shop/ProductData.h"
#include "game/shop/Shelf.h"
#include "game/shop/ShopProduct.h"

namespace ink {

bool PickupProductsFromShelfAddon::CheckCanGetProductFromThisShelf(ShopProduct& item, InteractionSystem& context) {
    GrabbedObject* carried = context.GetGrabbedObject();
    if (!carried) return true;
    auto* box = dynamic_cast<Cardbox*>(carried);
    ProductData* product = item.GetProductData();
    if (!box || !product || !box->IsOpened() || box->GetProductType() != ProductType::StoreProduct) return false;
    // The limit is the product's own box size: with an amount of 12, a box holding 11 still takes
    // one and a box holding 12 refuses.
    if (box->GetProductsNumber() >= product->AmountInBox()) return false;
    // A box spawned from the template in which the item's product comes.
    if (!box->Product() || box->Product()->CardboxPrefab() != product->CardboxPrefab()) return false;
    // An emptied box may change to another product that shares its template; a box with contents
    // stays with the one it has.
    return !box->HasProducts() || box->Product() == product;
}

// Neither the room in the box nor its product is checked here, so CheckCanGetProductFromThisShelf
// has to have agreed beforehand.
bool PickupProductsFromShelfAddon::TryPickupProductFromShelf(ShopProduct& item) {
    Shelf* shelf = FindProductShelf(item);
    if (!shelf) return false;
    ProductData* product = item.GetProductData();
    if (!product) return false;
    // The item must still be alive and parented to its spot, because the shelf compares its
    // address and finds the spot's decoration through its parent.
    shelf->RemoveProduct(item);
    InteractionSystem* system = InteractionSystem::Instance;
    auto* box = system ? dynamic_cast<Cardbox*>(system->GetGrabbedObject()) : nullptr;
    if (box) {
        box->AddProductInstant(*product);
    } else {
        SpawnEmptyOpenedCardboxInPlayerHandsBasedOnShopProduct(item, 1);
    }
    // Listeners receive a pointer to the item, so the event has to come before the destruction.
    PickedUpProduct.Raise(&item);
    Destroy(item.object());
    return true;
}

void PickupProductsFromShelfAddon::SpawnEmptyOpenedCardboxInPlayerHandsBasedOnShopProduct(ShopProduct& item,
                                                                                          int count) {
    if (ProductData* product = item.GetProductData())
        SpawnEmptyOpenedCardboxInPlayerHandsBasedOnShopProduct(*product, count);
}

void PickupProductsFromShelfAddon::SpawnEmptyOpenedCardboxInPlayerHandsBasedOnShopProduct(ProductData& product,
                                                                                          int count) {
    Environment* environment = Environment::Instance;
    if (!environment || !product.CardboxPrefab()) {
        Log::Error("No box for product {}", product.ProductId());
        return;
    }
    CardboxGeneral* box = environment->SpawnCardbox(*product.CardboxPrefab(), product, count);
    if (!box) return;
    box->Open();
    box->Grab(false);
}

Shelf* PickupProductsFromShelfAddon::FindProductShelf(ShopProduct& item) {
    // An item on a shelf sits on one of the shelf's spots, below it.
    Shelf* shelf = item.GetComponentInParent<Shelf>();
    // Having a shelf among the parents is not enough; the shelf must also list the item, otherwise
    // RemoveProduct would have nothing to take out.
    if (!shelf) return nullptr;
    const auto& items = shelf->Products();
    // A cupboard in the hands holds no item that could be tapped, so the shelf that lists it stands placed.
    const bool listed = std::ranges::any_of(items, [&](const Ref<ShopProduct>& entry) { return entry.get() == &item; });
    return listed ? shelf : nullptr;
}

// With spots A, B and C and items on A and C the result is B. Empty references among items and
// spots are passed over, and a full box gives null.
Transform* PickupProductsFromShelfAddon::FindFirstFreeSpot(Cardbox& box) {
    const auto& items = box.Products();
    if (std::ranges::any_of(items, [](const Ref<ShopProduct>& item) { return item && !item->GetSpot(); })) {
        return nullptr;
    }
    for (const Ref<Transform>& spot : box.Spots()) {
        if (!spot) continue;
        const bool taken = std::ranges::any_of(
            items, [&](const Ref<ShopProduct>& item) { return item && item->GetSpot() == spot.get(); });
        if (!taken) return spot;
    }
    return nullptr;
}

}  // namespace ink

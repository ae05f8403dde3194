#pragma once

#include "engine/base/Event.h"

namespace ink {

class Cardbox;
class InteractionSystem;
class ProductData;
class Shelf;
class ShopProduct;
class Transform;

/// Taking an item back from a shelf: into the open box the player carries, or, with empty hands, into a new open box
/// that comes into the hands.
class PickupProductsFromShelfAddon {
public:
    /// Raised after an item was taken back, just before it goes.
    static inline Event<ShopProduct*> PickedUpProduct;

    /// Empty hands may always take; a carried box only while it is open, has room, is a box for that product's box
    /// template and holds nothing else.
    static bool CheckCanGetProductFromThisShelf(ShopProduct& item, InteractionSystem& context);
    /// False when no placed cupboard holds the item.
    static bool TryPickupProductFromShelf(ShopProduct& item);
    static void SpawnEmptyOpenedCardboxInPlayerHandsBasedOnShopProduct(ShopProduct& item, int count);
    static void SpawnEmptyOpenedCardboxInPlayerHandsBasedOnShopProduct(ProductData& product, int count);
    /// The shelf that holds the item, or null.
    static Shelf* FindProductShelf(ShopProduct& item);
    /// The first spot, in spot order, that no item of the box holds; an item with no spot holds them all.
    static Transform* FindFirstFreeSpot(Cardbox& box);
};

}  // namespace ink

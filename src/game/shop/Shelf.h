#pragma once

#include <vector>

#include "game/interaction/Interactable.h"

namespace ink {

class Cupboard;
class RotateShelfSelectAnim;
class PriceLabel;
class ProductData;
class ShelfPlacing;
class ShopProduct;
class Template;

/// One level of a cupboard. It holds items of one product only, each on a spot of the layout that suits the
/// product, and shows one price label for them while it is not empty. The player fills it from an open box and takes
/// items back into a box; customers take the last item put on it.
///
/// The layout is chosen when the first item arrives on an empty shelf and stays chosen after the shelf empties.
class Shelf final : public Interactable {
public:
    void Describe(Fields& fields) override;

    // Filling and emptying

    /// The first free spot of the layout for `product`, or null when the shelf is full.
    Transform* GetNextSpot(ProductData& product);
    /// The item's product suits the cupboard's storage, and the shelf is empty or holds that same product.
    bool CanPlaceProduct(ShopProduct& item);
    bool CanAddProduct(ShopProduct& /*item*/) { return true; }
    /// Puts the item, already placed on `spot`, on the shelf. `notify` raises OnPlaceProduct; `save` rewrites the
    /// cupboard's record.
    void AddProduct(ShopProduct& item, Transform* spot, bool notify, bool save);
    /// The player takes the item back into a box.
    void RemoveProduct(ShopProduct& item);
    /// A customer takes the item put on last; null when the shelf is empty.
    ShopProduct* RemoveLastProduct();
    /// Restores `count` items of `product` from the save, at most one per spot.
    void SpawnInitialProducts(ProductData& product, int count);
    /// The height of the jump with which items land on this shelf.
    float GetJumpHeight() const;

    // What the shelf holds

    bool HasProducts() const { return !products.empty(); }
    /// Items there, and customers would pay the price asked.
    bool HasProductsToBuy() const;
    const std::vector<Ref<ShopProduct>>& Products() const { return products; }
    ProductData* CurrentProductData() const { return currentProductType; }
    ProductData* CurrentProductType() const { return currentProductType; }
    /// Spots of the chosen layout; 0 before the first item chose one.
    int ProductSpotsCount() const { return static_cast<int>(productSpots.size()); }
    /// Spots of the first layout.
    int DefaultSpotsCount() const;
    PriceLabel* GetPriceLabel() const { return priceLabel; }
    Cupboard* GetCupboard();

    // Interaction

    void OnInteractionAction(InteractionSystem& sourceContext) override;
    ActionData* GetDefaultAction(InteractionSystem& sourceContext) override;
    bool SupportsLongClick() override;
    std::vector<ActionData*> GetAvailableActions(InteractionSystem& sourceContext) override;
    bool CanBeInteracted(InteractionSystem& sourceContext) override;
    void HandleLongClick() override;
    bool ShouldDisplayLongClickInteractionHint() override;

    /// An item was put here by the player, with notification.
    static inline Event<Shelf*> OnPlaceProduct;

    std::vector<Ref<ShelfPlacing>> ShelfPlacings;
    Ref<Transform> productPricePosition;
    bool useOwnOutline = false;
    /// Put on every spot that receives an item, when set.
    const Template* spotDecoration = nullptr;
    /// Played while the shelf is outlined, when set.
    Ref<RotateShelfSelectAnim> shelfSelectAnim;

    /// Tutorial steps at or below this one show no hint for the long press.
    static constexpr int longClickHintAfterStep = 11;

protected:
    void OnCreate() override;
    void OnOutlineOn() override;
    void OnOutlineOff() override;
    void FindOutlineImpl() override;

private:
    void DetermineSpots(ProductData& product);
    void ShowPrice(ShopProduct& item, ProductData& product);
    /// The shelf has emptied: its label goes, and it holds no product any more.
    void RemovePriceLabel();
    bool CheckCanPlaceProducts(InteractionSystem& sourceContext) const;
    bool CheckCanGetProductFromThisShelf(InteractionSystem& sourceContext) const;

    std::vector<Ref<Transform>> productSpots;
    std::vector<Ref<ShopProduct>> products;
    ProductData* currentProductType = nullptr;
    Ref<PriceLabel> priceLabel;
    Ref<Cupboard> cupboard;
};

}  // namespace ink

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/shop/CardboxGeneral.h"

namespace ink {

class ProductData;
class ShopProduct;

/// A box of one product. Its items sit on the box's spots, hidden while it is shut, and go one by one onto the shelf
/// the player aims at. Items taken back from a shelf come into it again.
class Cardbox : public CardboxGeneral {
public:
    void Describe(Fields& fields) override;

    /// Spawns `count` items of the product, one a spot; what does not fit is not made.
    void Init(GeneralProduct* product, int count) override;
    GeneralProduct* GetProductData() override;
    int GetProductsNumber() override { return static_cast<int>(products.size()); }
    bool HasProducts() override { return !products.empty(); }
    void Open() override;
    void Close() override;

    /// Why to throw it away, to open it, or where its product goes.
    std::optional<std::string> GetInfo(InteractionSystem& sourceContext) override;
    /// PLACE first while it is open, holds items and a shelf is aimed at.
    std::vector<ActionData*> GetAvailableActions(InteractionSystem& sourceContext) override;
    /// Lets the first item jump onto the shelf's next spot; the item, or null when nothing could go.
    ShopProduct* PlaceItem(Shelf& shelf) override;
    /// Nothing when the next item may go onto the shelf, else the hint that says why not.
    std::optional<std::string> GetCanPlaceInfo(Shelf& shelf) override;

    int GetSpotsNumber() const { return static_cast<int>(spots.size()); }
    /// Holds items and lies loose.
    bool CanMoveToWarehouse() override;
    /// Puts a new item of the product on the first free spot, as when one is taken back from a shelf.
    void AddProductInstant(ProductData& product);

    ProductData* Product() const { return prod; }
    const std::vector<Ref<ShopProduct>>& Products() const { return products; }

protected:
    /// The item's pose in the box, and the box's hold on it.
    void PutOnSpot(ShopProduct& item, Transform& spot, const Transform& turnLike);
    /// Takes the item that left for a shelf out of the carried box's layers, so that it is drawn and tapped as one.
    void GiveBackLayers(ShopProduct& item);

    std::vector<Ref<ShopProduct>> products;
    ProductData* prod = nullptr;
    bool productUseSpotRotation = false;
    bool changeProductsActiveOnOpenClose = true;
    RoutineHandle openCloseRoutine;

    static constexpr float hideDelay = 0.5f;  // seconds after closing until the items are hidden
};

}  // namespace ink

#pragma once

#include <vector>

#include "game/shop/Furniture.h"
#include "game/shop/StorageType.h"

namespace ink {

class ProductData;
class Shelf;
class ShelvesList;
class ShopProduct;
class WorldLabel;

/// A piece of furniture that holds products: groups of shelves, each group with a standing point for customers.
/// Every change of its contents rewrites its record of the save, which the timed save then writes out.
///
/// The save names a shelf by its place in `Shelves()`: the first group's shelves in order, then the second's, and so
/// on.
class Cupboard : public Furniture {
public:
    void Describe(Fields& fields) override;

    /// Every shelf of every group, in save order.
    const std::vector<Ref<Shelf>>& Shelves();
    const std::vector<Ref<ShelvesList>>& Groups() const { return ShelvesParts; }

    /// Restores `count` items of the product onto the shelf at `shelfIndex`. An unknown product or shelf places
    /// nothing.
    virtual void AddProducts(int productId, int count, int shelfIndex);
    /// After any change of the items on the shelves.
    virtual void OnProductsChanged() {}
    /// Rewrites the record; `forceSave` writes the save at once, else the timed save does.
    virtual void NotifyChanged(bool forceSave);

    bool HasProducts() const;
    /// Each group's products in turn; a product may appear once per group.
    std::vector<ProductData*> GetAvailableProducts() const;
    std::vector<ShopProduct*> GetAllProducts();
    StorageType GetStoredType() const;
    float GetCupboardWeight() const { return 1; }
    bool IsNotGrabbed() const { return !IsGrabbed(); }

    /// The furniture's own actions, and packing when the shelves are empty.
    std::vector<ActionData*> GetAvailableActions(InteractionSystem& sourceContext) override;
    void SaveData(bool force) override;

protected:
    void OnCreate() override;

    std::vector<Ref<ShelvesList>> ShelvesParts;

private:
    void InitShelves();
    void SpawnOnShelv(ProductData& product, int shelfIndex, int count);

    std::vector<Ref<Shelf>> allShelves;
    bool initShelvesParts = false;
};

/// A cupboard that shows how full it is, and optionally a warning while it is empty.
class CountingCupboard final : public Cupboard {
public:
    void Describe(Fields& fields) override;

    void OnProductsChanged() override;
    void OnSetOnPlace() override;
    void OnStartMoving() override;
    void OnInitialSpawned() override;
    /// "filled/spots", or, before any shelf chose its layout, "0/spots of the first layouts" in red.
    void UpdateCounterText();

    Ref<WorldLabel> counterText;
    Ref<SceneObject> noProductsWarning;
    bool useCounterText = true;
    bool useNoProductsWarning = false;
};

}  // namespace ink

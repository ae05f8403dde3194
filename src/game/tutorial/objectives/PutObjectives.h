#pragma once

#include <vector>

#include "game/shop/StorageType.h"
#include "game/tutorial/objectives/ObjectiveKind.h"

namespace ink {

class Cupboard;
class Furniture;
class Shelf;
class ShopProduct;

// Steps about setting furniture in place and putting goods on it.

/// A step that waits until a piece of furniture of one definition is set in place.
class PutConcreteFurnitureObjective final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;

    /// The definition's id.
    int requiredId = 0;

private:
    void OnPlace(Furniture* furniture);
};

/// A step that waits until a decoration is set in place.
class PutDecorationObjective final : public ListeningObjective {
public:
    void SetActive() override;

private:
    void OnPlace(Furniture* furniture);
};

/// A step that waits until a piece of furniture of any of the listed definitions is set in place.
class PutFurnitureObjective final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;

    /// The definitions' ids.
    std::vector<int> acceptableProductIds;

private:
    void OnPlace(Furniture* furniture);
};

/// A step that waits until a new piece that holds one of the listed kinds of storage is set in place, taken out of
/// its box. With `completeIfOwnAny` a store that has such a cupboard already passes it.
class NewFurnitureObjective final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;

    std::vector<StorageType> AlloweFurnitures;
    bool completeIfOwnAny = false;

private:
    void OnNewFurniturePlaced(Furniture* furniture, bool isNew);
    bool OwnsAllowedCupboard() const;
};

/// A step that waits until a product is put out of a box onto a cupboard that holds one of the listed kinds of
/// storage.
class PutProductOnStorageFurnitureObjective final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;

    std::vector<StorageType> allowedTypes;

private:
    void OnPlaceProductOnCupboard(Cupboard* cupboard, ShopProduct* product);
};

/// A step that waits until the player has put a number of products on shelves, with an arrow over one cupboard.
/// Products on any shelf count, not only on that cupboard's.
class PlaceProductsOnCupboardShelfObjective final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;
    void HandleDone() override;

    /// The furniture id (save record number) of the cupboard that gets the arrow.
    int requiredCupboardId = 0;
    int requiredCount = 4;
    StepArrow arrow;
    /// Put on shelves in this activation.
    int doneCount = 0;

private:
    void OnPlaceProduct(Shelf* shelf);
};

}  // namespace ink

#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace ink {

class Cupboard;
class ProductData;
class Shelf;
class ShopProduct;

/// A group of a cupboard's shelves that a customer reaches from one standing point.
class ShelvesList final : public Component {
public:
    void Describe(Fields& fields) override;

    bool HasProducts() const;
    bool HasProductsToBuy() const;
    /// The distinct products that customers would buy here, in shelf order.
    std::vector<ProductData*> GetAvailableProducts() const;
    /// The product of the first shelf that holds one, or null.
    ProductData* GetFirstProductData() const;
    /// Takes the last item of a shelf chosen at random among those with something to buy; null when there is none.
    ShopProduct* GetRandomProductToBuy();

    std::vector<Ref<ink::Shelf>> Shelves;
    /// Where a customer stands to take from this group.
    Ref<Transform> ClientPosition;
    /// Set by the cupboard.
    Ref<ink::Cupboard> Cupboard;
};

}  // namespace ink

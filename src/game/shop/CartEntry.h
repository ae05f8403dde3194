#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "game/save/ProductType.h"
#include "game/save/SaveRecords.h"

namespace ink {

class GeneralProduct;

/// One order line: a number of full boxes of a product or a piece of furniture, and the time until they arrive.
/// The save keeps the kind, the id, the time and the boxes; the definition is linked again after loading.
class CartEntry {
public:
    CartEntry() = default;
    /// A line of `boxes` boxes of the definition, with no time set yet.
    CartEntry(GeneralProduct& definition, int boxes);
    /// A line as the save holds it, not yet linked to its definition.
    explicit CartEntry(const OrderRecord& record);

    int Amount() const { return amount; }
    ink::ProductType ProductType() const { return productType; }
    int ProductId() const { return productId; }
    GeneralProduct* Product() const { return product; }
    float RemainingOrderTime() const { return remainingOrderTime; }

    /// The box price times the boxes; 0 for a line without its definition.
    float GetPrice() const;
    /// Links the definition from the kind and the id; false when the catalogue has no such item.
    bool SetProduct();

    void Increase(int boxes) { amount += boxes; }
    /// Takes `seconds` off the time, not below 0; true when the line is due.
    bool DecreaseTime(float seconds);
    void SetOrderTime(float seconds) { remainingOrderTime = seconds; }

    OrderRecord Record() const { return {productType, productId, remainingOrderTime, amount}; }

private:
    GeneralProduct* product = nullptr;
    ink::ProductType productType = ink::ProductType::StoreProduct;
    int productId = 0;
    float remainingOrderTime = 0;  // seconds
    int amount = 0;                // boxes
};

/// The computer's shopping cart: one line per definition, paid all at once.
class StoreCart {
public:
    /// The lines of every paid cart, as they become orders.
    static inline Event<const std::vector<CartEntry>&> NewOrder;

    /// Adds the boxes to the definition's line, or makes a new line for it.
    void AddToCart(GeneralProduct& definition, int boxes);
    CartEntry* FindEntry(const GeneralProduct& definition);
    float GetPrice() const;
    int GetProductsCount() const;
    /// The lines become pending orders and the cart is empty; the purchase is counted and written at once.
    void ConfirmNewOrders();

    std::vector<CartEntry> entries;
};

}  // namespace ink

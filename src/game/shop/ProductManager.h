#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "game/core/Singleton.h"
#include "game/shop/CartEntry.h"

namespace ink {

class GeneralProduct;
class ProductData;
class ProductLicenseData;
class ShopProduct;

/// The shop's catalogue: the products of its licences, found by id, and the licences' unlocking.
class ProductManager final : public Singleton<ProductManager> {
public:
    void Describe(Fields& fields) override;

    /// Raised after a product licence was unlocked.
    static inline Event<ProductLicenseData*> OnNewLicenseBought;

    /// Every product of every licence in catalogue order, duplicates included; each learns the licence that lists it.
    const std::vector<ProductData*>& GetAllProducts();
    /// The products ordered by their licence's store level, catalogue order among equals.
    const std::vector<ProductData*>& GetProductsSorted();
    /// Null for an unknown id; where two licences list one id, the earlier licence's product.
    ProductData* GetProductData(int id) const;
    /// A new item of the product, made from its template; null (and logged) when the template is missing or is no
    /// product item.
    ShopProduct* SpawnProduct(ProductData& product);
    /// Notes the licence as owned and tells whoever listens. The dollars are taken by the caller.
    void UnlockLicense(ProductLicenseData& license);

    // The computer's shopping cart.

    /// A new, empty cart.
    void InitCart();
    /// Null before the first InitCart.
    StoreCart* GetStoreCart() const { return cart.get(); }
    /// Adds the boxes to the product's line, or a new line (also of 0 boxes).
    void AddToCart(GeneralProduct& product, int boxes);
    /// There is a cart and the dollars pay for it.
    bool CanBuyCurrentCart() const;
    /// Pays for the cart, turns its lines into orders and starts an empty one. The caller checks CanBuyCurrentCart.
    void BuyCurrentCart();
    void ClearCurrentCart();

    const std::vector<ProductLicenseData*>& LicensedProducts() const { return licensedProducts; }

    bool AddRigidbodyOnShopProductInCheckout() const { return addRigidbodyOnShopProductInCheckout; }
    float AddRigidbodyOnShopProductForceValue() const { return addRigidbodyOnShopProductForceValue; }
    float AddRigidbodyOnShopProductTorqueValue() const { return addRigidbodyOnShopProductTorqueValue; }

private:
    void OnInstanceCreated() override;
    /// Shows the cart's totals on the computer's product grid.
    void ShowCart() const;

    std::vector<ProductLicenseData*> licensedProducts;
    std::map<int, ProductData*> productMap;
    std::unique_ptr<StoreCart> cart;
    bool addRigidbodyOnShopProductInCheckout = false;
    float addRigidbodyOnShopProductForceValue = 1;
    float addRigidbodyOnShopProductTorqueValue = 1;
    std::vector<ProductData*> productSorted;
    std::vector<ProductData*> allProducts;
    bool allProductsBuilt = false;
    bool productSortedBuilt = false;
};

}  // namespace ink

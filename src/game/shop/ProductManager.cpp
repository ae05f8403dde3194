/*
 * Builds the shop's catalogue from its licences and runs the computer's shopping cart. The id map
 * is filled when the instance is created, whereas the full list and the sorted list are built on
 * first request and then kept. The cart goes from AddToCart through CanBuyCurrentCart to
 * BuyCurrentCart, which replaces it with an empty one, and the store view is refreshed after
 * additions and clearing.
 */
#include "game/shop/ProductManager.h"

#include <algorithm>
#include <optional>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/scene/SceneObject.h"
#include "game/checkout/Checkout.h"  // the item header needs the counter whole
#include "game/core/GameManager.h"
#include "game/save/DataSaver.h"
#include "game/shop/LicenseData.h"
#include "game/shop/ProductData.h"
#include "game/shop/ShopProduct.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/shop/ShopScreen.h"
#include "game/ui/shop/StoreView.h"

namespace ink {

INK_REGISTER(ProductManager);

void ProductManager::Describe(Fields& fields) {
    fields("LicensedProducts", licensedProducts);
    fields("AddRigidbodyOnShopProductInCheckout", addRigidbodyOnShopProductInCheckout);
    fields("AddRigidbodyOnShopProductForceValue", addRigidbodyOnShopProductForceValue);
    fields("AddRigidbodyOnShopProductTorqueValue", addRigidbodyOnShopProductTorqueValue);
    // The loops over the licences dereference each entry without a test, so a null has to be
    // refused here.
    for (const ProductLicenseData* license : licensedProducts) {
        if (!license) fields.Fail("LicensedProducts must not hold null");
    }
}

void ProductManager::OnInstanceCreated() {
    for (ProductLicenseData* license : licensedProducts) {
        for (GeneralProduct* item : license->LicensedProducts()) {
            // try_emplace leaves an existing id alone, which is what lets the earlier licence win.
            // The cast is unchecked: licences in this list must hold ProductData.
            productMap.try_emplace(item->ProductId(), static_cast<ProductData*>(item));
        }
    }
}

const std::vector<ProductData*>& ProductManager::GetAllProducts() {
    // A flag marks the list as built, since an empty catalogue would look the same as one not
    // built yet.
    if (!allProductsBuilt) {
        allProductsBuilt = true;
        for (ProductLicenseData* license : licensedProducts) {
            for (GeneralProduct* item : license->LicensedProducts()) {
                auto* product = static_cast<ProductData*>(item);
                // For a product listed by two licences the later one stays as its licence, and
                // ProductData::IsUnlocked then follows that one.
                product->ProductLicense(license);
                allProducts.push_back(product);
            }
        }
    }
    return allProducts;
}

const std::vector<ProductData*>& ProductManager::GetProductsSorted() {
    if (!productSortedBuilt) {
        productSortedBuilt = true;
        // Going through GetAllProducts also sets the licence links that the comparison
        // dereferences. Sorting a copy leaves the catalogue order of allProducts intact.
        productSorted = GetAllProducts();
        std::stable_sort(productSorted.begin(), productSorted.end(), [](const ProductData* a, const ProductData* b) {
            return a->ProductLicense()->RequiredStoreLevel() < b->ProductLicense()->RequiredStoreLevel();
        });
    }
    return productSorted;
}

ProductData* ProductManager::GetProductData(int id) const {
    const auto found = productMap.find(id);
    return found != productMap.end() ? found->second : nullptr;
}

ShopProduct* ProductManager::SpawnProduct(ProductData& product) {
    const Template* prefab = product.ProductPrefab();
    if (!prefab) return nullptr;
    SceneObject& object = Instantiate(*prefab);
    ShopProduct* item = object.GetComponent<ShopProduct>();
    if (!item) {
        Log::Error("{}{} is no product item", GeneralProduct::baseProductsPath, product.ProductPrefabName());
        // The copy is already in the scene at this point and would stay there if it were merely
        // dropped.
        Destroy(object);
        return nullptr;
    }
    item->SetProductData(&product);
    return item;
}

void ProductManager::UnlockLicense(ProductLicenseData& license) {
    license.SetUnlocked();
    OnNewLicenseBought.Raise(&license);
}

void ProductManager::InitCart() {
    // The previous cart is destroyed, so a pointer obtained earlier from GetStoreCart must not be
    // used after this.
    cart = std::make_unique<StoreCart>();
}

void ProductManager::AddToCart(GeneralProduct& product, int boxes) {
    if (!cart) InitCart();
    cart->AddToCart(product, boxes);
    ShowCart();
}

bool ProductManager::CanBuyCurrentCart() const {
    // The whole balance may be spent: a cart of 50 can be bought with exactly 50 dollars.
    return cart && DataSaver::Instance && cart->GetPrice() <= DataSaver::Instance->GetDollars();
}

void ProductManager::BuyCurrentCart() {
    if (!cart) return;
    // The payment and the order go to the disk in one write: a process killed between two would lose one of them.
    std::optional<DataSaver::HeldWrites> together;
    // The hold lasts until the function returns, so it spans the payment, the new orders and the
    // clearing of the cart.
    if (DataSaver::Instance) together.emplace(*DataSaver::Instance);
    const float price = cart->GetPrice();
    if (GameManager::Instance) {
        GameManager::Instance->DecreaseDollars(price);
    } else {
        DataSaver::Instance->DecreaseDollars(price);
    }
    // The orders are made from the cart's lines, so this has to come before the cart is replaced.
    cart->ConfirmNewOrders();
    ClearCurrentCart();
}

void ProductManager::ClearCurrentCart() {
    InitCart();
    ShowCart();
}

void ProductManager::ShowCart() const {
    MainUIManager* ui = GameManager::Instance ? GameManager::Instance->mainUIManager.get() : nullptr;
    // Without a store view there is nothing to refresh, and the cart itself works on regardless.
    if (!ui || !ui->ShopScreen || !ui->ShopScreen->ProductStoreView) return;
    ui->ShopScreen->ProductStoreView->UpdateCartValue(cart.get());
}

}  // namespace ink

/*
 * Holds the lines of the shopping cart and turns them into orders. A line made from a definition
 * is linked at once, while one read from a save carries only kind and id until SetProduct finds
 * the definition. StoreCart merges boxes by definition and, on confirmation, passes its lines to
 * OrdersManager and then to the NewOrder listeners.
 */
#include "game/shop/CartEntry.h"

#include "game/save/DataSaver.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "game/shop/GeneralProduct.h"
#include "game/shop/OrdersManager.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"

namespace ink {

CartEntry::CartEntry(GeneralProduct& definition, int boxes)
    : product(&definition),
      productType(dynamic_cast<ProductData*>(&definition) ? ProductType::StoreProduct : ProductType::Furniture),
      productId(definition.ProductId()),
      amount(boxes) {}

CartEntry::CartEntry(const OrderRecord& record)
    : productType(record.productType),
      productId(record.productId),
      remainingOrderTime(record.remainingOrderTime),
      amount(record.amount) {}

float CartEntry::GetPrice() const {
    return product ? product->GetBoxPrice() * static_cast<float>(amount) : 0;
}

bool CartEntry::SetProduct() {
    product = nullptr;
    if (productType == ProductType::Furniture) {
        if (FurnitureManager* furniture = FurnitureManager::Instance)
            product = furniture->GetFurnitureDataById(productId);
    } else if (ProductManager* products = ProductManager::Instance) {
        product = products->GetProductData(productId);
    }
    return product != nullptr;
}

bool CartEntry::DecreaseTime(float seconds) {
    remainingOrderTime -= seconds;
    // With 3 seconds left, taking 5 gives -2, which is stored as 0 and reported as due. A line
    // whose time was never set is due on the first call.
    const bool due = remainingOrderTime <= 0;
    if (due) remainingOrderTime = 0;
    return due;
}

void StoreCart::AddToCart(GeneralProduct& definition, int boxes) {
    if (CartEntry* entry = FindEntry(definition)) {
        entry->Increase(boxes);
    } else {
        entries.emplace_back(definition, boxes);
    }
}

CartEntry* StoreCart::FindEntry(const GeneralProduct& definition) {
    for (CartEntry& entry : entries) {
        // Definitions are compared by address, so a line not yet linked never matches. The pointer
        // returned leads into the vector and is lost when a new line makes it grow.
        if (entry.Product() == &definition) return &entry;
    }
    return nullptr;
}

float StoreCart::GetPrice() const {
    float price = 0;
    for (const CartEntry& entry : entries) price += entry.GetPrice();
    return price;
}

int StoreCart::GetProductsCount() const {
    int boxes = 0;
    for (const CartEntry& entry : entries) boxes += entry.Amount();
    return boxes;
}

void StoreCart::ConfirmNewOrders() {
    // The lines leave the cart before anyone is told, so a listener that looks at the cart finds
    // it empty, and one that adds to it starts a new cart.
    std::vector<CartEntry> lines = std::move(entries);
    entries.clear();
    if (OrdersManager* orders = OrdersManager::Instance) orders->AddOrders(lines);
    NewOrder.Raise(lines);
    if (DataSaver* saver = DataSaver::Instance) saver->IncreaseOrders(1);
}

}  // namespace ink

/*
 * Reduces a save, or a set of order lines, to two sums that can be compared: single goods and
 * pieces of furniture. The kill run holds the stock found at one boot against the last boot's plus
 * what was bought since, so both counts must use the same units. Orders count boxes, which
 * GoodsInBox turns into goods.
 */
#include "stress/Stock.h"

#include <stdexcept>

#include "game/save/DataSaver.h"
#include "game/shop/CartEntry.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"

namespace ink::stress {

namespace {

/// The goods in one box of a product, as the boxes that an order brings hold them.
int GoodsInBox(int productId) {
    const ProductData* product =
        ProductManager::Instance ? ProductManager::Instance->GetProductData(productId) : nullptr;
    // A missing catalogue ends here too, rather than counting as zero goods.
    if (!product) throw std::runtime_error("the catalogue has no product " + std::to_string(productId));
    return product->AmountInBox();
}

}  // namespace

Stock CountSavedStock() {
    DataSaver& saver = *DataSaver::Instance;
    Stock stock;
    for (const ShelfRecord& shelf : saver.LoadShelves()) {
        // The shelf is itself a piece of furniture, even when empty.
        ++stock.furniture;
        for (const ShelfProduct& level : shelf.Products) stock.goods += level.productCount;
    }
    stock.furniture += int(saver.DecorationsToLoad().size() + saver.OtherFurnitureToLoad().size());
    for (const CardboxRecord& box : saver.LoadCardboxes()) {
        if (box.ProductType == ProductType::StoreProduct) {
            stock.goods += box.ProductsNumber;
        } else {
            // One box is one piece here, whatever its ProductsNumber.
            ++stock.furniture;
        }
    }
    for (const WarehouseProductRecord& record : saver.GetWarehouseProducts()) stock.goods += record.ProductCount;
    for (const WarehouseProductRecord& record : saver.GetWarehouseFurniture()) stock.furniture += record.ProductCount;
    for (const OrderRecord& order : saver.LoadOrders()) {
        if (order.productType == ProductType::StoreProduct) {
            // Two boxes of 12 add 24 goods.
            stock.goods += order.amount * GoodsInBox(order.productId);
        } else {
            stock.furniture += order.amount;
        }
    }
    return stock;
}

Stock CountOrdered(const std::vector<CartEntry>& lines) {
    Stock stock;
    for (const CartEntry& line : lines) {
        if (line.ProductType() == ProductType::StoreProduct) {
            // Same rule as for saved orders; otherwise a purchase could look like doubled goods
            // after a restart.
            stock.goods += line.Amount() * GoodsInBox(line.ProductId());
        } else {
            stock.furniture += line.Amount();
        }
    }
    return stock;
}

}  // namespace ink::stress

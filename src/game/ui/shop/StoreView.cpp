/*
 * Fills a grid with one tile per product, sizes its content from the row count and passes later
 * updates on to the tiles. The tiles are not stored in a list: Entries reads them back from the
 * children of productParent, and both forms of RefreshProductStates go through it. Refresh scrolls
 * to the top, and the product grid adds a cart reset to that step.
 */
#include "game/ui/shop/StoreView.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "game/shop/CartEntry.h"
#include "game/shop/GeneralProduct.h"
#include "game/shop/ProductManager.h"
#include "game/ui/shop/CartControll.h"
#include "game/ui/shop/StoreEntries.h"

namespace ink {

INK_REGISTER(StoreView);
INK_REGISTER(ProductStoreView);
INK_REGISTER(LicenceStoreView);

void StoreView::Describe(Fields& fields) {
    fields.Required("ContentCotainer", ContentCotainer).Required("ProductParent", productParent);
    fields.Required("ProductEntryPrefab", ProductEntryPrefab);
    fields("entryHeight", entryHeight)("columnCount", columnCount)("padding", padding)("spacing", spacing);
    fields("extraHeight", extraHeight);
    // CalculateHeight divides by this number, so zero has to be refused when the fields are read.
    if (columnCount < 1) fields.Fail("columnCount must be at least 1");
}

void StoreView::Refresh() {
    ResetView();
}

// Rounds up to whole rows and puts spacing only between them. With the default sizes, 7 items in 3
// columns make (7 + 2) / 3 = 3 rows, so 80 + 3 * 424 + 2 * 25 = 1402. No items give the padding
// alone.
float StoreView::CalculateHeight(int number, int columns) const {
    const int rows = number <= 0 ? 0 : (number + columns - 1) / columns;
    const float gaps = rows > 0 ? spacing * static_cast<float>(rows - 1) : 0.0f;
    return padding + entryHeight * static_cast<float>(rows) + gaps;
}

void StoreView::PopulateWithProducts(const std::vector<GeneralProduct*>& products) {
    const float height = CalculateHeight(static_cast<int>(products.size()), columnCount);
    // The new height is added to the present one, and the tiles below join those already there, so
    // a second call would grow the grid again instead of replacing it.
    if (ContentCotainer) ContentCotainer->SetHeight(extraHeight + height + ContentCotainer->Size().y);
    for (GeneralProduct* product : products) {
        if (!product) continue;
        SceneObject& tile = Instantiate(*ProductEntryPrefab, productParent.get());
        if (BaseProductEntry* entry = tile.GetComponent<BaseProductEntry>()) entry->Init(*product);
    }
}

std::vector<BaseProductEntry*> StoreView::Entries() const {
    std::vector<BaseProductEntry*> entries;
    if (!productParent) return entries;
    for (Transform* child : productParent->Children()) {
        // Children without an entry component are passed over, so other objects may sit among the
        // tiles.
        if (BaseProductEntry* entry = child->object().GetComponent<BaseProductEntry>()) entries.push_back(entry);
    }
    return entries;
}

void StoreView::RefreshProductStates(const std::vector<GeneralProduct*>& products) {
    for (BaseProductEntry* entry : Entries()) {
        // Matches by pointer, so the list must hold the very product objects the tiles were given;
        // an equal copy would not be found.
        if (std::find(products.begin(), products.end(), entry->CurrentProduct()) != products.end()) entry->UpdateData();
    }
}

void StoreView::RefreshProductStates() {
    for (BaseProductEntry* entry : Entries()) entry->UpdateData();
}

void StoreView::ResetView() {
    // The content sits inside a scroll view; back to its top.
    if (ScrollView* scroll = object().GetComponentInParent<ScrollView>()) scroll->ScrollToTop();
    if (!ContentCotainer) return;
    // This search starts from the content, not from this object, so it can reach a scroll view
    // that the first one did not.
    if (ScrollView* scroll = ContentCotainer->object().GetComponentInParent<ScrollView>()) scroll->ScrollToTop();
}

void ProductStoreView::Describe(Fields& fields) {
    StoreView::Describe(fields);
    fields("Cart", Cart);
}

void ProductStoreView::Refresh() {
    StoreView::Refresh();
    // Boxes chosen and not bought are dropped whenever the grid is shown again.
    ProductManager* products = ProductManager::Instance;
    if (!products) return;
    // The cart is reset before it is read, so the widget shows the state after the reset. Without
    // a product manager the widget keeps its last values.
    products->InitCart();
    UpdateCartValue(products->GetStoreCart());
}

void ProductStoreView::UpdateCartValue(const StoreCart* cart) {
    if (!Cart) return;
    Cart->UpdateContent(cart ? cart->GetProductsCount() : 0, cart ? cart->GetPrice() : 0.0f);
}

}  // namespace ink

#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace ink {

class BaseProductEntry;
class CartControll;
class GeneralProduct;
class StoreCart;
class Template;
class Transform;
class Widget;

/// A scrolled grid of catalogue tiles. It is filled once from a list of items, one tile each from its tile
/// template, and grows its content by the rows it needs.
class StoreView : public Component {
public:
    void Describe(Fields& fields) override;

    /// Scrolls back to the top.
    virtual void Refresh();
    virtual void PopulateWithProducts(const std::vector<GeneralProduct*>& products);
    /// Rewrites the tiles of these items.
    virtual void RefreshProductStates(const std::vector<GeneralProduct*>& products);
    /// Rewrites every tile.
    virtual void RefreshProductStates();
    /// The content height of so many tiles in so many columns, padding included.
    virtual float CalculateHeight(int number, int columns) const;

    void ResetView();
    /// The tiles in their present order.
    std::vector<BaseProductEntry*> Entries() const;
    Transform* ProductParent() const { return productParent.get(); }

protected:
    Ref<Widget> ContentCotainer;
    Ref<Transform> productParent;
    const Template* ProductEntryPrefab = nullptr;
    float entryHeight = 424;
    int columnCount = 3;
    float padding = 80;
    float spacing = 25;
    float extraHeight = 0;
};

/// The grid of things to order by the box. It starts a fresh cart whenever it is shown.
class ProductStoreView final : public StoreView {
public:
    void Describe(Fields& fields) override;
    void Refresh() override;
    /// Shows the cart's box count and total on the cart widget; no cart shows zero.
    void UpdateCartValue(const StoreCart* cart);

    Ref<CartControll> Cart;
};

/// The grid of licences; each tile buys its licence.
class LicenceStoreView final : public StoreView {};

}  // namespace ink

#pragma once

#include "game/ui/shop/PriceSliderScreen.h"

namespace ink {

class ProductData;

/// The selling-price editor of one product. Its slider runs from the purchase price to the highest price the market
/// bears; the confirmed price goes onto every price tag of the product.
class EditPriceScreen final : public PriceSliderScreen {
public:
    /// Opens the editor on the product's current price.
    void Init(ProductData& product);
    void ConfirmPrice() override;
    void ValueChangeCheck() override;
    ProductData* EditedProduct() const { return editedProduct; }

protected:
    void OnCreate() override;

private:
    ProductData* editedProduct = nullptr;
};

}  // namespace ink

/*
 * Fills the shared price slider with one product's figures and, on confirmation, writes the
 * paid-for price to the product and then to the environment's tags.
 */
#include "game/ui/shop/EditPriceScreen.h"

#include "engine/content/Fields.h"
#include "game/shop/Environment.h"
#include "game/shop/ProductData.h"

namespace ink {

INK_REGISTER(EditPriceScreen);

void EditPriceScreen::OnCreate() {
    PriceSliderScreen::OnCreate();
}

void EditPriceScreen::Init(ProductData& product) {
    // Set first, because a slider event during the set-up lands in `ValueChangeCheck`, which needs
    // the product.
    editedProduct = &product;
    ShowItem(product.GetName(), product.ProductSprite(), product.GetPrice(), product.MarketPrice());
    const float current = product.MyStorePrice();
    SetRange(product.GetPrice(), product.MaxValue(), current, product.PremiumPriceFactor(), product.MarketPrice());
    UpdateSlider(current);
    ValueChangeCheck();
}

void EditPriceScreen::ValueChangeCheck() {
    if (!editedProduct) return;
    // The price label is written first, since the profit is computed from its text.
    UpdatePrice(editedProduct->MarketPrice(), editedProduct->PremiumCountFactor());
    UpdateProfit(editedProduct->GetPrice());
}

void EditPriceScreen::ConfirmPrice() {
    if (!editedProduct || !PaySurcharge(UIClipType::CLICK)) return;
    // Read after the surcharge is settled; a refused payment leaves the stored price untouched.
    const float price = GetInputPrice();
    editedProduct->MyStorePrice(price);
    if (Environment::Instance) Environment::Instance->UpdatePrices(*editedProduct, price);
    Leave();
}

}  // namespace ink

#pragma once

#include "game/ui/BaseUIScreen.h"

namespace ink {

class Label;
class Picture;
class ProductData;
class ScaledObject;
class Slider;

/// The selling-price editor of one product. A slider runs from the purchase price to the highest price the market
/// bears; a price above the reference level costs premium currency, once: a price that was paid for can be set again
/// for nothing.
///
/// What is charged and stored is always the price as displayed, rounded to cents, never the slider's raw value.
class EditPriceScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    /// Opens the editor on the product's current price.
    void Init(ProductData& product);
    void OnIncreaseClick();
    void OnDecreaseClick();
    /// Stores the chosen price and charges its surcharge, or sends the player to the bank when that is short.
    void ConfirmPrice();
    /// Leaves the price as it was.
    void Cancel();
    /// The price as displayed.
    float GetInputPrice() const;
    int PremiumValue() const { return premiumValue; }
    ProductData* EditedProduct() const { return editedProduct; }

    /// The factor of the market price up to which prices are free: the product's own, or the current price's when
    /// that is already above it.
    static float ReferenceFactor(float currentPrice, float premiumPriceFactor, float marketPrice);
    /// The surcharge of a price at the reference factor.
    static int PremiumFor(float price, float referenceFactor, float marketPrice, float premiumCountFactor);

    /// One step of the plus and minus buttons, in dollars.
    static constexpr float priceStep = 0.01f;

protected:
    void OnCreate() override;

private:
    void OnStart() override;
    /// Shows the chosen price, its surcharge and its profit.
    void UpdateDisplayedPrice(float value);

    Ref<Label> Price;
    Ref<Label> CostLabel;
    Ref<Label> Cost;
    Ref<Label> MarketPrice;
    Ref<Label> Profit;
    Ref<Label> ProductName;
    Ref<Label> PremiumPrice;
    Ref<Picture> ProductImage;
    Ref<ScaledObject> scaled;
    Ref<ink::Slider> Slider;
    ProductData* editedProduct = nullptr;
    float minValue = 0.01f;
    float maxValue = 7;
    float referencePriceFactor = 1.01f;
    int premiumValue = 0;
    bool listening = false;
};

}  // namespace ink

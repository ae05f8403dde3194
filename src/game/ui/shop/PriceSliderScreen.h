#pragma once

#include <string>

#include "game/core/SoundKinds.h"
#include "game/ui/BaseUIScreen.h"

namespace ink {

class Label;
class Picture;
class ScaledObject;
class Slider;
class Texture;

/// What the selling-price editors have in common: the item with its picture, name, cost and pulsing market price, a
/// slider from the lowest to the highest price with a one-cent button on either side, and the profit and premium
/// surcharge of the chosen price. A price above the reference level costs premium currency, once: a price that was
/// paid for can be set again, or lowered, for nothing.
///
/// What is charged and stored is always the price as displayed, rounded to cents, never the slider's raw value: the
/// price label is read back as the chosen price.
class PriceSliderScreen : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    void OnIncreaseClick();
    void OnDecreaseClick();
    /// Stores the chosen price and charges its surcharge, or sends the player to the bank when that is short.
    virtual void ConfirmPrice() = 0;
    /// Leaves the price as it was.
    void Cancel();

    /// The price as displayed.
    float GetInputPrice() const;
    int PremiumValue() const { return premiumValue; }

    /// Puts the slider between the lowest and the highest price, at this one.
    void UpdateSlider(float val);
    /// Shows the slider's price and the surcharge of that price as displayed.
    void UpdatePrice(float marketPrice, float premiumCountFactor);
    /// Shows what the displayed price earns over what the item costs.
    void UpdateProfit(float productPrice);
    /// The slider moved.
    virtual void ValueChangeCheck() = 0;

    /// The factor of the market price up to which prices are free: the item's own, or the current price's when
    /// that is already above it.
    static float ReferenceFactor(float currentPrice, float premiumPriceFactor, float marketPrice);
    /// The surcharge of a price at the reference factor.
    static int PremiumFor(float price, float referenceFactor, float marketPrice, float premiumCountFactor);

    /// One step of the plus and minus buttons, in dollars.
    static constexpr float priceStep = 0.01f;

protected:
    void OnStart() override;

    /// Shows the item as the editor opens: its name, picture and cost, and its market price, which starts to pulse.
    void ShowItem(const std::string& nameKey, const Texture* picture, float cost, float marketPrice);
    /// Sets the slider's range and the free level for an item whose price is `current` now.
    void SetRange(float lowest, float highest, float current, float premiumPriceFactor, float marketPrice);
    /// Takes the surcharge and plays `clip`; or, when the player has too little premium currency, plays WRONG,
    /// closes the editor and opens the bank. Tells whether the price may be stored.
    bool PaySurcharge(UIClipType clip);
    /// Closes the editor: back to the game.
    virtual void Leave();

    float minValue = 0.01f;
    float maxValue = 7;
    float referencePriceFactor = 1.01f;
    int premiumValue = 0;

private:
    /// Subscribes to the slider once, when the screen starts or is first filled.
    void Listen();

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
    bool listening = false;
};

}  // namespace ink

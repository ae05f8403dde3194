#pragma once

#include <string>
#include <vector>

#include "game/shop/GeneralProduct.h"

namespace ink {

class BrushColorData;
class TattoosLicenseData;

/// One colour region of a design: the mask picture that marks where it lies, and the brush colour it must be
/// painted in.
struct TattooCorrectLayerData {
    TattooCorrectLayerData() = default;
    explicit TattooCorrectLayerData(std::string path) : SpriteAsset(std::move(path)) {}

    void Describe(Fields& fields);

    std::string SpriteAsset;
    const BrushColorData* Color = nullptr;
};

/// A tattoo design that the parlour offers: a catalogue item with the pictures from which the painting canvas is
/// built, and the price the player asks for it. Its licence decides whether customers may wish for it.
///
/// The pictures are resource paths, normally parts of one drawing (see docs/tattoo.md): the outline shown over the
/// skin, the error mask where paint counts against the player, the finished picture, and one mask per colour region.
class TattooData final : public GeneralProduct {
public:
    void Describe(Fields& fields) override;

    std::string GetName() const override { return localizationNameKey; }
    /// The licence's state when a licence lists the design, else true.
    bool IsUnlocked() const override;

    /// The player's price; the market price while none is stored (a stored 0 counts as none).
    float MyStorePrice() const;
    /// Stores the price in the save and writes it at once.
    void MyStorePrice(float value);

    /// The highest price the price editor offers.
    float MaxValue() const { return marketPrice * (1 + marketMargin); }
    /// The premium currency that asking `price` costs, measured from `factor` × market price.
    int GetPremiumValue(float factor, float price) const;
    int GetPremiumValue(float price) const { return GetPremiumValue(premiumPriceFactor, price); }
    int MaxPremiumValue() const { return GetPremiumValue(MaxValue()); }
    /// Looks for the free-price factor from 0.5 up to 1.5 whose top surcharge is `premium`; keeps the old one when
    /// none is.
    void RandomPremiumFactor(int premium);

    /// Loads every picture the canvas needs, warns of each that is missing and tells whether all loaded.
    bool ValidateSprites() const;

    /// The catalogue picture: the item's icon file when it names one, else the design's icon.
    const Texture* CataloguePicture() const;

    const Texture* Icon() const { return icon; }
    void Icon(const Texture* value) { icon = value; }
    const std::string& OutlineAsset() const { return outlineAsset; }
    void OutlineAsset(std::string value) { outlineAsset = std::move(value); }
    const std::string& ErrorMaskAsset() const { return errorMaskAsset; }
    void ErrorMaskAsset(std::string value) { errorMaskAsset = std::move(value); }
    const std::string& FinalAsset() const { return finalAsset; }
    void FinalAsset(std::string value) { finalAsset = std::move(value); }
    const std::vector<TattooCorrectLayerData>& CorrectLayers() const { return correctLayers; }
    void CorrectLayers(std::vector<TattooCorrectLayerData> value) { correctLayers = std::move(value); }
    TattoosLicenseData* ProductLicense() const { return productLicense; }
    void ProductLicense(TattoosLicenseData* value) { productLicense = value; }

    float MarketPrice() const { return marketPrice; }
    float MarketMargin() const { return marketMargin; }
    float PremiumPriceFactor() const { return premiumPriceFactor; }
    float PremiumCountFactor() const { return premiumCountFactor; }

private:
    std::string localizationNameKey;
    const Texture* icon = nullptr;
    std::string outlineAsset;
    std::string errorMaskAsset;
    std::string finalAsset;
    std::vector<TattooCorrectLayerData> correctLayers;
    float marketPrice = 2.99f;
    float marketMargin = 0.5f;
    float premiumCountFactor = 1;
    float premiumPriceFactor = 1.01f;
    TattoosLicenseData* productLicense = nullptr;
};

}  // namespace ink

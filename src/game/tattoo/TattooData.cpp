/*
 * Reads a tattoo design from content, refuses values that pricing or scoring cannot work with, and
 * answers for its price, premium and pictures. The player's own price is kept in DataSaver under
 * the product id, not in the design, so DataSaver's instance must exist before a price is read or
 * set.
 */
#include "game/tattoo/TattooData.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/image/Texture.h"
#include "game/save/DataSaver.h"
#include "game/tattoo/TattooBrushData.h"
#include "game/tattoo/TattoosLicenseData.h"

namespace ink {

INK_REGISTER(TattooData);

void TattooCorrectLayerData::Describe(Fields& fields) {
    fields.Required("SpriteAsset", SpriteAsset).Required("Color", Color);
}

void TattooData::Describe(Fields& fields) {
    GeneralProduct::Describe(fields);
    fields("localizationNameKey", localizationNameKey)("Icon", icon)("OutlineAsset", outlineAsset);
    fields("ErrorMaskAsset", errorMaskAsset)("FinalAsset", finalAsset)("CorrectLayers", correctLayers);
    fields("marketPrice", marketPrice)("marketMargin", marketMargin)("premiumCountFactor", premiumCountFactor);
    fields("premiumPriceFactor", premiumPriceFactor);
    // The price editor runs from the market price up, and the score is a mean over the regions.
    if (!(marketPrice > 0)) fields.Fail("marketPrice must be above 0");
    // The negated comparison also refuses NaN, which a plain test for below 0 would let through.
    if (!(marketMargin >= 0)) fields.Fail("marketMargin must not be negative");
    if (correctLayers.empty()) fields.Fail("CorrectLayers must hold at least one colour region");
}

bool TattooData::IsUnlocked() const {
    return productLicense ? productLicense->IsUnlocked() : true;
}

float TattooData::MyStorePrice() const {
    const float stored = DataSaver::Instance->GetTattooPrice(productId);
    // A stored 0 stands for no price set, so the market price applies.
    return stored != 0 ? stored : marketPrice;
}

void TattooData::MyStorePrice(float value) {
    DataSaver::Instance->SetTattooPrice(productId, value);
}

int TattooData::GetPremiumValue(float factor, float price) const {
    // The fraction is dropped before 1 is added. With a count factor of 0.5, a market price of 10
    // and factor 1, a price of 13.5 gives 3.5, then 3, then 4.
    return static_cast<int>(std::trunc(premiumCountFactor * (price - factor * marketPrice) * 2)) + 1;
}

void TattooData::RandomPremiumFactor(int premium) {
    const float kept = premiumPriceFactor;
    // Whole hundredths, counted rather than summed, so that no step drifts past the one that matches.
    for (int hundredths = 50; hundredths < 150; ++hundredths) {
        premiumPriceFactor = static_cast<float>(hundredths) / 100;
        // The factor is set first and then tested; the first match from 0.50 to 1.49 stays, and
        // without one the old factor returns.
        if (MaxPremiumValue() == premium) return;
    }
    premiumPriceFactor = kept;
}

namespace {

bool Loads(const std::string& path) {
    if (path.empty()) return false;
    try {
        // The picture itself is not needed, only whether loading throws.
        Load<const Texture>(path);
        return true;
    } catch (const ContentError&) {
        return false;
    }
}

}  // namespace

bool TattooData::ValidateSprites() const {
    bool valid = true;
    const auto check = [&](const std::string& path, const char* warning) {
        // A failure does not end the check, so one run reports every path that does not load.
        if (Loads(path)) return;
        Log::Warning("{}\"{}\"", warning, path);
        valid = false;
    };
    check(outlineAsset, "Outline asset not found for path: ");
    check(errorMaskAsset, "ErrorMask asset not found for path: ");
    check(finalAsset, "Final asset not found for path: ");
    std::string missing;
    for (const TattooCorrectLayerData& layer : correctLayers) {
        if (!Loads(layer.SpriteAsset)) missing += "\n" + layer.SpriteAsset;
    }
    if (!missing.empty()) {
        Log::Warning("CorrectLayer asset not found for paths: {}", missing);
        valid = false;
    }
    return valid;
}

const Texture* TattooData::CataloguePicture() const {
    // The product picture is asked for only when a path is set; the icon also steps in when that
    // picture is null.
    if (const Texture* picture = spritePathName.empty() ? nullptr : ProductSprite()) return picture;
    return icon;
}

}  // namespace ink

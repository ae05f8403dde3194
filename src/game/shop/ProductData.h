#pragma once

#include <array>
#include <string>

#include "engine/base/Color.h"
#include "game/shop/GeneralProduct.h"
#include "game/shop/StorageType.h"

namespace ink {

class ProductLicenseData;

/// One product line sold in the shop. The player's selling price lives in the save, never here.
class ProductData : public GeneralProduct {
public:
    /// Text keys of the storage kinds' names, indexed by StorageType.
    static constexpr std::array<const char*, 5> storageTypeNames = {"FURNITURE_SHELF", "", "FURNITURE_COFFEE_ROBOT",
                                                                    "FURNITURE_FRIDGE", "FURNITURE_PARKING_MACHINE"};

    void Describe(Fields& fields) override;

    std::string GetName() const override { return productNameLocalizationKey; }
    /// The licence's state when a licence lists the product, else true.
    bool IsUnlocked() const override;

    /// The player's selling price; the unit price while none is set (a stored 0 counts as none).
    virtual float MyStorePrice() const;
    /// Stores the price in the save and writes it at once.
    virtual void MyStorePrice(float value);

    /// Customers buy the product only while this holds.
    bool HasAvailablePrice() const { return MyStorePrice() < affordableFactor * marketPrice; }
    /// The highest selling price the price editor offers.
    float MaxValue() const { return (1 + marketMargin) * marketPrice; }
    /// The premium currency that setting `value` costs, measured from `factor` × market price.
    int GetPremiumValue(float factor, float value) const;
    int GetPremiumValue(float value) const { return GetPremiumValue(premiumPriceFactor, value); }
    int MaxPremiumValue() const { return GetPremiumValue(MaxValue()); }

    /// The localised hint of where the product goes. Throws std::logic_error for a kind that has none.
    std::string GetDestinationLabel() const;
    std::string StorageTypeName() const;

    const std::string& ProductNameLocalizationKey() const { return productNameLocalizationKey; }
    float MarketPrice() const { return marketPrice; }
    float MarketMargin() const { return marketMargin; }
    float AffordableFactor() const { return affordableFactor; }
    ink::StorageType StorageType() const { return storageType; }
    ink::ShelfPlacingType ShelfPlacingType() const { return shelfPlacingType; }
    float PremiumPriceFactor() const { return premiumPriceFactor; }
    float PremiumCountFactor() const { return premiumCountFactor; }
    float JumpHeight() const { return jumpHeight; }
    ProductLicenseData* ProductLicense() const { return productLicense; }
    void ProductLicense(ProductLicenseData* value) { productLicense = value; }
    bool NeedPriceLabel() const { return needPriceLabel; }
    void NeedPriceLabel(bool value) { needPriceLabel = value; }
    Color UiEntryBackgroundColor() const { return uiEntryBackgroundColor; }
    const std::string& ProductClassName() const { return productNameLocalizationKey; }
    /// No producer is linked to any product.
    std::string ProductProducerName() const { return {}; }

protected:
    std::string productNameLocalizationKey;
    ink::ShelfPlacingType shelfPlacingType = ink::ShelfPlacingType::Rows5xColumns4xHeight1;
    float marketPrice = 2.99f;
    float marketMargin = 0.5f;
    ink::StorageType storageType = ink::StorageType::Shelf;
    float jumpHeight = 0.1f;
    float premiumPriceFactor = 1.01f;
    float premiumCountFactor = 1;
    bool needPriceLabel = true;
    Color uiEntryBackgroundColor = colors::white;
    float maxPriceFactor = 1.5f;
    float affordableFactor = 2;
    ProductLicenseData* productLicense = nullptr;
};

}  // namespace ink

#pragma once

#include <string>

#include "game/shop/GeneralProduct.h"
#include "game/shop/StorageType.h"

namespace ink {

class ProductLicenseData;

/// A cupboard, a decoration or another piece that the player places. Furniture and decorations share one id space.
class FurnitureData : public GeneralProduct {
public:
    void Describe(Fields& fields) override;

    std::string GetName() const override { return furnitureName; }
    /// Unlocked by store level alone.
    bool IsUnlocked() const override;

    const std::string& FurnitureName() const { return furnitureName; }
    ink::StorageType StorageType() const { return storageType; }
    /// How high products jump when they land on its shelves.
    float ProductJumpHeight() const { return productJumpHeight; }
    int Order() const { return order; }
    int RequiredStoreLevel() const { return requiredStoreLevel; }
    /// Percentage points that each placed piece adds to checkout income.
    int IncomeBonus() const { return incomeBonus; }
    ProductLicenseData* ProductLicense() const { return productLicense; }
    void ProductLicense(ProductLicenseData* value) { productLicense = value; }

protected:
    std::string furnitureName = "Shelf";
    ink::StorageType storageType = ink::StorageType::Shelf;
    float productJumpHeight = 0.1f;
    int order = 0;
    int requiredStoreLevel = 0;
    int incomeBonus = 0;
    ProductLicenseData* productLicense = nullptr;
};

}  // namespace ink

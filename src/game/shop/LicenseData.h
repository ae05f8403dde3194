#pragma once

#include <string>
#include <vector>

#include "game/shop/GeneralProduct.h"

namespace ink {

/// A licence: bought once for its unit price in dollars, it unlocks the items it lists. Its id is the product id.
class LicenseData : public GeneralProduct {
public:
    void Describe(Fields& fields) override;

    std::string GetName() const override { return nameLocalizationKey; }
    bool IsUnlocked() const override { return false; }
    /// Notes in the save that the licence is owned.
    virtual void SetUnlocked() {}
    virtual std::string GetRequiredLicenseLocalizationKey() const { return requiredLicenseLocalizationKey; }
    /// Unlocks the licence and what it lists. The dollars are taken by the caller.
    virtual void Unlock() = 0;

    int LicenseId() const { return productId; }
    int LicenseStoreEntryId() const { return storeEntryId; }
    int RequiredStoreLevel() const { return requiredStoreLevel; }
    bool HasRequiredStoreLevel() const;
    const std::vector<GeneralProduct*>& LicensedProducts() const { return licensedProducts; }

protected:
    int requiredStoreLevel = 2;
    std::vector<GeneralProduct*> licensedProducts;
    std::string nameLocalizationKey = "UI_LICENSE";
    int storeEntryId = 0;
    std::string requiredLicenseLocalizationKey = "UI_REQUIRED_LICENSE";
};

/// A licence for a line of shop products; every item it lists is a ProductData.
class ProductLicenseData : public LicenseData {
public:
    void Describe(Fields& fields) override;

    /// Owned when its id is in the save's list of unlocked licences.
    bool IsUnlocked() const override;
    /// Adds the id to that list once and writes the save at once.
    void SetUnlocked() override;
    void Unlock() override;
};

}  // namespace ink

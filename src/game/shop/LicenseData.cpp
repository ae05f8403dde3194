/*
 * Checks the loaded data of licences and ties their owned state to the save. The base class
 * validates the shared fields and compares store levels, while a product licence holds no owned
 * flag and asks the save by id each time. Unlocking hands the licence to the product manager and
 * then reports its id.
 */
#include "game/shop/LicenseData.h"

#include "engine/content/Fields.h"
#include "game/reporting/AnalyticsManager.h"
#include "game/save/DataSaver.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"

namespace ink {

INK_REGISTER(ProductLicenseData);

void LicenseData::Describe(Fields& fields) {
    GeneralProduct::Describe(fields);
    fields("requiredStoreLevel", requiredStoreLevel)("licensedProducts", licensedProducts);
    fields("nameLocalizationKey", nameLocalizationKey)("storeEntryId", storeEntryId);
    fields("requiredLicenseLocalizationKey", requiredLicenseLocalizationKey);
    for (const GeneralProduct* item : licensedProducts) {
        if (!item) fields.Fail("licensedProducts must not hold null");
    }
}

bool LicenseData::HasRequiredStoreLevel() const {
    // Reaching the level is enough: a requirement of 2 is met at level 2.
    return DataSaver::Instance->GetStoreLevel() >= requiredStoreLevel;
}

void ProductLicenseData::Describe(Fields& fields) {
    LicenseData::Describe(fields);
    for (const GeneralProduct* item : licensedProducts) {
        // The cast gives null for a null entry too, so that also fails here.
        if (!dynamic_cast<const ProductData*>(item)) fields.Fail("a product licence lists only products");
    }
}

bool ProductLicenseData::IsUnlocked() const {
    return DataSaver::Instance->IsLicenseUnlocked(productId);
}

void ProductLicenseData::SetUnlocked() {
    if (!IsUnlocked()) DataSaver::Instance->SetLicenseUnlocked(productId);
}

void ProductLicenseData::Unlock() {
    if (ProductManager::Instance) ProductManager::Instance->UnlockLicense(*this);
    AnalyticsManager::ReportProductLicense(productId);
}

}  // namespace ink

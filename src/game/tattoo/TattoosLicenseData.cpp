/*
 * Ties a licence of designs to the save and to the catalogue. Ownership is not held in the object:
 * it is read and written through DataSaver under the product id. Unlock goes through
 * TattoosManager, which calls back into SetUnlocked, so SetUnlocked must never call Unlock.
 */
#include "game/tattoo/TattoosLicenseData.h"

#include "engine/content/Fields.h"
#include "game/reporting/AnalyticsManager.h"
#include "game/save/DataSaver.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattoosManager.h"

namespace ink {

INK_REGISTER(TattoosLicenseData);

void TattoosLicenseData::Describe(Fields& fields) {
    LicenseData::Describe(fields);
    for (const GeneralProduct* item : licensedProducts) {
        // TattoosManager casts these items with an unchecked static_cast and leans on this test. A
        // null item fails it too, since dynamic_cast of null gives null.
        if (!dynamic_cast<const TattooData*>(item)) fields.Fail("a tattoo licence lists only tattoo designs");
    }
}

bool TattoosLicenseData::IsUnlocked() const {
    return DataSaver::Instance->IsTattoosLicenseUnlocked(productId);
}

void TattoosLicenseData::SetUnlocked() {
    DataSaver::Instance->SetTattoosLicenseUnlocked(productId);
}

void TattoosLicenseData::Unlock() {
    if (TattoosManager::Instance) TattoosManager::Instance->UnlockLicense(*this);
    AnalyticsManager::ReportTattoosLicense(productId);
}

}  // namespace ink

/*
 * Builds the tattoo catalogue from the authored licences and keeps the designs that customers may
 * ask for. Init fills the id map, the ordered list and the available list from scratch; the
 * lookups and the random pick only read them. A purchase during play goes through UnlockLicense,
 * which extends the available list without another Init.
 */
#include "game/tattoo/TattoosManager.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/scene/Random.h"
#include "game/core/GameManager.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattoosLicenseData.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/shop/ShopScreen.h"

namespace ink {

INK_REGISTER(TattoosManager);

namespace {

// The cast is unchecked and relies on TattoosLicenseData::Describe refusing anything but tattoo
// designs.
std::vector<TattooData*> Designs(const TattoosLicenseData& license) {
    std::vector<TattooData*> designs;
    for (GeneralProduct* item : license.LicensedProducts()) designs.push_back(static_cast<TattooData*>(item));
    return designs;
}

}  // namespace

void TattoosManager::Describe(Fields& fields) {
    fields("LicensedTattoos", licensedTattoos);
    for (const TattoosLicenseData* license : licensedTattoos) {
        if (!license) fields.Fail("LicensedTattoos must not hold null");
    }
}

void TattoosManager::Init() {
    tattoosMap.clear();
    tattoosInOrder.clear();
    for (TattoosLicenseData* license : licensedTattoos) {
        for (TattooData* design : Designs(*license)) {
            // A design listed twice keeps its first licence.
            if (!tattoosMap.try_emplace(design->ProductId(), design).second) continue;
            design->ProductLicense(license);
            tattoosInOrder.push_back(design);
        }
    }
    availableTattoos.clear();
    // Availability follows each owned licence, not the one a design was linked to above. A design
    // listed by licences A and B, linked to A, is available when only B is owned.
    for (TattoosLicenseData* license : licensedTattoos) {
        if (!license->IsUnlocked()) continue;
        for (TattooData* design : Designs(*license)) availableTattoos.push_back(design);
    }
}

const std::vector<TattooData*>& TattoosManager::GetAllTattoos() {
    // Call this after Init: the first call takes the copy and the flag keeps it from being taken
    // again. A flag rather than a test for emptiness also settles an empty catalogue.
    if (!allTattoosBuilt) {
        allTattoosBuilt = true;
        allTattoos = tattoosInOrder;
    }
    return allTattoos;
}

TattooData* TattoosManager::GetRandomAvailableTattoo(TattooData* excluded) const {
    std::vector<TattooData*> candidates;
    for (TattooData* design : availableTattoos) {
        // A design of two owned licences must count once, or it would be drawn twice as often:
        // from A, B, A with B excluded, the candidates are just A.
        if (design != excluded && std::find(candidates.begin(), candidates.end(), design) == candidates.end()) {
            candidates.push_back(design);
        }
    }
    if (candidates.empty()) {
        // Only the design made last is owned: a repeat is better than no customer at all.
        const bool excludedAvailable =
            excluded && std::find(availableTattoos.begin(), availableTattoos.end(), excluded) != availableTattoos.end();
        return excludedAvailable ? excluded : nullptr;
    }
    // The index relies on Range leaving out its upper bound: three candidates ask for 0, 1 or 2.
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

TattooData* TattoosManager::GetTattooData(int id) const {
    const auto found = tattoosMap.find(id);
    return found != tattoosMap.end() ? found->second : nullptr;
}

void TattoosManager::UnlockLicense(TattoosLicenseData& license) {
    // Ownership is stored first, so that the shop tiles and the listeners below already find the
    // licence unlocked.
    license.SetUnlocked();
    const std::vector<TattooData*> designs = Designs(license);
    availableTattoos.insert(availableTattoos.end(), designs.begin(), designs.end());
    MainUIManager* ui = GameManager::Instance ? GameManager::Instance->mainUIManager.get() : nullptr;
    if (ui && ui->ShopScreen) ui->ShopScreen->RefreshStoreTattoos(designs);
    OnNewLicenseBought.Raise(&license);
}

}  // namespace ink

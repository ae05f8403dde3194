/*
 * Ends tutorial steps when the player buys a licence, section or service or places an order. Each
 * step subscribes to its purchase event on activation, and the event either completes it directly
 * or goes through a handler that first looks at what was bought. Some steps can also be set to
 * check whether the goal is already met, since a shop that owns everything would wait for an event
 * that cannot come. Events that belong to an object are passed together with that object, static
 * ones with null or nothing.
 */
#include "game/tutorial/objectives/BuyObjectives.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "game/services/StoreService.h"
#include "game/services/StoreServicesManager.h"
#include "game/shop/CartEntry.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "game/shop/LicenseData.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/shop/Store.h"
#include "game/tattoo/TattoosLicenseData.h"
#include "game/tattoo/TattoosManager.h"

namespace ink {

INK_REGISTER(BuyConcreteLicenseObjective);
INK_REGISTER(NewLicenseObjective);
INK_REGISTER(BuyTattooLicenseObjective);
INK_REGISTER(NewSectionObjective);
INK_REGISTER(BuyServiceObjective);
INK_REGISTER(OrderProductOfStorageTypeObjective);
INK_REGISTER(BuyDecorationFurniture);

namespace {

/// Every licence of the list is owned; true for an empty list.
template <class License>
bool AllUnlocked(const std::vector<License*>& licenses) {
    // A null entry counts as owned, so a gap in the catalogue does not hold a step back.
    return std::ranges::all_of(licenses, [](const License* license) { return !license || license->IsUnlocked(); });
}

bool AllProductLicensesUnlocked() {
    // Without a product manager the answer is false, so a missing catalogue is not mistaken for
    // one that is fully owned.
    return ProductManager::Instance && AllUnlocked(ProductManager::Instance->LicensedProducts());
}

}  // namespace

// Product licences

void BuyConcreteLicenseObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("allowedType", allowedType)("completeIfOwnAll", completeIfOwnAll);
}

void BuyConcreteLicenseObjective::SetActive() {
    ListeningObjective::SetActive();
    Listen(ProductManager::OnNewLicenseBought, nullptr,
           [this](ProductLicenseData* license) { OnNewLicenseBought(license); });
    // The check is made of present state and not of the event. It applies to product licences
    // alone, and stepCompleted keeps it from completing a step that is already done.
    if (completeIfOwnAll) {
        CheckAlreadyReached(*this, [this] {
            return !stepCompleted && allowedType == LicenseTypes::Products && AllProductLicensesUnlocked();
        });
    }
}

void BuyConcreteLicenseObjective::OnNewLicenseBought(ProductLicenseData* license) {
    if (allowedType != LicenseTypes::Products || !license || !ProductManager::Instance) return;
    const auto& licenses = ProductManager::Instance->LicensedProducts();
    // A licence outside the manager's list does not count. The list is searched for the same
    // object, so an equal copy would not match.
    if (std::ranges::find(licenses, license) != licenses.end()) CompleteObjective(*this);
}

void NewLicenseObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("checkIfAllLicensedUnlocked", checkIfAllLicensedUnlocked);
}

void NewLicenseObjective::SetActive() {
    ListeningObjective::SetActive();
    // Unlike BuyConcreteLicenseObjective, this takes the event as it comes, without looking at
    // which licence was bought.
    CompleteOn(ProductManager::OnNewLicenseBought);
    if (checkIfAllLicensedUnlocked) CheckAlreadyReached(*this, AllProductLicensesUnlocked);
}

// Tattoo licences

void BuyTattooLicenseObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("completeIfOwnAll", completeIfOwnAll);
}

void BuyTattooLicenseObjective::SetActive() {
    ListeningObjective::SetActive();
    // The event is a member of the manager, so with no manager at activation there is nothing to
    // subscribe to.
    if (TattoosManager* tattoos = TattoosManager::Instance) CompleteOn(tattoos->OnNewLicenseBought, tattoos);
    if (completeIfOwnAll) {
        CheckAlreadyReached(*this, [this] {
            // The manager is looked up again inside the check instead of being captured, so the
            // lambda holds no pointer to it that could go stale.
            return !stepCompleted && TattoosManager::Instance &&
                   AllUnlocked(TattoosManager::Instance->LicensedTattoos());
        });
    }
}

// Sections and services

void NewSectionObjective::SetActive() {
    ListeningObjective::SetActive();
    if (Store* store = Environment::Instance ? Environment::Instance->GetStore() : nullptr) {
        CompleteOn(store->OnNewSectionBought, store);
    }
}

void BuyServiceObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("service", service)("checkIfAlreadyOwn", checkIfAlreadyOwn);
}

void BuyServiceObjective::SetActive() {
    ListeningObjective::SetActive();
    // Buying any service completes the step, even one other than `service`; that field matters
    // just for the ownership check below.
    CompleteOn(StoreServicesManager::OnServiceBuy);
    if (checkIfAlreadyOwn) {
        CheckAlreadyReached(*this, [this] {
            if (!service || !StoreServicesManager::Instance) return false;
            // Running services are kept as records, not as StoreService objects, so they are
            // matched by ServiceID. With no `service` set the check fails and the step waits for a
            // purchase.
            return std::ranges::any_of(StoreServicesManager::Instance->ActiveStoreServices(),
                                       [this](const auto& record) { return record.ServiceID == service->ServiceID; });
        });
    }
}

// Orders

void OrderProductOfStorageTypeObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("allowedTypes", allowedTypes);
}

void OrderProductOfStorageTypeObjective::SetActive() {
    ListeningObjective::SetActive();
    Listen(StoreCart::NewOrder, nullptr, [this](const std::vector<CartEntry>& lines) { OnNewOrder(lines); });
}

void OrderProductOfStorageTypeObjective::OnNewOrder(const std::vector<CartEntry>& lines) {
    // One matching line is enough, whatever else is in the order. A line whose product is not a
    // ProductData gives null from the cast and is passed over, and an empty allowedTypes matches
    // nothing.
    const bool ordered = std::ranges::any_of(lines, [this](const CartEntry& line) {
        const auto* product = dynamic_cast<const ProductData*>(line.Product());
        return product && std::ranges::find(allowedTypes, product->StorageType()) != allowedTypes.end();
    });
    if (ordered) CompleteObjective(*this);
}

void BuyDecorationFurniture::SetActive() {
    ListeningObjective::SetActive();
    Listen(StoreCart::NewOrder, nullptr, [this](const std::vector<CartEntry>& lines) { OnNewOrder(lines); });
}

void BuyDecorationFurniture::OnNewOrder(const std::vector<CartEntry>& lines) {
    // The step's name asks for a decoration to be bought, so a line of one completes it; an order of other things
    // leaves it waiting.
    if (!FurnitureManager::Instance) return;
    const auto& decorations = FurnitureManager::Instance->GetAllDecorationData();
    const bool ordered = std::ranges::any_of(lines, [&decorations](const CartEntry& line) {
        // The null test comes first so that a line without a product cannot match a null entry
        // among the decorations.
        return line.Product() && std::ranges::find(decorations, line.Product()) != decorations.end();
    });
    if (ordered) CompleteObjective(*this);
}

}  // namespace ink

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
#include "game/tutorial/objectives/ObjectiveKind.h"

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
    return std::ranges::all_of(licenses, [](const License* license) { return !license || license->IsUnlocked(); });
}

bool AllProductLicensesUnlocked() {
    return ProductManager::Instance && AllUnlocked(ProductManager::Instance->LicensedProducts());
}

Store* TheStore() {
    return Environment::Instance ? Environment::Instance->GetStore() : nullptr;
}

}  // namespace

// Product licences

void BuyConcreteLicenseObjective::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields("allowedType", allowedType)("completeIfOwnAll", completeIfOwnAll);
}

void BuyConcreteLicenseObjective::SetActive() {
    PlayerObjective::SetActive();
    ProductManager::OnNewLicenseBought.Subscribe(this, &BuyConcreteLicenseObjective::OnNewLicenseBought);
    if (completeIfOwnAll) {
        CheckAlreadyReached(*this, [this] {
            return !stepCompleted && allowedType == LicenseTypes::Products && AllProductLicensesUnlocked();
        });
    }
}

void BuyConcreteLicenseObjective::OnNewLicenseBought(ProductLicenseData* license) {
    if (allowedType != LicenseTypes::Products || !license || !ProductManager::Instance) return;
    const auto& licenses = ProductManager::Instance->LicensedProducts();
    if (std::ranges::find(licenses, license) != licenses.end()) CompleteObjective(*this);
}

void BuyConcreteLicenseObjective::HandleDone() {
    PlayerObjective::HandleDone();
    ProductManager::OnNewLicenseBought.Unsubscribe(this);
}

void NewLicenseObjective::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields("checkIfAllLicensedUnlocked", checkIfAllLicensedUnlocked);
}

void NewLicenseObjective::SetActive() {
    PlayerObjective::SetActive();
    ProductManager::OnNewLicenseBought.Subscribe(this, &NewLicenseObjective::OnNewLicenseBought);
    if (checkIfAllLicensedUnlocked) CheckAlreadyReached(*this, AllProductLicensesUnlocked);
}

void NewLicenseObjective::OnNewLicenseBought() {
    CompleteObjective(*this);
}

void NewLicenseObjective::HandleDone() {
    PlayerObjective::HandleDone();
    ProductManager::OnNewLicenseBought.Unsubscribe(this);
}

// Tattoo licences

void BuyTattooLicenseObjective::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields("completeIfOwnAll", completeIfOwnAll);
}

void BuyTattooLicenseObjective::SetActive() {
    PlayerObjective::SetActive();
    if (TattoosManager::Instance) {
        TattoosManager::Instance->OnNewLicenseBought.Subscribe(this, &BuyTattooLicenseObjective::OnNewLicenseBought);
    }
    if (completeIfOwnAll) {
        CheckAlreadyReached(*this, [this] {
            return !stepCompleted && TattoosManager::Instance &&
                   AllUnlocked(TattoosManager::Instance->LicensedTattoos());
        });
    }
}

void BuyTattooLicenseObjective::OnNewLicenseBought() {
    CompleteObjective(*this);
}

void BuyTattooLicenseObjective::HandleDone() {
    PlayerObjective::HandleDone();
    if (TattoosManager::Instance) TattoosManager::Instance->OnNewLicenseBought.Unsubscribe(this);
}

// Sections

void NewSectionObjective::SetActive() {
    PlayerObjective::SetActive();
    if (Store* store = TheStore()) store->OnNewSectionBought.Subscribe(this, &NewSectionObjective::OnNewSectionBought);
}

void NewSectionObjective::OnNewSectionBought() {
    CompleteObjective(*this);
}

void NewSectionObjective::HandleDone() {
    PlayerObjective::HandleDone();
    if (Store* store = TheStore()) store->OnNewSectionBought.Unsubscribe(this);
}

// Services

void BuyServiceObjective::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields("service", service)("checkIfAlreadyOwn", checkIfAlreadyOwn);
}

void BuyServiceObjective::SetActive() {
    PlayerObjective::SetActive();
    StoreServicesManager::OnServiceBuy.Subscribe(this, &BuyServiceObjective::OnServiceBuy);
    if (checkIfAlreadyOwn) {
        CheckAlreadyReached(*this, [this] {
            if (!service || !StoreServicesManager::Instance) return false;
            return std::ranges::any_of(StoreServicesManager::Instance->ActiveStoreServices(),
                                       [this](const auto& record) { return record.ServiceID == service->ServiceID; });
        });
    }
}

void BuyServiceObjective::OnServiceBuy() {
    CompleteObjective(*this);
}

void BuyServiceObjective::HandleDone() {
    PlayerObjective::HandleDone();
    StoreServicesManager::OnServiceBuy.Unsubscribe(this);
}

// Orders

void OrderProductOfStorageTypeObjective::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields("allowedTypes", allowedTypes);
}

void OrderProductOfStorageTypeObjective::SetActive() {
    PlayerObjective::SetActive();
    StoreCart::NewOrder.Subscribe(this, &OrderProductOfStorageTypeObjective::OnNewOrder);
}

void OrderProductOfStorageTypeObjective::OnNewOrder(const std::vector<CartEntry>& lines) {
    const bool ordered = std::ranges::any_of(lines, [this](const CartEntry& line) {
        const auto* product = dynamic_cast<const ProductData*>(line.Product());
        return product && std::ranges::find(allowedTypes, product->StorageType()) != allowedTypes.end();
    });
    if (ordered) CompleteObjective(*this);
}

void OrderProductOfStorageTypeObjective::HandleDone() {
    PlayerObjective::HandleDone();
    StoreCart::NewOrder.Unsubscribe(this);
}

void BuyDecorationFurniture::SetActive() {
    PlayerObjective::SetActive();
    StoreCart::NewOrder.Subscribe(this, &BuyDecorationFurniture::OnNewOrder);
}

void BuyDecorationFurniture::OnNewOrder(const std::vector<CartEntry>& lines) {
    // The step's name asks for a decoration to be bought, so a line of one completes it; an order of other things
    // leaves it waiting.
    if (!FurnitureManager::Instance) return;
    const auto& decorations = FurnitureManager::Instance->GetAllDecorationData();
    const bool ordered = std::ranges::any_of(lines, [&decorations](const CartEntry& line) {
        return line.Product() && std::ranges::find(decorations, line.Product()) != decorations.end();
    });
    if (ordered) CompleteObjective(*this);
}

void BuyDecorationFurniture::HandleDone() {
    PlayerObjective::HandleDone();
    StoreCart::NewOrder.Unsubscribe(this);
}

}  // namespace ink

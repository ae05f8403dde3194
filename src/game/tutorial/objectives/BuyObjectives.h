#pragma once

#include <vector>

#include "game/shop/StorageType.h"
#include "game/tutorial/objectives/ObjectiveKind.h"

namespace ink {

class CartEntry;
class ProductLicenseData;
class StoreService;
class TattoosLicenseData;

// Steps about buying at the computer: licences, sections, services and orders.

/// A step that waits for a product licence of the shop's catalogue. With `completeIfOwnAll` a shop that owns every
/// licence passes it. There are no vehicle licences, so a step for one never completes.
class BuyConcreteLicenseObjective final : public ListeningObjective {
public:
    enum class LicenseTypes { Products, Vehicles };

    void Describe(Fields& fields) override;
    void SetActive() override;

    LicenseTypes allowedType = LicenseTypes::Products;
    bool completeIfOwnAll = false;

private:
    void OnNewLicenseBought(ProductLicenseData* license);
};

/// A step that waits for any product licence. With `checkIfAllLicensedUnlocked` a shop that owns every licence passes
/// it.
class NewLicenseObjective final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;

    bool checkIfAllLicensedUnlocked = false;
};

/// A step that waits for any tattoo licence. With `completeIfOwnAll` a parlour that owns every licence passes it.
class BuyTattooLicenseObjective final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;

    bool completeIfOwnAll = false;
};

/// A step that waits for any store section to be bought.
class NewSectionObjective final : public ListeningObjective {
public:
    void SetActive() override;
};

/// A step that waits for any store service to be bought. With `checkIfAlreadyOwn` a running `service` passes it.
class BuyServiceObjective final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;

    const StoreService* service = nullptr;
    bool checkIfAlreadyOwn = false;
};

/// A step that waits for an order with a line of products kept on one of the listed kinds of storage.
class OrderProductOfStorageTypeObjective final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    void SetActive() override;

    std::vector<StorageType> allowedTypes;

private:
    void OnNewOrder(const std::vector<CartEntry>& lines);
};

/// A step that waits for an order with a line of decorations.
class BuyDecorationFurniture final : public ListeningObjective {
public:
    void SetActive() override;

private:
    void OnNewOrder(const std::vector<CartEntry>& lines);
};

}  // namespace ink

/*
 * Describes a product's prices, storage kind and texts, and derives from them what the price
 * editor and the hints show. The fixed figures come from the content fields, while the player's
 * own price is read from and written to the save under the product's id. DataSaver therefore has
 * to exist before a selling price is asked for or set.
 */
#include "game/shop/ProductData.h"

#include <cmath>
#include <stdexcept>

#include "engine/content/Fields.h"
#include "game/core/LocalizationManager.h"
#include "game/save/DataSaver.h"
#include "game/shop/LicenseData.h"

namespace ink {

INK_REGISTER(ProductData);

void ProductData::Describe(Fields& fields) {
    GeneralProduct::Describe(fields);
    fields("productNameLocalizationKey", productNameLocalizationKey)("shelfPlacingType", shelfPlacingType);
    fields("marketPrice", marketPrice)("marketMargin", marketMargin)("storageType", storageType);
    fields("jumpHeight", jumpHeight)("premiumPriceFactor", premiumPriceFactor);
    fields("premiumCountFactor", premiumCountFactor)("NeedPriceLabel", needPriceLabel);
    fields("UiEntryBackgroundColor", uiEntryBackgroundColor)("maxPriceFactor", maxPriceFactor);
    fields("affordableFactor", affordableFactor);
    // The price editor's range runs from the unit price to the top price, and customers compare with the market.
    if (!(marketPrice > 0)) fields.Fail("marketPrice must be above 0");
    // Written as a negated comparison so that NaN fails as well. A margin of 0 is allowed and
    // makes the market price the top price.
    if (!(marketMargin >= 0)) fields.Fail("marketMargin must not be negative");
}

bool ProductData::IsUnlocked() const {
    // A product without a licence link counts as unlocked; the link is set by
    // ProductManager::GetAllProducts.
    return productLicense ? productLicense->IsUnlocked() : true;
}

float ProductData::MyStorePrice() const {
    const float stored = DataSaver::Instance->GetProductPrice(productId);
    return stored != 0 ? stored : unitPrice;
}

void ProductData::MyStorePrice(float value) {
    DataSaver::Instance->SetProductPrice(productId, value);
}

int ProductData::GetPremiumValue(float factor, float value) const {
    // Each half unit of money above factor × market price costs premiumCountFactor, the fraction
    // is dropped and 1 is added. With a market price of 10 and both factors 1, a value of 12.3
    // gives 2.3 × 2 = 4.6, cut to 4, so the cost is 5.
    return static_cast<int>(std::trunc(premiumCountFactor * ((value - factor * marketPrice) * 2))) + 1;
}

std::string ProductData::GetDestinationLabel() const {
    switch (storageType) {
        case ink::StorageType::Shelf:
            return LocalizationManager::GetLocalizedString("HINT_PLACE_ON_THE_SHELF");
        case ink::StorageType::None:
            return {};
        case ink::StorageType::CoffeeRobot:
            return LocalizationManager::GetLocalizedString("HINT_PLACE_ON_THE_COFFEE_ROBOT");
        case ink::StorageType::Fridge:
            return LocalizationManager::GetLocalizedString("HINT_PLACE_IN_THE_FRIDGE");
        case ink::StorageType::ParkingMachine:
            return LocalizationManager::GetLocalizedString("HINT_PLACE_IN_THE_PARKING_MACHINE");
    }
    // Reached by a kind that has no case above, such as one newly added to the enum.
    throw std::logic_error("no destination for storage kind " + std::to_string(static_cast<int>(storageType)));
}

std::string ProductData::StorageTypeName() const {
    const auto index = static_cast<size_t>(storageType);
    // The range is tested before the table is read; a negative kind turns into a huge index and is
    // caught here too. A kind with an empty entry gets an empty text without a lookup.
    if (index >= storageTypeNames.size() || !*storageTypeNames[index]) return {};
    return LocalizationManager::GetLocalizedString(storageTypeNames[index]);
}

}  // namespace ink

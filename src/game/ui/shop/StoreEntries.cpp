/*
 * Fills the catalogue tiles for products, furniture and licences, and sends what is ordered to the
 * cart or, for a licence, takes the money and unlocks it. Init stores the item and calls
 * UpdateData, which reads the item's lock state and passes it to the virtual ShowLocked. The
 * product, furniture and licence tiles fill their labels from there through
 * UpdateCurrentProductData and then set their locked or owned look. A locale change on an enabled
 * tile runs the same path again.
 */
#include "game/ui/shop/StoreEntries.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/text/Numbers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/save/DataSaver.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/LicenseData.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/ui/LockedLook.h"

namespace ink {

INK_REGISTER(ProductEntry);
INK_REGISTER(FurnitureEntry);
INK_REGISTER(LicenseRowProduct);
INK_REGISTER(LicenseStoreEntry);

namespace {

void PlayUI(UIClipType clip) {
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(clip);
}

std::string Localized(std::string_view key) {
    return LocalizationManager::GetLocalizedString(key);
}

// Levels count from 0 here, and the tiles add 1 when they show one. Without a saver the level is
// taken as 0.
int StoreLevel() {
    return DataSaver::Instance ? DataSaver::Instance->GetStoreLevel() : 0;
}

void SetActive(const std::vector<Ref<SceneObject>>& objects, bool flag) {
    for (const Ref<SceneObject>& object : objects) {
        if (object) object->SetActive(flag);
    }
}

// Every label of a tile may be left unset; its text is then skipped.
void SetText(Label* label, std::string_view text) {
    if (label) label->SetText(text);
}

// Locked names and pictures are greyed out.
constexpr Color lockedTint{0.75f, 0.75f, 0.75f, 1};

}  // namespace

// Base tile

void BaseProductEntry::Describe(Fields& fields) {
    fields("ProductName", ProductName)("UnitPrice", UnitPrice)("CurrentAmount", CurrentAmount);
    fields("TotalPrice", TotalPrice)("ProductImage", ProductImage);
    fields.Operation("OnPlus", this, &BaseProductEntry::OnPlus);
    fields.Operation("OnMinus", this, &BaseProductEntry::OnMinus);
    // AddToCart is virtual, so the same operation buys the licence on a licence tile.
    fields.Operation("AddToCart", this, &BaseProductEntry::AddToCart);
}

// At most two decimals are written and trailing zeros dropped: 3 gives "3" and 0.5 gives "0.5".
// The invariant culture keeps the decimal point the same in every language.
std::string BaseProductEntry::DollarText(float value) {
    return "<sprite=0> " + FormatNumber(value, "0.##", Culture::Invariant);
}

void BaseProductEntry::OnEnable() {
    Service<Localization>().LocaleChanged.Subscribe(this, &BaseProductEntry::LocaleChanged);
}

void BaseProductEntry::OnDisable() {
    Service<Localization>().LocaleChanged.Unsubscribe(this);
}

// The item is kept by address, so it must outlive the tile. UpdateData already reaches the derived
// overrides, so whatever they read has to be set before this is called.
void BaseProductEntry::Init(GeneralProduct& product) {
    currentProduct = &product;
    UpdateData();
}

void BaseProductEntry::UpdateData() {
    if (currentProduct) ShowLocked(!currentProduct->IsUnlocked());
}

// The plain tile leaves its labels alone for a locked item; the overrides below fill them in both
// cases.
void BaseProductEntry::ShowLocked(bool flag) {
    if (!flag) UpdateCurrentProductData();
}

void BaseProductEntry::UpdateCurrentProductData() {
    if (!currentProduct) return;
    SetText(UnitPrice.get(), DollarText(currentProduct->UnitPrice()));
    SetText(ProductName.get(), Localized(currentProduct->GetName()));
    // Has to be set before UpdatePrice and UpdateAmount, which both read it. Any refresh of the
    // tile passes here, so a number the player has chosen goes back to 1.
    currentAmount = 1;
    if (ProductImage) ProductImage->SetTexture(currentProduct->ProductSprite());
    UpdatePrice();
    UpdateAmount();
}

void BaseProductEntry::LocaleChanged() {
    UpdateData();
}

// The total counts boxes, not single items: a box price of 12 with an amount of 3 shows 36.
void BaseProductEntry::UpdatePrice() {
    if (!currentProduct) return;
    SetText(TotalPrice.get(), DollarText(currentProduct->GetBoxPrice() * static_cast<float>(currentAmount)));
}

void BaseProductEntry::UpdateAmount() {
    SetText(CurrentAmount.get(), std::to_string(currentAmount));
}

void BaseProductEntry::OnPlus() {
    ++currentAmount;
    UpdatePrice();
    UpdateAmount();
    PlayUI(UIClipType::CLICK);
}

// The amount stops at 0. From 1, one press gives 0 and a total of 0, and further presses only play
// the click.
void BaseProductEntry::OnMinus() {
    if (currentAmount > 0) --currentAmount;
    UpdatePrice();
    UpdateAmount();
    PlayUI(UIClipType::CLICK);
}

void BaseProductEntry::AddToCart() {
    // A locked item cannot be ordered, whatever its buttons show.
    if (!currentProduct || !currentProduct->IsUnlocked()) return;
    Log::Info("Adding to cart! {}", currentAmount);
    // The amount goes to the cart as it stands and is not reset, so a second press orders the same
    // number again.
    if (ProductManager* products = ProductManager::Instance) products->AddToCart(*currentProduct, currentAmount);
    PlayUI(UIClipType::CLICK);
}

// Product tile

void ProductEntry::Describe(Fields& fields) {
    BaseProductEntry::Describe(fields);
    fields("ProductProducer", ProductProducer)("Display", Display)("BoxAmount", BoxAmount);
    fields("Background", Background)("LockedObjects", LockedObjects)("LockedInfo", LockedInfo);
}

void ProductEntry::UpdateCurrentProductData() {
    BaseProductEntry::UpdateCurrentProductData();
    // The cast gives null for an item of another kind, and the product labels then keep their
    // text.
    const auto* product = dynamic_cast<const ProductData*>(currentProduct);
    if (!product) return;
    SetText(ProductProducer.get(), product->ProductProducerName());
    SetText(Display.get(), product->StorageTypeName());
    SetText(BoxAmount.get(), std::to_string(product->AmountInBox()));
    if (Background) Background->SetColor(product->UiEntryBackgroundColor());
}

// Fills the tile even when it is locked, so the name and price of a locked product can still be
// read.
void ProductEntry::ShowLocked(bool flag) {
    UpdateCurrentProductData();
    SetActive(LockedObjects, flag);
    const auto* product = dynamic_cast<const ProductData*>(currentProduct);
    if (flag && product && product->ProductLicense()) {
        // Licence ids count from 0: id 2 is shown as licence 3.
        const LicenseData& license = *product->ProductLicense();
        SetText(LockedInfo.get(),
                Localized(license.GetRequiredLicenseLocalizationKey()) + " " + std::to_string(license.LicenseId() + 1));
    }
    const Color tint = flag ? lockedTint : colors::white;
    // A label's colour is its text's own, so the tint darkens the authored ink rather than replacing it: white
    // would leave the name unreadable on the white tile.
    if (ProductName) {
        // Taken only once, because after SetColor the label holds the tinted colour. Reading it
        // again would darken the name with each refresh, from 0.75 to 0.5625 of its colour and so
        // on.
        if (!nameColor) nameColor = ProductName->GetColor();
        ProductName->SetColor(*nameColor * tint);
    }
    if (ProductImage) ProductImage->SetColor(tint);
}

// Furniture tile

void FurnitureEntry::Describe(Fields& fields) {
    BaseProductEntry::Describe(fields);
    fields("LockedObjects", LockedObjects)("LockedInfo", LockedInfo);
    fields("IncreaseProfitGroup", IncreaseProfitGroup)("IncreaseProfitValue", IncreaseProfitValue);
}

void FurnitureEntry::Init(GeneralProduct& product) {
    BaseProductEntry::Init(product);
    // Tied to Init and not to OnEnable, so disabling the tile does not end it as it does the
    // locale subscription.
    GameManager::StoreLevelChanged.Subscribe(this, &FurnitureEntry::OnStoreLevelChanged);
}

void FurnitureEntry::OnStoreLevelChanged() {
    // A level rise only ever unlocks.
    if (currentProduct && currentProduct->IsUnlocked()) ShowLocked(false);
}

void FurnitureEntry::ShowLocked(bool flag) {
    UpdateCurrentProductData();
    SetActive(LockedObjects, flag);
    const auto* furniture = dynamic_cast<const FurnitureData*>(currentProduct);
    if (flag && furniture) {
        SetText(LockedInfo.get(),
                Localized("UI_REQUIRED_STORE_LEVEL") + " " + std::to_string(furniture->RequiredStoreLevel() + 1));
    }
}

// Runs on each refresh and on plus and minus, though the bonus does not depend on the amount. A
// bonus of 5 shows "+5%"; with 0, or an item that is not furniture, the group is hidden.
void FurnitureEntry::UpdatePrice() {
    BaseProductEntry::UpdatePrice();
    const auto* furniture = dynamic_cast<const FurnitureData*>(currentProduct);
    const int bonus = furniture ? furniture->IncomeBonus() : 0;
    if (IncreaseProfitGroup) IncreaseProfitGroup->SetActive(bonus > 0);
    if (bonus > 0) SetText(IncreaseProfitValue.get(), "+" + std::to_string(bonus) + "%");
}

// Licence rows and tiles

void LicenseRowProduct::Describe(Fields& fields) {
    fields.Required("ProductName", ProductName);
}

void LicenseRowProduct::SetProduct(const std::string& producer, const std::string& product) {
    SetText(ProductName.get(), "<color=#0B6FFF>" + producer + "</color> " + product);
}

// Takes a finished text, colour tags included, such as the one RowName builds.
void LicenseRowProduct::SetProduct(const std::string& product) {
    SetText(ProductName.get(), product);
}

void LicenseStoreEntry::Describe(Fields& fields) {
    BaseProductEntry::Describe(fields);
    fields("ProductsParent", ProductsParent)("RowPrefab", RowPrefab)("RequiredLevel", RequiredLevel);
    fields("BuyButton", BuyButton)("OwnedObject", OwnedObject);
    fields("ownedColor", ownedColor)("notOwnedColor", notOwnedColor);
}

void LicenseStoreEntry::Init(GeneralProduct& product) {
    // Must be set before the base Init, which leads to UpdateCurrentProductData and would find no
    // licence there. It is null for another kind of item, and AddToCart then does nothing.
    licenseData = dynamic_cast<LicenseData*>(&product);
    BaseProductEntry::Init(product);
    GameManager::StoreLevelChanged.Subscribe(this, &LicenseStoreEntry::RecolourRequiredLevel);
}

// For a licence, locked means not yet bought.
void LicenseStoreEntry::ShowLocked(bool flag) {
    UpdateCurrentProductData();
    UpdateUnlocked(!flag);
}

void LicenseStoreEntry::UpdateUnlocked(bool owned) {
    if (UnitPrice) UnitPrice->object().SetActive(!owned);
    if (BuyButton) BuyButton->SetActive(!owned);
    if (RequiredLevel) RequiredLevel->object().SetActive(!owned);
    if (OwnedObject) OwnedObject->SetActive(owned);
}

// Compares levels as stored, from 0: a licence that needs level 3 is reached at 3 and not at 2. A
// change of level only recolours the text and updates the buy button, without refilling the tile.
void LicenseStoreEntry::RecolourRequiredLevel() {
    if (!licenseData) return;
    const bool reached = StoreLevel() >= licenseData->RequiredStoreLevel();
    if (RequiredLevel) RequiredLevel->SetColor(reached ? ownedColor : notOwnedColor);
    ShowBuyLocked(BuyButton.get(), !reached);
}

// An item that is not a ProductData has no producer, so only its name is seen.
std::string LicenseStoreEntry::RowName(const GeneralProduct& product) const {
    std::string producer;
    if (const auto* data = dynamic_cast<const ProductData*>(&product)) producer = data->ProductProducerName();
    return "<color=#0B6FFF>" + producer + "</color> " + Localized(product.GetName());
}

void LicenseStoreEntry::UpdateCurrentProductData() {
    BaseProductEntry::UpdateCurrentProductData();
    if (!licenseData) return;
    // Replaces the plain name that the base method has just written, adding the licence number.
    SetText(ProductName.get(), Localized(licenseData->GetName()) + " " + std::to_string(licenseData->LicenseId() + 1));
    SetText(RequiredLevel.get(),
            Localized("UI_REQUIRED_STORE_LEVEL") + " " + std::to_string(licenseData->RequiredStoreLevel() + 1));
    RecolourRequiredLevel();
    const std::vector<GeneralProduct*>& items = licenseData->LicensedProducts();
    // The rows are made on the first fill only; later refreshes rewrite their texts instead of
    // adding rows again.
    if (productsRows.empty() && RowPrefab && ProductsParent) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            SceneObject& row = Instantiate(*RowPrefab, ProductsParent.get());
            productsRows.emplace_back(row.GetComponent<LicenseRowProduct>());
        }
    }
    // Stops at the shorter list, since there are no rows when the prefab or the parent is not set.
    for (std::size_t i = 0; i < items.size() && i < productsRows.size(); ++i) {
        if (LicenseRowProduct* row = productsRows[i].get(); row && items[i]) {
            row->SetProduct(RowName(*items[i]));
        }
    }
}

// Buys at once and bypasses the cart. The click plays first, and a refused purchase plays the
// wrong sound after it.
void LicenseStoreEntry::AddToCart() {
    if (!licenseData) return;
    Log::Info("Purchasing license: {}", licenseData->LicenseId());
    PlayUI(UIClipType::CLICK);
    // An owned licence is not sold twice.
    if (licenseData->IsUnlocked()) return;
    DataSaver* saver = DataSaver::Instance;
    if (saver && GameManager::Instance && saver->HasEnoughMoney(licenseData->UnitPrice()) &&
        licenseData->HasRequiredStoreLevel()) {
        Log::Info("Decreasing money for license: {}", licenseData->LicenseId());
        // The same unit price was checked just above. Unlock changes the licence, while
        // UpdateUnlocked switches this tile to its owned look.
        GameManager::Instance->DecreaseDollars(licenseData->UnitPrice());
        licenseData->Unlock();
        UpdateUnlocked(true);
    } else {
        PlayUI(UIClipType::WRONG);
    }
}

}  // namespace ink

/*
 * Lists stored products and furniture as rows and takes goods out of storage in boxes. The screen
 * builds each list from the save records and hands every row a callback that rebuilds that list. A
 * click looks up the item's definition, asks the environment to spawn a box, removes the amount
 * from the save if that worked, and then runs the callback. Furniture rows share the filling code
 * and override the lookup, the amount taken and the record that is reduced.
 */
#include "game/ui/shop/WarehouseScreen.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/save/DataSaver.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"

namespace ink {

INK_REGISTER(WarehouseProductElementUI);
INK_REGISTER(WarehouseFurnitureElementUI);
INK_REGISTER(WarehouseScreen);

namespace {

// The labels are bound as optional fields, so a row template may leave some of them out.
void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void WarehouseProductElementUI::Describe(Fields& fields) {
    fields("_productSpriteImage", _productSpriteImage)("_productNameText", _productNameText);
    fields("_productAmountInWarehouseText", _productAmountInWarehouseText);
    fields("_productAmountToTakeText", _productAmountToTakeText)("_productProducer", _productProducer);
    fields("_storageDisplay", _storageDisplay)("_marketPrice", _marketPrice)("_takeText", _takeText);
    // The member pointer names the base method, but the call is virtual, so a furniture row's
    // button reaches its own override.
    fields.Operation("OnTakeFromWarehouseClicked", this, &WarehouseProductElementUI::OnTakeFromWarehouseClicked);
}

// Looks the item up by _itemId on each call instead of keeping a pointer, so the id must be set
// first.
GeneralProduct* WarehouseProductElementUI::Definition() const {
    return ProductManager::Instance ? ProductManager::Instance->GetProductData(_itemId) : nullptr;
}

// Furniture ids belong to a different catalogue. Base code that calls Definition, such as
// AmountPerTake, gets the furniture item through this override.
GeneralProduct* WarehouseFurnitureElementUI::Definition() const {
    return FurnitureManager::Instance ? FurnitureManager::Instance->GetFurnitureDataById(_itemId) : nullptr;
}

// With boxes of 12, a stock of 30 gives 12 and a stock of 5 gives 5. An unknown item gives 0,
// which the click handler treats as nothing to take.
int WarehouseProductElementUI::AmountPerTake() const {
    GeneralProduct* definition = Definition();
    return definition ? std::min(_itemCount, definition->AmountInBox()) : 0;
}

// Reads _itemCount directly and, through AmountPerTake, also _itemId, so both must be set before
// this runs.
void WarehouseProductElementUI::Fill(GeneralProduct& definition, const std::string& priceText) {
    _itemAmountToTake = 1;
    if (_productSpriteImage) _productSpriteImage->SetTexture(definition.ProductSprite());
    SetText(_productNameText, LocalizationManager::GetLocalizedString(definition.GetName()));
    // Written as blank so that text left in the row template does not show.
    SetText(_productProducer, "");
    SetText(_marketPrice, "<sprite=0> " + priceText);
    SetText(_productAmountInWarehouseText, std::to_string(_itemCount));
    SetText(_productAmountToTakeText, std::to_string(_itemAmountToTake));
    SetText(_takeText, fmt::format("{} x{}", LocalizationManager::GetLocalizedString("UI_TAKE_OUT"), AmountPerTake()));
}

void WarehouseProductElementUI::InitializeWarehouseProductElement(const WarehouseProductRecord& record,
                                                                  std::function<void()> afterTook) {
    productRecord = record;
    _itemId = record.ProductId;
    // The id has to be assigned before this line, because Definition searches by it. The cast is
    // needed for the market price and storage type used below; an item of another kind ends up
    // null and is handled like a missing one.
    auto* product = dynamic_cast<ProductData*>(Definition());
    if (!product) {
        Log::Error("null for itemId: {}", record.ProductId);
        // On a new row _itemCount is still 0 here and no callback is set, so a click on it does
        // nothing.
        return;
    }
    _itemCount = record.ProductCount;
    _actionAfterItemTook = std::move(afterTook);
    Fill(*product, fmt::format("{:.2f}", product->MarketPrice()));
    SetText(_storageDisplay, product->StorageTypeName());
}

void WarehouseFurnitureElementUI::InitializeWarehouseProductElement(const WarehouseProductRecord& record,
                                                                    std::function<void()> afterTook) {
    productRecord = record;
    _itemId = record.ProductId;
    // No cast is needed here, since the unit price used below comes from the general definition.
    GeneralProduct* furniture = Definition();
    if (!furniture) {
        Log::Error("null for itemId: {}", record.ProductId);
        return;
    }
    _itemCount = record.ProductCount;
    _actionAfterItemTook = std::move(afterTook);
    Fill(*furniture, fmt::format("{:.2f}", furniture->UnitPrice()));
    // Stored furniture shows no storage type, so the label is switched off instead of filled.
    if (_storageDisplay) _storageDisplay->object().SetActive(false);
}

void WarehouseProductElementUI::OnTakeFromWarehouseClicked() {
    GeneralProduct* definition = Definition();
    const int amount = AmountPerTake();
    // A row left empty, or one whose stock is gone, has nothing to give.
    if (!definition || amount <= 0 || !definition->CardboxPrefab() || !Environment::Instance) return;
    // The stock shrinks only after the box has been spawned, so a failed spawn costs the player
    // nothing.
    if (Environment::Instance->SpawnClosestSpawnerCardbox(*definition->CardboxPrefab(), *definition, amount)) {
        RemoveTaken(amount);
    }
    // Runs whether or not a box came out. The callback rebuilds the list and destroys this very
    // row, so it stays the last step and nothing after it may use the row's members.
    if (_actionAfterItemTook) _actionAfterItemTook();
}

void WarehouseFurnitureElementUI::OnTakeFromWarehouseClicked() {
    GeneralProduct* definition = Definition();
    // One piece comes out in its box, whatever the definition's box size.
    if (!definition || _itemCount <= 0 || !definition->CardboxPrefab() || !Environment::Instance) return;
    if (Environment::Instance->SpawnClosestSpawnerCardbox(*definition->CardboxPrefab(), *definition, 1)) {
        RemoveTaken(1);
    }
    if (_actionAfterItemTook) _actionAfterItemTook();
}

// Changes the save and leaves _itemCount as it was; the rebuild that follows makes a new row with
// the new count.
void WarehouseProductElementUI::RemoveTaken(int amount) {
    DataSaver::Instance->RemoveWarehouseProduct(_itemId, amount);
}

void WarehouseFurnitureElementUI::RemoveTaken(int amount) {
    DataSaver::Instance->RemoveWarehouseFurniture(_itemId, amount);
}

void WarehouseProductElementUI::ChangeAmountToTake(bool decrease) {
    // With 3 stored, stepping up from 3 stays at 3 and stepping down from 1 stays at 1. The inner
    // max keeps the upper bound from falling below 1 when the count is 0, as std::clamp requires
    // bounds in order.
    _itemAmountToTake = std::clamp(_itemAmountToTake + (decrease ? -1 : 1), 1, std::max(1, _itemCount));
}

void WarehouseScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("_warehouseProductElementPrefab", _warehouseProductElementPrefab);
    fields.Required("_warehouseFurnitureElementPrefab", _warehouseFurnitureElementPrefab);
    fields.Required("_warehouseProductContentParent", _warehouseProductContentParent);
    fields.Required("_warehouseFurnitureContentParent", _warehouseFurnitureContentParent);
    fields("_emptyWarehouseInfoObject", _emptyWarehouseInfoObject);
    fields("_furnitureEmptyWarehouseInfoObject", _furnitureEmptyWarehouseInfoObject);
}

void WarehouseScreen::Show() {
    BaseUIScreen::Show();
    ShowWarehouseProducts();
    ShowWarehouseFurniture();
    if (SoundEngine::Instance) SoundEngine::Instance->PlayUIClip(UIClipType::SHOW_SHOP);
}

void WarehouseScreen::ShowWarehouseProducts() {
    // Passes itself as the rebuild step, so taking out a product refreshes the product list and
    // leaves the furniture list alone.
    Rebuild(_warehouseProductContentParent.get(), _warehouseProductElementPrefab, _emptyWarehouseInfoObject.get(),
            DataSaver::Instance->GetWarehouseProducts(), &WarehouseScreen::ShowWarehouseProducts);
}

void WarehouseScreen::ShowWarehouseFurniture() {
    Rebuild(_warehouseFurnitureContentParent.get(), _warehouseFurnitureElementPrefab,
            _furnitureEmptyWarehouseInfoObject.get(), DataSaver::Instance->GetWarehouseFurniture(),
            &WarehouseScreen::ShowWarehouseFurniture);
}

void WarehouseScreen::Rebuild(Transform* parent, const Template* prefab, SceneObject* emptyInfo,
                              const std::vector<WarehouseProductRecord>& records, void (WarehouseScreen::*rebuild)()) {
    // Without a parent or template the old rows and the notice stay as they are.
    if (!parent || !prefab) return;
    for (Transform* child : parent->Children()) {
        // The notice of an empty list may sit among the rows.
        if (emptyInfo && &child->object() == emptyInfo) continue;
        Destroy(child->object());
    }
    for (const WarehouseProductRecord& record : records) {
        SceneObject& row = Instantiate(*prefab, parent);
        // The lookup by base type also finds a furniture element, and the virtual call below picks
        // the matching way to fill it.
        if (auto* element = row.GetComponent<WarehouseProductElementUI>()) {
            // The callback holds a plain pointer to this screen, so the screen must still exist
            // whenever a row is clicked.
            element->InitializeWarehouseProductElement(record, [this, rebuild] { (this->*rebuild)(); });
        }
    }
    // Depends on the records, not on filled rows: a record with an unknown item still gets a row
    // and keeps the notice hidden.
    if (emptyInfo) emptyInfo->SetActive(records.empty());
}

}  // namespace ink

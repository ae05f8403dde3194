/*
 * Gathers the shelves of a cupboard's groups into one numbered list, and uses these numbers both
 * to restore products from a save and to write them back. InitShelves builds the list once, on
 * creation or on first need, whichever comes earlier. Restoring goes from AddProducts through
 * SpawnOnShelv to the shelf and ends in OnProductsChanged, while NotifyChanged leads to SaveData.
 * The counting kind recomputes its label from the shelves after changes of contents and of
 * placement.
 */
#include "game/shop/Cupboard.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/LocalizationManager.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/shop/Shelf.h"
#include "game/shop/ShelvesList.h"

namespace ink {

INK_REGISTER(Cupboard);
INK_REGISTER(CountingCupboard);

void Cupboard::Describe(Fields& fields) {
    Furniture::Describe(fields);
    fields("ShelvesParts", ShelvesParts);
}

void Cupboard::OnCreate() {
    Furniture::OnCreate();
    CalculateLocalBounds();
    InitShelves();
}

void Cupboard::InitShelves() {
    // The flag lets every entry point call this freely: a second pass would rebuild the list for
    // nothing and break off loops running over it.
    if (initShelvesParts) return;
    initShelvesParts = true;
    allShelves.clear();
    for (const Ref<ShelvesList>& group : ShelvesParts) {
        if (!group) continue;
        group->Cupboard = this;
        // The order here fixes the meaning of saved indexes. With groups of 3 and 2 shelves, the
        // second group's first shelf has index 3. Empty shelf references keep their place, so
        // later shelves do not shift; a missing group takes up no numbers.
        allShelves.insert(allShelves.end(), group->Shelves.begin(), group->Shelves.end());
    }
}

const std::vector<Ref<Shelf>>& Cupboard::Shelves() {
    InitShelves();
    return allShelves;
}

void Cupboard::AddProducts(int productId, int count, int shelfIndex) {
    // SpawnOnShelv reads allShelves directly, so the list has to exist before it is called.
    InitShelves();
    ProductData* product = ProductManager::Instance ? ProductManager::Instance->GetProductData(productId) : nullptr;
    if (product) {
        SpawnOnShelv(*product, shelfIndex, count);
    } else {
        Log::Error("A cupboard's record names product {}, which the catalogue does not have", productId);
    }
    // Runs also when nothing could be placed, so a counter is refreshed either way.
    OnProductsChanged();
}

void Cupboard::SpawnOnShelv(ProductData& product, int shelfIndex, int count) {
    // The index comes from a record and may not fit this cupboard. The range is tested before the
    // element is read, and an empty reference is refused in the same way.
    if (shelfIndex < 0 || shelfIndex >= static_cast<int>(allShelves.size()) || !allShelves[shelfIndex]) {
        Log::Error("A cupboard's record names shelf {}, but it has {} shelves", shelfIndex, allShelves.size());
        return;
    }
    allShelves[static_cast<size_t>(shelfIndex)]->SpawnInitialProducts(product, count);
}

bool Cupboard::HasProducts() const {
    for (const Ref<ShelvesList>& group : ShelvesParts) {
        if (group && group->HasProducts()) return true;
    }
    return false;
}

std::vector<ProductData*> Cupboard::GetAvailableProducts() const {
    std::vector<ProductData*> found;
    for (const Ref<ShelvesList>& group : ShelvesParts) {
        if (!group) continue;
        const std::vector<ProductData*> own = group->GetAvailableProducts();
        found.insert(found.end(), own.begin(), own.end());
    }
    return found;
}

std::vector<ShopProduct*> Cupboard::GetAllProducts() {
    std::vector<ShopProduct*> items;
    for (const Ref<Shelf>& shelf : Shelves()) {
        if (!shelf) continue;
        for (const Ref<ShopProduct>& item : shelf->Products()) {
            if (item) items.push_back(item);
        }
    }
    return items;
}

StorageType Cupboard::GetStoredType() const {
    const ink::FurnitureData* data = FurnitureData();
    // Without its furniture data the cupboard counts as plain shelf storage.
    return data ? data->StorageType() : StorageType::Shelf;
}

std::vector<ActionData*> Cupboard::GetAvailableActions(InteractionSystem& sourceContext) {
    std::vector<ActionData*> actions = Furniture::GetAvailableActions(sourceContext);
    // PACK is offered only while no group holds products, so goods are not packed away along with
    // the furniture.
    if (!HasProducts()) {
        if (ActionData* pack = sourceContext.GetAction(ActionType::PACK)) actions.push_back(pack);
    }
    return actions;
}

void Cupboard::NotifyChanged(bool forceSave) {
    // Only the record is rewritten here. A counter changes through OnProductsChanged, so a change
    // of contents takes both calls.
    SaveData(forceSave);
}

void Cupboard::SaveData(bool force) {
    DataSaver* saver = DataSaver::Instance;
    const ink::FurnitureData* data = FurnitureData();
    // The type id in the record comes from the furniture data, so without it nothing is saved.
    if (!saver || !data) return;
    ShelfRecord record;
    record.FurnitureTypeId = data->ProductId();
    // A carried cupboard keeps the pose where it last stood: where it hovers has not been checked.
    record.FurniturePosition = SavedPosition();
    record.FurnitureRotation = SavedEulerAngles();
    const std::vector<Ref<Shelf>>& shelves = Shelves();
    for (size_t i = 0; i < shelves.size(); ++i) {
        const Shelf* shelf = shelves[i];
        // Empty shelves are left out, which is why each entry carries its own index: goods on
        // shelves 0 and 2 alone give two entries, numbered 0 and 2. As the record is built afresh
        // each time, a shelf emptied since the last save drops out of it.
        if (!shelf || !shelf->HasProducts() || !shelf->CurrentProductData()) continue;
        record.Products.push_back({shelf->CurrentProductData()->ProductId(), static_cast<int>(shelf->Products().size()),
                                   static_cast<int>(i)});
    }
    saver->SaveShelf(furnitureId, std::move(record), force);
}

// Counting cupboard

void CountingCupboard::Describe(Fields& fields) {
    Cupboard::Describe(fields);
    fields("counterText", counterText)("noProductsWarning", noProductsWarning)("useCounterText", useCounterText)(
        "useNoProductsWarning", useNoProductsWarning);
}

void CountingCupboard::OnProductsChanged() {
    UpdateCounterText();
}

void CountingCupboard::OnSetOnPlace() {
    // The base handler comes first in these three overrides, so the label is computed after the
    // furniture has dealt with the event.
    Cupboard::OnSetOnPlace();
    UpdateCounterText();
}

void CountingCupboard::OnStartMoving() {
    Cupboard::OnStartMoving();
    UpdateCounterText();
}

void CountingCupboard::OnInitialSpawned() {
    Cupboard::OnInitialSpawned();
    UpdateCounterText();
}

void CountingCupboard::UpdateCounterText() {
    // Both signs are hidden first and shown again below only if their switch is on, so turning a
    // switch off hides its sign at the next update.
    if (counterText) counterText->object().SetActive(false);
    if (noProductsWarning) noProductsWarning->SetActive(false);
    int items = 0;
    int spots = 0;
    int defaultSpots = 0;
    for (const Ref<Shelf>& shelf : Shelves()) {
        if (!shelf) continue;
        items += static_cast<int>(shelf->Products().size());
        spots += shelf->ProductSpotsCount();
        defaultSpots += shelf->DefaultSpotsCount();
    }
    if (useCounterText && counterText) {
        const std::string title = "<size=60%>" + LocalizationManager::GetLocalizedString("UI_TICKETS") + "</size>\n";
        // Shelves holding 5 items on 8 chosen spots show "5/8". While the chosen spots add up to
        // 0, the default counts stand in: shelves with 8 and 4 give a red "0/12".
        counterText->SetText(spots > 0 ? title + fmt::format("{0}/{1}", items, spots)
                                       : title + fmt::format("<color=red>0/{0}</color>", defaultSpots));
        counterText->object().SetActive(true);
    }
    // The warning depends on items, not spots, so it also shows when layouts are chosen but the
    // shelves are bare.
    if (useNoProductsWarning && noProductsWarning) noProductsWarning->SetActive(items == 0);
}

}  // namespace ink

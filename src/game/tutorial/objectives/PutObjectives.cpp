#include "game/tutorial/objectives/PutObjectives.h"

#include <algorithm>
#include <optional>

#include "engine/content/Fields.h"
#include "game/core/GameManager.h"
#include "game/shop/Cupboard.h"
#include "game/shop/DecorationFurniture.h"
#include "game/shop/Environment.h"
#include "game/shop/Furniture.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "game/shop/Shelf.h"
#include "game/shop/Store.h"

namespace ink {

INK_REGISTER(PutConcreteFurnitureObjective);
INK_REGISTER(PutDecorationObjective);
INK_REGISTER(PutFurnitureObjective);
INK_REGISTER(NewFurnitureObjective);
INK_REGISTER(PutProductOnStorageFurnitureObjective);
INK_REGISTER(PlaceProductsOnCupboardShelfObjective);

namespace {

/// The definition's id of the piece, or nothing for a piece without a definition.
std::optional<int> DefinitionId(const Furniture* furniture) {
    if (!furniture || !furniture->FurnitureData()) return std::nullopt;
    return furniture->FurnitureData()->ProductId();
}

bool Holds(const std::vector<StorageType>& types, StorageType type) {
    return std::ranges::find(types, type) != types.end();
}

const Store* TheStore() {
    return Environment::Instance ? Environment::Instance->GetStore() : nullptr;
}

}  // namespace

// One definition

void PutConcreteFurnitureObjective::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields("requiredId", requiredId);
}

void PutConcreteFurnitureObjective::SetActive() {
    PlayerObjective::SetActive();
    Furniture::OnPlace.Subscribe(this, &PutConcreteFurnitureObjective::OnPlace);
}

void PutConcreteFurnitureObjective::OnPlace(Furniture* furniture) {
    if (DefinitionId(furniture) == requiredId) CompleteObjective(*this);
}

void PutConcreteFurnitureObjective::HandleDone() {
    PlayerObjective::HandleDone();
    Furniture::OnPlace.Unsubscribe(this);
}

// A decoration

void PutDecorationObjective::SetActive() {
    PlayerObjective::SetActive();
    Furniture::OnPlace.Subscribe(this, &PutDecorationObjective::OnPlace);
}

void PutDecorationObjective::OnPlace(Furniture* furniture) {
    if (dynamic_cast<DecorationFurniture*>(furniture)) CompleteObjective(*this);
}

void PutDecorationObjective::HandleDone() {
    PlayerObjective::HandleDone();
    Furniture::OnPlace.Unsubscribe(this);
}

// Any of several definitions

void PutFurnitureObjective::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields("acceptableProductIds", acceptableProductIds);
}

void PutFurnitureObjective::SetActive() {
    PlayerObjective::SetActive();
    Furniture::OnPlace.Subscribe(this, &PutFurnitureObjective::OnPlace);
}

void PutFurnitureObjective::OnPlace(Furniture* furniture) {
    const std::optional<int> id = DefinitionId(furniture);
    if (id && std::ranges::find(acceptableProductIds, *id) != acceptableProductIds.end()) CompleteObjective(*this);
}

void PutFurnitureObjective::HandleDone() {
    PlayerObjective::HandleDone();
    Furniture::OnPlace.Unsubscribe(this);
}

// A new piece for some kind of storage

void NewFurnitureObjective::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields("AlloweFurnitures", AlloweFurnitures)("completeIfOwnAny", completeIfOwnAny);
}

void NewFurnitureObjective::SetActive() {
    PlayerObjective::SetActive();
    if (FurnitureManager::Instance) {
        FurnitureManager::Instance->OnNewFurniturePlaced.Subscribe(this, &NewFurnitureObjective::OnNewFurniturePlaced);
    }
    if (completeIfOwnAny) {
        CheckAlreadyReached(*this, [this] { return !stepCompleted && OwnsAllowedCupboard(); });
    }
}

bool NewFurnitureObjective::OwnsAllowedCupboard() const {
    const Store* store = TheStore();
    if (!store) return false;
    return std::ranges::any_of(store->GetCupboards(), [this](const Ref<Cupboard>& cupboard) {
        return cupboard && Holds(AlloweFurnitures, cupboard->GetStoredType());
    });
}

void NewFurnitureObjective::OnNewFurniturePlaced(Furniture* furniture, bool isNew) {
    if (!isNew || !furniture || !furniture->FurnitureData()) return;
    if (Holds(AlloweFurnitures, furniture->FurnitureData()->StorageType())) CompleteObjective(*this);
}

void NewFurnitureObjective::HandleDone() {
    PlayerObjective::HandleDone();
    if (FurnitureManager::Instance) FurnitureManager::Instance->OnNewFurniturePlaced.Unsubscribe(this);
}

// A product put on some kind of storage

void PutProductOnStorageFurnitureObjective::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields("allowedTypes", allowedTypes);
}

void PutProductOnStorageFurnitureObjective::SetActive() {
    PlayerObjective::SetActive();
    GameManager::OnPlaceProductOnCupboard.Subscribe(this,
                                                    &PutProductOnStorageFurnitureObjective::OnPlaceProductOnCupboard);
}

void PutProductOnStorageFurnitureObjective::OnPlaceProductOnCupboard(Cupboard* cupboard, ShopProduct* /*product*/) {
    if (!cupboard || !cupboard->FurnitureData()) return;
    if (Holds(allowedTypes, cupboard->FurnitureData()->StorageType())) CompleteObjective(*this);
}

void PutProductOnStorageFurnitureObjective::HandleDone() {
    PlayerObjective::HandleDone();
    GameManager::OnPlaceProductOnCupboard.Unsubscribe(this);
}

// A number of products on shelves

void PlaceProductsOnCupboardShelfObjective::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields("requiredCupboardId", requiredCupboardId)("requiredCount", requiredCount)("doneCount", doneCount);
    arrow.Describe(fields);
}

void PlaceProductsOnCupboardShelfObjective::SetActive() {
    PlayerObjective::SetActive();
    doneCount = 0;
    Shelf::OnPlaceProduct.Subscribe(this, &PlaceProductsOnCupboardShelfObjective::OnPlaceProduct);
    if (const Store* store = TheStore()) {
        for (Cupboard* cupboard : store->GetCupboards()) {
            if (!cupboard || cupboard->FurnitureId() != requiredCupboardId) continue;
            arrow.ShowOver(cupboard->transform());
            break;
        }
    }
}

void PlaceProductsOnCupboardShelfObjective::OnPlaceProduct(Shelf* /*shelf*/) {
    if (stepCompleted) return;
    if (++doneCount >= requiredCount) CompleteObjective(*this);
}

void PlaceProductsOnCupboardShelfObjective::HandleDone() {
    PlayerObjective::HandleDone();
    Shelf::OnPlaceProduct.Unsubscribe(this);
    arrow.Hide();
}

}  // namespace ink

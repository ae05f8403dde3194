/*
 * Runs the steps that wait for furniture or products to be placed. SetActive subscribes to a
 * placement event, and a handler compares what was placed with the step's content fields and
 * completes the step on a match. NewFurnitureObjective can also pass through a delayed look at
 * what the shop already has, and PlaceProductsOnCupboardShelfObjective counts several placements
 * before it completes.
 */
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
    // A missing piece and a piece without a definition give the same empty result, so the handlers
    // need no null checks of their own.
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
    ListeningObjective::Describe(fields);
    fields("requiredId", requiredId);
}

void PutConcreteFurnitureObjective::SetActive() {
    ListeningObjective::SetActive();
    Listen(Furniture::OnPlace, nullptr, [this](Furniture* furniture) { OnPlace(furniture); });
}

void PutConcreteFurnitureObjective::OnPlace(Furniture* furniture) {
    // An empty optional equals no number, so a piece without a definition does not match, even
    // when `requiredId` is 0.
    if (DefinitionId(furniture) == requiredId) CompleteObjective(*this);
}

// A decoration

void PutDecorationObjective::SetActive() {
    ListeningObjective::SetActive();
    Listen(Furniture::OnPlace, nullptr, [this](Furniture* furniture) { OnPlace(furniture); });
}

void PutDecorationObjective::OnPlace(Furniture* furniture) {
    // A dynamic_cast of null gives null, so a null piece is ignored. The class of the piece
    // decides here, and its definition is not asked.
    if (dynamic_cast<DecorationFurniture*>(furniture)) CompleteObjective(*this);
}

// Any of several definitions

void PutFurnitureObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("acceptableProductIds", acceptableProductIds);
}

void PutFurnitureObjective::SetActive() {
    ListeningObjective::SetActive();
    Listen(Furniture::OnPlace, nullptr, [this](Furniture* furniture) { OnPlace(furniture); });
}

void PutFurnitureObjective::OnPlace(Furniture* furniture) {
    const std::optional<int> id = DefinitionId(furniture);
    // `id` is tested before it is read. An empty `acceptableProductIds` accepts no piece, so the
    // step then waits on.
    if (id && std::ranges::find(acceptableProductIds, *id) != acceptableProductIds.end()) CompleteObjective(*this);
}

// A new piece for some kind of storage

void NewFurnitureObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("AlloweFurnitures", AlloweFurnitures)("completeIfOwnAny", completeIfOwnAny);
}

void NewFurnitureObjective::SetActive() {
    ListeningObjective::SetActive();
    if (FurnitureManager* furniture = FurnitureManager::Instance) {
        // This event belongs to the manager object rather than to a class, so the manager is given
        // as the source and its lifetime is checked before unsubscribing.
        Listen(furniture->OnNewFurniturePlaced, furniture,
               [this](Furniture* piece, bool isNew) { OnNewFurniturePlaced(piece, isNew); });
    }
    if (completeIfOwnAny) {
        // A placement may complete the step during the delay, so `stepCompleted` is tested first
        // to keep the check from completing it a second time. Capturing `this` relies on
        // CheckAlreadyReached testing that the step still exists before it calls this.
        CheckAlreadyReached(*this, [this] { return !stepCompleted && OwnsAllowedCupboard(); });
    }
}

bool NewFurnitureObjective::OwnsAllowedCupboard() const {
    const Store* store = TheStore();
    if (!store) return false;
    return std::ranges::any_of(store->GetCupboards(), [this](const Ref<Cupboard>& cupboard) {
        // The cupboard itself is asked for its type here, while OnNewFurniturePlaced reads the
        // type from the definition of the placed piece.
        return cupboard && Holds(AlloweFurnitures, cupboard->GetStoredType());
    });
}

void NewFurnitureObjective::OnNewFurniturePlaced(Furniture* furniture, bool isNew) {
    // Pieces reported as not new are ignored, as are those without a definition, which have no
    // storage type to compare.
    if (!isNew || !furniture || !furniture->FurnitureData()) return;
    if (Holds(AlloweFurnitures, furniture->FurnitureData()->StorageType())) CompleteObjective(*this);
}

// A product put on some kind of storage

void PutProductOnStorageFurnitureObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("allowedTypes", allowedTypes);
}

void PutProductOnStorageFurnitureObjective::SetActive() {
    ListeningObjective::SetActive();
    Listen(GameManager::OnPlaceProductOnCupboard, nullptr,
           [this](Cupboard* cupboard, ShopProduct* product) { OnPlaceProductOnCupboard(cupboard, product); });
}

void PutProductOnStorageFurnitureObjective::OnPlaceProductOnCupboard(Cupboard* cupboard, ShopProduct* /*product*/) {
    if (!cupboard || !cupboard->FurnitureData()) return;
    // The storage type of the cupboard decides; which product was put there makes no difference.
    if (Holds(allowedTypes, cupboard->FurnitureData()->StorageType())) CompleteObjective(*this);
}

// A number of products on shelves

void PlaceProductsOnCupboardShelfObjective::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("requiredCupboardId", requiredCupboardId)("requiredCount", requiredCount)("doneCount", doneCount);
    arrow.Describe(fields);
}

void PlaceProductsOnCupboardShelfObjective::SetActive() {
    ListeningObjective::SetActive();
    // Counting starts afresh at each activation, so placements from an earlier one, or a count
    // read from content, do not carry over.
    doneCount = 0;
    Listen(Shelf::OnPlaceProduct, nullptr, [this](Shelf* shelf) { OnPlaceProduct(shelf); });
    if (const Store* store = TheStore()) {
        for (Cupboard* cupboard : store->GetCupboards()) {
            // The first cupboard with the wanted id gets the arrow. When none matches, no arrow is
            // shown, but placements are counted all the same.
            if (!cupboard || cupboard->FurnitureId() != requiredCupboardId) continue;
            arrow.ShowOver(cupboard->transform());
            break;
        }
    }
}

void PlaceProductsOnCupboardShelfObjective::OnPlaceProduct(Shelf* /*shelf*/) {
    // Placements reported after completion are dropped, so the step does not complete again and
    // `doneCount` stays where it was.
    if (stepCompleted) return;
    // The count goes up before the comparison: with a `requiredCount` of 3, the first two
    // placements leave 1 and 2 and the third completes the step. A `requiredCount` of 0 still
    // takes one placement, as nothing is compared before that.
    if (++doneCount >= requiredCount) CompleteObjective(*this);
}

void PlaceProductsOnCupboardShelfObjective::HandleDone() {
    ListeningObjective::HandleDone();
    arrow.Hide();
}

}  // namespace ink

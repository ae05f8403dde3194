/*
 * Answers customers' questions about a group of shelves by asking each shelf in turn, and keeps no
 * stock or cache of its own. Null shelf entries are skipped throughout. The read-only queries
 * leave the shelves alone, while the random pick really takes an item off one.
 */
#include "game/shop/ShelvesList.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/scene/Random.h"
#include "game/shop/Shelf.h"

namespace ink {

INK_REGISTER(ShelvesList);

void ShelvesList::Describe(Fields& fields) {
    fields("Shelves", Shelves)("ClientPosition", ClientPosition);
}

bool ShelvesList::HasProducts() const {
    return std::any_of(Shelves.begin(), Shelves.end(),
                       [](const Ref<Shelf>& shelf) { return shelf && shelf->HasProducts(); });
}

bool ShelvesList::HasProductsToBuy() const {
    return std::any_of(Shelves.begin(), Shelves.end(),
                       [](const Ref<Shelf>& shelf) { return shelf && shelf->HasProductsToBuy(); });
}

std::vector<ProductData*> ShelvesList::GetAvailableProducts() const {
    std::vector<ProductData*> found;
    for (const Ref<Shelf>& shelf : Shelves) {
        if (!shelf || !shelf->HasProductsToBuy()) continue;
        ProductData* product = shelf->CurrentProductData();
        if (std::find(found.begin(), found.end(), product) == found.end()) found.push_back(product);
    }
    return found;
}

ProductData* ShelvesList::GetFirstProductData() const {
    for (const Ref<Shelf>& shelf : Shelves) {
        if (shelf && shelf->HasProducts()) return shelf->CurrentProductData();
    }
    return nullptr;
}

// The draw is over shelves, not items, so a shelf with one item left weighs as much as a full one.
// The index is valid only because the upper bound of the range is exclusive.
ShopProduct* ShelvesList::GetRandomProductToBuy() {
    std::vector<Shelf*> candidates;
    for (const Ref<Shelf>& shelf : Shelves) {
        if (shelf && shelf->HasProductsToBuy()) candidates.push_back(shelf);
    }
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))]->RemoveLastProduct();
}

}  // namespace ink

/*
 * Reorders the furniture tiles in their container by a key taken from each tile's product. The
 * keys are gathered first, so no tile moves while the children are being walked.
 */
#include "game/ui/shop/FurnitureSortEntries.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/LicenseData.h"
#include "game/ui/shop/StoreEntries.h"

namespace ink {

INK_REGISTER(FurnitureSortEntries);

void FurnitureSortEntries::Describe(Fields& fields) {
    fields.Required("entriesContainer", entriesContainer);
}

void FurnitureSortEntries::SortFurnitureEntries() {
    if (!entriesContainer) return;
    struct Keyed {
        Transform* tile;
        std::tuple<int, int, int> key;  // locked, licence id, product id
    };
    std::vector<Keyed> tiles;
    for (Transform* child : entriesContainer->Children()) {
        const auto* entry = child->object().GetComponent<BaseProductEntry>();
        const auto* furniture = entry ? dynamic_cast<const FurnitureData*>(entry->CurrentProduct()) : nullptr;
        if (!furniture) continue;
        // Furniture without a licence counts as licence 0, ahead of positive ids. Keys (0,3,7),
        // (1,2,5) and (0,0,12) end as (0,0,12), (0,3,7), (1,2,5).
        const int license = furniture->ProductLicense() ? furniture->ProductLicense()->LicenseId() : 0;
        tiles.push_back({child, {furniture->IsUnlocked() ? 0 : 1, license, furniture->ProductId()}});
    }
    std::stable_sort(tiles.begin(), tiles.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    for (const Keyed& keyed : tiles) {
        // Moving each tile to the last place in sorted order leaves them all in that order at the
        // end, behind children that hold no furniture.
        keyed.tile->SetSiblingIndex(static_cast<int>(entriesContainer->Children().size()) - 1);
    }
}

}  // namespace ink

#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/shop/StorageType.h"

namespace ink {

/// One authored layout of a shelf's spots: where the items of a product of this placing kind stand. A shelf has
/// several and picks the one that fits the first item put on it.
class ShelfPlacing final : public Component {
public:
    void Describe(Fields& fields) override;

    ShelfPlacingType PlacingType = ShelfPlacingType::Rows5xColumns4xHeight1;
    /// In the order in which items fill them.
    std::vector<Ref<Transform>> spots;
};

}  // namespace ink

#pragma once

#include "engine/scene/Component.h"

namespace ink {

class Transform;

/// Keeps the furniture grid in order: what the player can order first, then by licence and id.
class FurnitureSortEntries final : public Component {
public:
    void Describe(Fields& fields) override;

    void SortFurnitureEntries();

private:
    Ref<Transform> entriesContainer;
};

}  // namespace ink

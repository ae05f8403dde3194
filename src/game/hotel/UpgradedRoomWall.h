#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace ink {

class DecorationFurniture;

/// The back wall of a hotel room, which stands further out at each room level. Decorations hanging on it move along
/// when it moves.
class UpgradedRoomWall : public Component {
public:
    void Describe(Fields& fields) override;

    /// Moves the wall to the position of `level` (clamped to the list), with the decorations on it when asked.
    void SetPosition(int level, bool moveWallObjects);
    /// The decorations hanging on the wall, each once; empty when none.
    std::vector<DecorationFurniture*> DetectWallDecorations() const;
    /// The number of positions.
    int GetMaxCount() const { return static_cast<int>(positions.size()); }

    /// One local position for each room level.
    std::vector<Vec3> positions;
    Vec3 detectWallDecorationsBoxOffset{0};
    Vec3 detectWallDecorationsBoxSize{0};
};

}  // namespace ink

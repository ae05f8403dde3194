#include "game/hotel/UpgradedRoomWall.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "game/core/GameLayers.h"
#include "game/interaction/InteractionSystem.h"
#include "game/shop/DecorationFurniture.h"

namespace ink {

INK_REGISTER(UpgradedRoomWall);

namespace {

/// How far a decoration on the wall moves for each metre that the wall moves. The decorations hang on the room's side
/// of the wall, whose local axes point the other way.
constexpr float wallObjectsShare = -0.26f;

}  // namespace

void UpgradedRoomWall::Describe(Fields& fields) {
    fields("positions", positions)("detectWallDecorationsBoxOffset", detectWallDecorationsBoxOffset);
    fields("detectWallDecorationsBoxSize", detectWallDecorationsBoxSize);
}

void UpgradedRoomWall::SetPosition(int level, bool moveWallObjects) {
    if (positions.empty()) return;
    if (level < 0 || level >= static_cast<int>(positions.size())) {
        transform().SetLocalPosition(level < 0 ? positions.front() : positions.back());
        return;
    }
    const Vec3 target = positions[level];
    if (moveWallObjects) {
        const Vec3 step = wallObjectsShare * (target - transform().LocalPosition());
        for (DecorationFurniture* decoration : DetectWallDecorations()) {
            Transform& moved = decoration->transform();
            moved.SetLocalPosition(moved.LocalPosition() + step);
            decoration->SaveData(false);
        }
    }
    transform().SetLocalPosition(target);
}

std::vector<DecorationFurniture*> UpgradedRoomWall::DetectWallDecorations() const {
    const Vec3 centre = transform().Position() + detectWallDecorationsBoxOffset;
    const std::vector<Collider*> hits =
        Physics::OverlapBox(centre, detectWallDecorationsBoxSize * 0.5f, transform().Rotation(),
                            LayerMask{InteractionSystem::InteractionLayerMask}, Triggers::Ignore);
    std::vector<DecorationFurniture*> found;
    for (Collider* hit : hits) {
        auto* decoration = hit ? hit->GetComponentInParent<DecorationFurniture>() : nullptr;
        if (!decoration || !decoration->AllowedPlacing().Contains(layers::wall)) continue;
        // A decoration of several colliders is listed, and so moved, once.
        if (std::find(found.begin(), found.end(), decoration) == found.end()) found.push_back(decoration);
    }
    return found;
}

}  // namespace ink

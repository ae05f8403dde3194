#pragma once

#include <array>

#include "engine/base/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace ink {

class Furniture;

/// Holds a piece being placed in front of the player: at the look's distance, turned to a wall it aims at, and
/// resting on the surface below it (or hanging from the one above).
class FixedReferencedPosition final : public Component {
public:
    static constexpr LayerMask WallMask{1u << 12};
    static constexpr LayerMask CeilingMask{1u << 21};
    static constexpr float maxForwardDistance = 2;  // metres

    /// Follows `referTo` (the player) with `owner`, which leaves its parent.
    void Initialize(Transform& referTo, Furniture& owner);
    /// Moves the piece to where the look puts it now.
    void Place();

    float ForwardDistance() const { return forwardDistance; }

private:
    void LateUpdate() override;
    /// The height of the surface below or above the target, or the target's own.
    Vec3 StickToSomething(Vec3 target);

    std::array<RaycastHit, 5> hitInfoBuffer{};
    float forwardDistance = 2;  // metres
    Ref<Furniture> furniture;
    Tween tw;
    Vec3 ongoingRotation{0};  // the wall normal last turned to
    float angleY = 0;         // the look's vertical part when placing began
    Ref<Transform> referTo;
    Vec3 stackingDetectionPos{0};
    float stackingDetectionPosYOffset = 1;  // metres above the player's feet
};

}  // namespace ink

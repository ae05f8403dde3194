#pragma once

#include "engine/physics/Collider.h"

namespace ink {

/// An upright capsule that walks: it slides along walls, climbs low steps and falls. Setting its object's position
/// teleports it.
///
/// It is also the walker's own collider. Switched off (SetEnabled), it is unseen by rays, triggers and loose bodies
/// and passes through the latter, but it still walks, and floors and walls still hold it.
class CharacterController final : public CapsuleCollider {
public:
    void Describe(Fields& fields) override;

    /// Moves for one frame at this velocity, whose vertical part is ignored, and applies gravity. True on the ground.
    bool SimpleMove(Vec3 velocity);
    /// As of the last move.
    bool IsGrounded() const { return grounded; }

private:
    float stepOffset = 0.25f;  // the highest step it climbs
    float fallSpeed = 0;
    bool grounded = false;
};

}  // namespace ink

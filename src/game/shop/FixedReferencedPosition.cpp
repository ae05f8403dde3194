/*
 * Keeps a piece of furniture in front of the player's look while it is being placed. Initialize
 * detaches the piece and records its distance and the look's starting tilt; LateUpdate then calls
 * Place to position it again. Place follows the placing hint if there is one, and otherwise goes
 * along the look, moves the piece onto a wall if it may hang there, and lets StickToSomething set
 * the height.
 */
#include "game/shop/FixedReferencedPosition.h"

#include "engine/content/Registry.h"
#include "engine/physics/Collider.h"
#include "game/interaction/InteractionSystem.h"
#include "game/shop/Furniture.h"

namespace ink {

INK_REGISTER(FixedReferencedPosition);

namespace {

constexpr float turnTime = 0.3f;      // seconds
constexpr float lowestLook = -0.25f;  // the look's vertical part never brings the piece lower than this
constexpr float probeLength = 5;      // metres

// Compares the vectors themselves, so two that point the same way but differ in length do not
// match.
bool SameDirection(Vec3 a, Vec3 b) {
    return glm::length(a - b) < 1e-4f;
}

}  // namespace

void FixedReferencedPosition::Initialize(Transform& referToTransform, Furniture& owner) {
    referTo = &referToTransform;
    furniture = &owner;
    owner.transform().SetParent(nullptr);
    forwardDistance = std::min(Distance(owner.transform().Position(), referToTransform.Position()), maxForwardDistance);
    InteractionSystem* system = InteractionSystem::Instance;
    // The tilt at the start is the zero point for the distance change in Place; without a ray
    // start it counts as level.
    angleY = system && system->RayStart ? system->RayStart->Forward().y : 0;
    Place();
}

void FixedReferencedPosition::LateUpdate() {
    Place();
}

void FixedReferencedPosition::Place() {
    if (!furniture) return;
    Transform& piece = furniture->transform();
    InteractionSystem* system = InteractionSystem::Instance;
    if (system && system->placingHint) {
        piece.SetPosition(system->placingHint->Position());
        piece.SetRotation(system->placingHint->Rotation());
        return;
    }
    if (!system || !system->RayStart) return;
    const Vec3 o = system->RayStart->Position();
    const Vec3 f = system->RayStart->Forward();
    const LayerMask allowed = furniture->AllowedPlacing();
    const bool ceiling = (allowed & CeilingMask) != LayerMask{};
    // Looking further down than at the start brings the piece nearer. With a distance of 2, a
    // starting tilt of -0.2 and a look at -0.5, d is 2 - 0.3 = 1.7. Pieces allowed on the ceiling
    // keep their distance.
    const float d = ceiling ? forwardDistance : forwardDistance - (angleY - f.y);
    Vec3 target = o + Vec3{f.x, std::max(f.y, lowestLook), f.z} * d;

    if ((allowed & WallMask) != LayerMask{}) {
        if (const auto hit = Physics::Raycast(Ray{o, f}, 2 * forwardDistance, WallMask, Triggers::Ignore)) {
            const Vec3 n = hit->normal;
            const Vec3 flat{n.x, 0, n.z};
            // The turn starts only when the wall's direction changes; restarting it on every call
            // would keep it from ever finishing.
            if (!SameDirection(flat, ongoingRotation)) {
                tw.Kill();
                ongoingRotation = flat;
                tw = TweenRotate(piece, LookRotation(flat, worldUp), turnTime).OnComplete(furniture.get(), [this] {
                    if (furniture) furniture->CalculateLocalBounds();
                });
            }
            target = hit->point + n * 0.01f;
            // Pushes the piece out from the wall by its half size, so that its back and not its
            // middle meets the surface. For a wall at x = 2 facing +x and a half width of 0.3, x
            // becomes 2 + 0.01 + 0.3005 = 2.3105. Walls not aligned with a world axis get just the
            // 0.01.
            if (furniture->AddLookDirOffset()) {
                const Vec3 e = furniture->BoundsInfo().extents;
                const Vec3 into = -n;
                if (SameDirection(into, worldForward)) {
                    target.z -= e.z + 0.0005f;
                } else if (SameDirection(into, -worldRight)) {
                    target.x += e.x + 0.0005f;
                } else if (SameDirection(into, worldRight)) {
                    target.x -= e.x + 0.0005f;
                } else if (SameDirection(into, -worldForward)) {
                    target.z += e.z + 0.0005f;
                }
            }
        }
    }
    if (referTo) target = StickToSomething(target);
    piece.SetPosition(target);
}

// Probes from the reference's height, first down and then up, so a surface below wins over one
// above. With no hit either way the target keeps its height.
Vec3 FixedReferencedPosition::StickToSomething(Vec3 target) {
    stackingDetectionPos = Vec3{target.x, referTo->Position().y + stackingDetectionPosYOffset, target.z};
    for (const Vec3 direction : {-worldUp, worldUp}) {
        const std::vector<RaycastHit> hits =
            Physics::RaycastAll(Ray{stackingDetectionPos, direction}, probeLength, furniture->AllowedPlacing());
        const RaycastHit* nearest = nullptr;
        size_t examined = 0;
        for (const RaycastHit& hit : hits) {
            if (examined++ == hitInfoBuffer.size()) break;
            // The piece's own colliders are passed over, or it would come to rest on itself.
            if (hit.collider && hit.collider->GetComponentInParent<Furniture>() == furniture.get()) continue;
            if (!nearest || hit.distance < nearest->distance) nearest = &hit;
        }
        if (!nearest) continue;
        if (furniture->IgnoreExtraYPositioning()) return target;
        if (direction.y < 0) {
            target.y = nearest->point.y + 0.0005f;
        } else {
            const Bounds& bounds = furniture->BoundsInfo();
            target.y = stackingDetectionPos.y + nearest->distance - 0.5f * (bounds.center.y + bounds.extents.y) - 0.01f;
        }
        return target;
    }
    return target;
}

}  // namespace ink

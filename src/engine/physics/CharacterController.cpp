#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"

namespace ink {

INK_REGISTER(CharacterController);

namespace {

// A surface whose normal is at most 45° from up is ground; anything steeper is a wall.
constexpr float groundNormal = 0.7f;
// It rests this far above what it touches, so that standing still finds no overlap.
constexpr float skin = 0.001f;

}  // namespace

void CharacterController::Describe(Fields& fields) {
    CapsuleCollider::Describe(fields);
    fields("stepOffset", stepOffset);
}

bool CharacterController::SimpleMove(Vec3 velocity) {
    const float seconds = Time::Delta();
    if (seconds <= 0) return grounded;
    PhysicsScene& scene = Service<PhysicsScene>();
    Transform& pose = transform();
    Shape capsule = WorldShape();
    const Vec3 start = capsule.center;
    const Vec3 toOrigin = pose.Position() - start;
    const Vec3 step = Vec3{velocity.x, 0, velocity.z} * seconds;
    fallSpeed = std::max(fallSpeed + scene.Gravity().y * seconds, -50.0f);
    const float lift = std::max(stepOffset, 0.0f);
    const float fall = -fallSpeed * seconds;

    // What can hold it: every solid, loose bodies and other walkers included, but nothing that its layer passes
    // through.
    const int layer = object().Layer();
    const float reach = glm::length(step) + lift + fall + 0.1f;
    const Bounds swept{start, capsule.Enclosure().extents + reach};
    struct Obstacle {
        Shape shape;
        bool loose;  // a loose body only holds it back: what lands on it is Bullet's to stop
    };
    std::vector<Obstacle> obstacles;
    for (const ColliderProxy* proxy : scene.Colliders()) {
        if (proxy->collider == this || proxy->trigger || proxy->shape.IsEmpty()) continue;
        if (scene.PassThrough(layer, proxy->layer) || !swept.Intersects(proxy->bounds)) continue;
        const bool loose = proxy->body && !proxy->body->IsKinematic();
        if (loose && !IsActiveAndEnabled()) continue;  // switched off, it passes through them
        obstacles.push_back({proxy->shape, loose});
    }

    bool onGround = false;
    bool dropping = false;
    const float feet = start.y - capsule.extents.y - capsule.radius;
    // Whether a contact at the rim of the capsule's foot is the edge of a floor that it may step onto. The foot may
    // sink well into the edge on the way down, so the floor's top is looked for from the height of the lifted feet:
    // where that height is inside the obstacle, it is higher than a step.
    const auto standsOn = [&](const Shape& obstacle, Vec3 center, Vec3 normal) {
        const Vec3 foot = center - Vec3{0, capsule.extents.y, 0} - normal * capsule.radius;
        if (foot.y > feet + lift + skin) return false;
        const Vec3 inward = Normalized(Vec3{-normal.x, 0, -normal.z}) * 0.02f;
        const float above = feet + lift + 2 * skin;
        const Vec3 probe{foot.x + inward.x, above, foot.z + inward.z};
        const auto top = Intersect({probe, -worldUp}, above - foot.y + 0.04f, obstacle);
        return top && top->normal.y > groundNormal;
    };
    const auto resolve = [&](Vec3& center) {
        for (int pass = 0; pass < 4; ++pass) {
            bool pushed = false;
            for (const auto& [obstacle, loose] : obstacles) {
                capsule.center = center;
                const SurfaceOffset gap = Gap(capsule, obstacle);
                if (gap.distance >= 0) continue;
                const float depth = skin - gap.distance;
                const Vec3 normal = gap.normal;
                const Vec3 across{normal.x, 0, normal.z};
                if (loose) {
                    if (glm::length(across) < 0.3f) continue;
                    center += Normalized(across) * (depth / glm::length(across));
                } else if (normal.y > groundNormal ||
                           (dropping && normal.y > 0.05f && standsOn(obstacle, center, normal))) {
                    center.y += depth / normal.y;  // straight up, so that it neither slides down slopes nor off edges
                    onGround = true;
                } else if (normal.y > 0 && glm::length(across) > 0.05f) {
                    // A steep slope or the edge of something too high: it holds the walker back but lifts it not.
                    center += Normalized(across) * (depth / glm::length(across));
                } else {
                    center += normal * depth;
                }
                pushed = true;
            }
            if (!pushed) break;
        }
    };
    const auto travel = [&](Vec3& center, Vec3 offset) {
        const float limit = std::max(capsule.radius * 0.5f, 0.01f);
        const int parts = std::max(1, static_cast<int>(std::ceil(glm::length(offset) / limit)));
        for (int i = 0; i < parts; ++i) {
            center += offset / static_cast<float>(parts);
            resolve(center);
        }
    };

    // Up by a step, across, then down by the step and the fall: low steps pass beneath it on the way across.
    Vec3 center = start;
    resolve(center);
    const float before = center.y;
    travel(center, {0, lift, 0});
    const float lifted = center.y - before;
    onGround = false;
    travel(center, step);
    onGround = false;
    dropping = true;
    travel(center, {0, -lifted - fall, 0});

    grounded = onGround;
    if (grounded) fallSpeed = 0;
    pose.SetPosition(center + toOrigin);
    return grounded;
}

}  // namespace ink

/*
 * Keeps a shared list of started spawners and places new objects inside their zones. A spawner
 * joins the list on start and leaves it on destruction, and each access to the list first prunes
 * dead references. Callers pick a spawner, for instance the one closest to the player, and then
 * ask it for an object or for a point in its safe box.
 */
#include "game/shop/ObjectSpawner.h"

#include <algorithm>
#include <limits>

#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Random.h"
#include "game/core/PlayerManager.h"
#include "game/player/PlayerObject.h"

namespace ink {

INK_REGISTER(ObjectSpawner);

namespace {

std::vector<Ref<ObjectSpawner>>& Registered() {
    static std::vector<Ref<ObjectSpawner>> spawners;
    RemoveDead(spawners);
    return spawners;
}

}  // namespace

void ObjectSpawner::Describe(Fields& fields) {
    fields("SpawnColliders", SpawnColliders)("SaveAreaLeft", SaveAreaLeft)("SaveAreaRight", SaveAreaRight);
}

void ObjectSpawner::OnStart() {
    Registered().emplace_back(this);
}

void ObjectSpawner::OnDestroy() {
    std::erase_if(Registered(), [this](const Ref<ObjectSpawner>& spawner) { return spawner.get() == this; });
}

const std::vector<Ref<ObjectSpawner>>& ObjectSpawner::Spawners() {
    return Registered();
}

SceneObject& ObjectSpawner::SpawnObject(const Template& prefab, Vec3 point) {
    return Instantiate(prefab, point, noRotation, &transform());
}

SceneObject& ObjectSpawner::SpawnObject(const Template& prefab) {
    RemoveDead(SpawnColliders);
    // With no live sphere left, the object appears at the spawner's own position.
    if (SpawnColliders.empty()) return SpawnObject(prefab, transform().Position());
    SphereCollider& sphere = *SpawnColliders[Random::Range(0, static_cast<int>(SpawnColliders.size()))];
    // The sphere's centre is relative to its own transform, so it is converted to world space
    // before the random offset is added.
    const Vec3 centre = sphere.transform().TransformPoint(sphere.Center());
    return SpawnObject(prefab, centre + Random::InsideUnitSphere() * sphere.Radius());
}

Vec3 ObjectSpawner::GetSaveAreaPosition() const {
    // A missing left corner falls back to the spawner's position and a missing right corner to the
    // left one, which shrinks the box to a single point.
    const Vec3 left = SaveAreaLeft ? SaveAreaLeft->Position() : transform().Position();
    const Vec3 right = SaveAreaRight ? SaveAreaRight->Position() : left;
    Vec3 point;
    // Each axis gets its own draw, so points fill the box, not just its diagonal. The corners may
    // be in either order: from 6 to 2 with a draw of 0.25 gives 5.
    for (int axis = 0; axis < 3; ++axis) point[axis] = left[axis] + Random::Value() * (right[axis] - left[axis]);
    return point;
}

ObjectSpawner* ObjectSpawner::GetPlayerClosestSpawner() {
    const auto& spawners = Registered();
    if (spawners.empty()) return nullptr;
    PlayerManager* players = PlayerManager::Instance;
    PlayerObject* player = players ? players->PlayerObject().get() : nullptr;
    // Without a player there is no distance to compare, so the spawner that started first is used.
    if (!player) return spawners.front();
    const Vec3 from = player->transform().Position();
    ObjectSpawner* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Ref<ObjectSpawner>& spawner : spawners) {
        const float distance = glm::distance(from, spawner->transform().Position());
        if (distance < best) {  // strictly nearer, so the earliest wins a tie
            best = distance;
            closest = spawner;
        }
    }
    return closest;
}

}  // namespace ink

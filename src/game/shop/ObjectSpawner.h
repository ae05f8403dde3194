#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace ink {

class SphereCollider;
class Template;

/// A zone in which cardboxes appear: spawned boxes become its children at a random point of one of its spheres.
/// Restored boxes that were saved out of reach go to a random point of its safe box instead.
class ObjectSpawner final : public Component {
public:
    void Describe(Fields& fields) override;

    SceneObject& SpawnObject(const Template& prefab, Vec3 point);
    /// At a random point inside a randomly chosen spawn sphere.
    SceneObject& SpawnObject(const Template& prefab);
    /// A random point of the box between the two safe corners.
    Vec3 GetSaveAreaPosition() const;

    /// The live spawner nearest the player, the earliest on ties; null when none lives.
    static ObjectSpawner* GetPlayerClosestSpawner();
    /// Every live spawner, in the order in which they started.
    static const std::vector<Ref<ObjectSpawner>>& Spawners();

private:
    void OnStart() override;
    void OnDestroy() override;

    std::vector<Ref<SphereCollider>> SpawnColliders;
    Ref<Transform> SaveAreaLeft;
    Ref<Transform> SaveAreaRight;
};

}  // namespace ink

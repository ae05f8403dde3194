#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace ink {

class Template;

/// Brings customer bodies into the scene at the spawn points. Customers are drawn from a shuffle bag, so every body
/// comes once before any comes again; the spawn points double as the exits.
class ClientSpawner final : public Component {
public:
    void Describe(Fields& fields) override;

    /// A customer from the bag at a random spawn point, under ClientsParent; `npcIndex` is its template's index.
    SceneObject* SpawnNextClient(int& npcIndex);
    /// A customer of the given template at a random spawn point; the bag and the prohibited templates play no part.
    SceneObject* SpawnClient(int npcIndex);
    /// A random spawn point, as an exit.
    Transform* GetLeaveTransform() const;
    /// A passer-by that walks in a straight line from the first citizens' point to the second and goes.
    SceneObject* SpawnNextCitizen();
    /// Fills the bag with the allowed templates in random order.
    void InitRandomClients();

    const std::vector<const Template*>& ClientPrefabs() const { return clientPrefabs; }
    const std::vector<const Template*>& RandomizedClients() const { return randomizedClients; }
    const std::vector<Ref<Transform>>& ClientSpawnPoints() const { return clientSpawnPoints; }

private:
    void OnCreate() override;
    /// Draws from the bag, refilling it first when it is empty; null when no template is allowed.
    const Template* DrawFromBag();
    SceneObject* Create(const Template& prefab, Transform& point, Transform* parent);

    std::vector<const Template*> clientPrefabs;
    std::vector<const Template*> randomizedClients;
    std::vector<Ref<Transform>> clientSpawnPoints;
    std::vector<Ref<Transform>> citizensSpawnPoints;
    Ref<Transform> CitizensParent;
    Ref<Transform> ClientsParent;
    std::vector<int> ProhibitedClientPrefabsIndices;
    bool reportedNothingToSend = false;
};

}  // namespace ink

/*
 * Creates customer and passer-by bodies from templates at the scene's spawn points.
 * SpawnNextClient and SpawnNextCitizen draw from one shared bag, so a passer-by uses up an entry a
 * customer could have had; the bag is filled on creation and again once a draw finds it empty.
 * SpawnClient goes round the bag and takes a position in clientPrefabs, the same index that
 * SpawnNextClient hands back.
 */
#include "game/customers/ClientSpawner.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "engine/scene/Random.h"
#include "game/customers/WalkingClient.h"

namespace ink {

INK_REGISTER(ClientSpawner);

void ClientSpawner::Describe(Fields& fields) {
    fields("ClientPrefabs", clientPrefabs)("ClientSpawnPoints", clientSpawnPoints)(
        "CitizensSpawnPoints", citizensSpawnPoints)("CitizensParent", CitizensParent)("ClientsParent", ClientsParent)(
        "ProhibitedClientPrefabsIndices", ProhibitedClientPrefabsIndices);
}

void ClientSpawner::OnCreate() {
    InitRandomClients();
}

void ClientSpawner::InitRandomClients() {
    std::vector<const Template*> allowed;
    // Null templates are left out along with the prohibited positions: of five templates with 1
    // and 3 prohibited, 0, 2 and 4 go in.
    for (size_t i = 0; i < clientPrefabs.size(); ++i) {
        if (std::ranges::find(ProhibitedClientPrefabsIndices, static_cast<int>(i)) ==
                ProhibitedClientPrefabsIndices.end() &&
            clientPrefabs[i]) {
            allowed.push_back(clientPrefabs[i]);
        }
    }
    // The templates are appended, so a call while the bag still holds some adds a second round to
    // it.
    while (!allowed.empty()) {
        const auto drawn = allowed.begin() + Random::Range(0, static_cast<int>(allowed.size()));
        randomizedClients.push_back(*drawn);
        allowed.erase(drawn);
    }
}

const Template* ClientSpawner::DrawFromBag() {
    if (randomizedClients.empty()) InitRandomClients();
    // Still empty after the refill means that no template is allowed.
    if (randomizedClients.empty()) return nullptr;
    const auto drawn = randomizedClients.begin() + Random::Range(0, static_cast<int>(randomizedClients.size()));
    // The pointer is copied out first because erase invalidates the iterator.
    const Template* prefab = *drawn;
    randomizedClients.erase(drawn);
    return prefab;
}

SceneObject* ClientSpawner::Create(const Template& prefab, Transform& point, Transform* parent) {
    return &Instantiate(prefab, point.Position(), point.Rotation(), parent);
}

SceneObject* ClientSpawner::SpawnNextClient(int& npcIndex) {
    npcIndex = 0;
    // The point is chosen before the body, so a call without a point takes nothing from the bag. A
    // null entry among the points counts as no point, and npcIndex then stays 0.
    Transform* point = clientSpawnPoints.empty() ? nullptr : GetLeaveTransform();
    const Template* prefab = point ? DrawFromBag() : nullptr;
    if (!point || !prefab) {
        // The manager asks again every frame: say it once.
        if (!reportedNothingToSend) {
            Log::Error("The customer spawner has no {} to send customers from", point ? "allowed body" : "spawn point");
        }
        reportedNothingToSend = true;
        return nullptr;
    }
    // The bag holds pointers taken from clientPrefabs, so the search finds one; a template listed
    // twice gives its lower position.
    npcIndex = static_cast<int>(std::ranges::find(clientPrefabs, prefab) - clientPrefabs.begin());
    return Create(*prefab, *point, ClientsParent.get());
}

SceneObject* ClientSpawner::SpawnClient(int npcIndex) {
    if (npcIndex < 0 || npcIndex >= static_cast<int>(clientPrefabs.size()) ||
        !clientPrefabs[static_cast<size_t>(npcIndex)] || clientSpawnPoints.empty()) {
        Log::Error("The customer spawner has no body {} to send", npcIndex);
        return nullptr;
    }
    Transform* point =
        clientSpawnPoints[static_cast<size_t>(Random::Range(0, static_cast<int>(clientSpawnPoints.size())))];
    if (!point) return nullptr;
    return Create(*clientPrefabs[static_cast<size_t>(npcIndex)], *point, ClientsParent.get());
}

Transform* ClientSpawner::GetLeaveTransform() const {
    if (clientSpawnPoints.empty()) return nullptr;
    return clientSpawnPoints[static_cast<size_t>(Random::Range(0, static_cast<int>(clientSpawnPoints.size())))];
}

SceneObject* ClientSpawner::SpawnNextCitizen() {
    if (citizensSpawnPoints.empty() || !citizensSpawnPoints.front()) return nullptr;
    const Template* prefab = DrawFromBag();
    if (!prefab) return nullptr;
    Transform& start = *citizensSpawnPoints.front();
    Transform* end = citizensSpawnPoints.size() > 1 ? citizensSpawnPoints[1].get() : &start;
    // With one point, or a null second one, the walk ends where it begins.
    if (!end) end = &start;
    SceneObject* citizen = Create(*prefab, start, CitizensParent.get());
    if (WalkingClient* walker = citizen->GetComponent<WalkingClient>()) {
        walker->GoToLinear(end->Position());
    } else {
        // A body without a WalkingClient could not walk off, so it is removed at once; its bag
        // entry stays used.
        Destroy(*citizen);
        return nullptr;
    }
    return citizen;
}

}  // namespace ink

#pragma once

#include <map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Random.h"

namespace ink {

class Template;
class WorkerBrainProvider;
class WorkerNPC;
class WorkerService;

/// Brings workers into the shop: each at the next of the shuffled spawn points, which is also its home, with its
/// service's waiting and hired points and a brain from the service's provider.
///
/// The spawner knows four kinds of worker by their services (the shop's cashier, the parlour's tattooist and cleaner,
/// and the hotel's maid), each with a point to wait at for hire and a point to stand at when idle at work; a service
/// it does not know cannot be spawned.
class WorkerSpawner final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The new worker, or null for a service without points or a missing template.
    WorkerNPC* Spawn(const Template& workerPrefab, const WorkerBrainProvider& brainProvider,
                     WorkerService& workerService);
    /// Every spawn point once, in a random order, before any comes again.
    Transform* GetSpawnPoint();
    Transform* GetWaitForHirePoint(const WorkerService& service) const;
    Transform* GetHiredPoint(const WorkerService& service) const;
    /// The first living worker of the service, or null.
    WorkerNPC* GetWorkerOfService(const WorkerService& service) const;
    void SendAllWorkersHome();
    void SendWorkersWithoutJobHome();
    void SendWorkerHome(WorkerNPC& worker);
    void DestroyAllWorkersInstant();
    bool IsAnyWorkerHired() const;
    bool IsAnyWorkerHired(const WorkerService& service) const;
    /// A random point between the two.
    static Vec3 GetRandomPosition(Vec3 left, Vec3 right);
    /// A random one of the points.
    static Vec3 GetRandomPosition(const std::vector<Ref<Transform>>& from);

    int SpawnedNPCCount() const { return static_cast<int>(_spawnedNPCs.size()); }
    const std::vector<Ref<WorkerNPC>>& SpawnedNPCs() const { return _spawnedNPCs; }
    Transform* WaitForHirePositionsContainer() const { return waitForHirePositionsContainer.get(); }

private:
    void OnStart() override;
    void BuildPointMaps();
    void OnWorkerWentHome(WorkerNPC* worker);
    void ShuffleSpawnPoints();

    std::vector<Ref<Transform>> _spawnPoints;
    std::vector<Ref<Transform>> _waitForHirePositions;
    Vec2 _minMaxWorkerSpeed{1, 1};
    WorkerService* _cleanerWorkerService = nullptr;
    WorkerService* _cashierWorkerService = nullptr;
    WorkerService* _tattooistWorkerService = nullptr;
    WorkerService* _maidWorkerService = nullptr;
    Ref<Transform> _cleanerWorkerPoint;
    Ref<Transform> _cashierWorkerPoint;
    Ref<Transform> _tattooistWorkerPoint;
    Ref<Transform> _maidWorkerPoint;
    Ref<Transform> _cleanerWorkerHiredPoint;
    Ref<Transform> _cashierWorkerHiredPoint;
    Ref<Transform> _tattooistWorkerHiredPoint;
    Ref<Transform> _maidWorkerHiredPoint;
    Ref<Transform> waitForHirePositionsContainer;
    std::vector<Ref<Transform>> _spawnPointsShuffled;
    int _currentSpawnPointIndex = 0;
    std::vector<Ref<WorkerNPC>> _spawnedNPCs;
    std::map<const WorkerService*, Ref<Transform>> workersWaitForHirePoints;
    std::map<const WorkerService*, Ref<Transform>> workersHiredPoints;
    bool pointsBuilt = false;
    /// The workers' draws, apart from the rest of the game's.
    Random::Stream random{"workers.spawner"};
};

}  // namespace ink

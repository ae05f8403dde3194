#pragma once

#include <map>
#include <vector>

#include "engine/scene/Random.h"
#include "game/core/Singleton.h"

namespace ink {

class Template;
class WorkerBrainProvider;
class WorkerNPC;
class WorkerService;
class WorkerSpawner;
enum class DayStateType;

/// Keeps the shop staffed. Every few seconds of daytime it sees to it that each worker service the store level allows
/// has a worker: one at work while the service runs, else a job seeker waiting to be hired. At night it sends everyone
/// home, and at the day's end it removes whoever is still there.
///
/// It keeps at most one worker per service: a worker counts until it is gone, so a laid-off worker who is still
/// walking out is replaced only after leaving, and never sooner than two seconds after the lay-off.
class WorkerManager final : public Singleton<WorkerManager> {
public:
    void Describe(Fields& fields) override;

    /// Called once the world is built from the save.
    void Init();
    /// Spawns a worker of the service and registers it; null when the service cannot be spawned.
    WorkerNPC* SpawnWorker(const Template& workerPrefab, const WorkerBrainProvider& brainProvider,
                           WorkerService& workerService);
    void RegisterWorkerLayoff(WorkerNPC& worker);
    void UnregisterWorker(WorkerNPC& worker);
    WorkerNPC* GetWorkerOfService(const WorkerService& service) const;
    void SendWorkerHome(WorkerNPC& worker);
    bool IsAnyWorkerHired() const;
    bool IsAnyWorkerHired(const WorkerService& service) const;
    /// A new interval to the next pass.
    void ResetSpawnTimer();
    /// Moves the job seekers' waiting points to where a reception upgrade puts them, local to their parent.
    void UpdateWaitForHireWorkersPositions(Vec3 workersWaitForHireLocalPosition);

    WorkerSpawner* Spawner() const { return _workerSpawner.get(); }
    /// Registered workers of the service, the leaving ones too.
    const std::vector<Ref<WorkerNPC>>& WorkersOf(const WorkerService& service) const;
    bool SpawnWorkers() const { return _spawnWorkers; }
    float SpawnTimer() const { return _spawnTimer; }

    /// A lay-off holds a new job seeker of that service back this long, in seconds of engine time.
    static constexpr double layoffRespawnDelay = 2;

private:
    void OnInstanceCreated() override;
    void OnStart() override;
    void Update() override;
    void Pass();
    void OnDayStateChanged(DayStateType state);
    void OnDayEnd();

    Ref<WorkerSpawner> _workerSpawner;
    Vec2 _minMaxSpawnTime{5, 10};  // seconds between passes
    int _maxWorkersAtTime = 1;
    std::map<const WorkerService*, std::vector<Ref<WorkerNPC>>> workersPerService;
    std::map<const WorkerService*, double> lastWorkerLayoffOrHisServiceExpiredTime;
    bool _allowWorkersSpawn = false;
    bool _spawnWorkers = false;
    float _spawnTimer = 3;  // seconds
    bool initialized = false;
    /// The passes draw apart from the rest of the game, so that staffing the shop shifts no customer's choices.
    Random::Stream random{"workers.manager"};
};

}  // namespace ink

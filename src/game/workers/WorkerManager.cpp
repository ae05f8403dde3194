/*
 * Staffs the services in timed passes. Update counts the timer down while the game is loaded and
 * spawning is on; Pass then goes through the worker services, fills the empty ones and draws the
 * next interval. The registry workersPerService decides what is empty: SpawnWorker adds to it, and
 * UnregisterWorker takes a worker out. The day clock turns spawning on and off, while sending home
 * and removing workers is handed to the spawner.
 */
#include "game/workers/WorkerManager.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/save/DataSaver.h"
#include "game/services/StoreServicesManager.h"
#include "game/services/WorkerService.h"
#include "game/workers/WorkerNPC.h"
#include "game/workers/WorkerSpawner.h"

namespace ink {

INK_REGISTER(WorkerManager);

namespace {
// Lets WorkersOf return a reference for a service without an entry, and without adding one to the
// map.
const std::vector<Ref<WorkerNPC>> noWorkers;
}

void WorkerManager::Describe(Fields& fields) {
    fields.Required("_workerSpawner", _workerSpawner);
    fields("_minMaxSpawnTime", _minMaxSpawnTime)("_maxWorkersAtTime", _maxWorkersAtTime)("_allowWorkersSpawn",
                                                                                         _allowWorkersSpawn);
    // Equal ends are allowed and give a fixed interval: 5 and 10 pass, 7 and 7 pass, 10 and 5
    // fail.
    if (_minMaxSpawnTime.x > _minMaxSpawnTime.y || _minMaxSpawnTime.x < 0)
        fields.Fail("_minMaxSpawnTime must be a range of seconds, the smaller first");
}

void WorkerManager::OnInstanceCreated() {
    // Before the save is loaded: the clock announces day or night as it restores, and a load into the night must
    // find the manager listening.
    GameTimeManager::e_OnDayStateChanged.Subscribe(this, &WorkerManager::OnDayStateChanged);
}

void WorkerManager::OnStart() {
    _spawnTimer = 1;
}

void WorkerManager::Init() {
    workersPerService.clear();
    lastWorkerLayoffOrHisServiceExpiredTime.clear();
    // Init can run again for a rebuilt world. The registries are emptied each time, but a second
    // subscription would make OnDayEnd run twice.
    if (!initialized) GameTimeManager::DayEnd.Subscribe(this, &WorkerManager::OnDayEnd);
    initialized = true;
}

void WorkerManager::Update() {
    const GameManager* game = GameManager::Instance;
    // The timer stands still under these conditions, so after a night it goes on from where it
    // stopped.
    if (!game || !game->DataLoaded || !_spawnWorkers) return;
    _spawnTimer -= Time::Delta();
    if (_spawnTimer > 0) return;
    Pass();
}

void WorkerManager::Pass() {
    const StoreServicesManager* services = StoreServicesManager::Instance;
    // Without a saver the level counts as 0, which leaves only the services that require no level.
    const int storeLevel = DataSaver::Instance ? DataSaver::Instance->GetStoreLevel() : 0;
    if (services) {
        for (WorkerService* service : services->WorkerServices()) {
            if (!service || storeLevel < service->RequiredStoreLevel) continue;
            const bool registered = !WorkersOf(*service).empty();
            const Template* prefab = service->GetWorkerPrefab();
            const WorkerBrainProvider* provider = service->GetBrainProvider();
            if (!prefab || !provider) continue;
            // A running service gets a worker that starts at once, without being hired. A worker
            // already registered is left as it is, even one on its way out, so the pass only fills
            // empty places.
            if (services->IsServiceActive(*service)) {
                if (registered) continue;
                if (WorkerNPC* worker = SpawnWorker(*prefab, *provider, *service)) worker->StartWork();
                continue;
            }
            if (registered) continue;
            // Only job seekers are held back. After a lay-off at 100 s, a pass at 101.5 s skips
            // the service, while one at 102 s may spawn, as 2 is not less than 2.
            const auto layoff = lastWorkerLayoffOrHisServiceExpiredTime.find(service);
            if (layoff != lastWorkerLayoffOrHisServiceExpiredTime.end() &&
                Time::Now() - layoff->second < layoffRespawnDelay)
                continue;
            if (WorkerNPC* seeker = SpawnWorker(*prefab, *provider, *service)) {
                seeker->WorkerWasHired.Subscribe(
                    this, [](WorkerNPC*) { Log::Info("<color=magenta>WORKER WAS HIRED</color>"); });
            }
        }
    }
    // Needed after every pass, also one that spawned nobody: a timer left at zero or below would
    // start a pass on each update.
    ResetSpawnTimer();
}

WorkerNPC* WorkerManager::SpawnWorker(const Template& workerPrefab, const WorkerBrainProvider& brainProvider,
                                      WorkerService& workerService) {
    if (!_workerSpawner) return nullptr;
    WorkerNPC* worker = _workerSpawner->Spawn(workerPrefab, brainProvider, workerService);
    // A failed spawn registers nothing, so the service stays empty and the next pass tries it
    // again.
    if (worker) workersPerService[&workerService].emplace_back(worker);
    return worker;
}

void WorkerManager::RegisterWorkerLayoff(WorkerNPC& worker) {
    if (const WorkerService* service = worker.GetService())
        lastWorkerLayoffOrHisServiceExpiredTime[service] = Time::Now();
}

void WorkerManager::UnregisterWorker(WorkerNPC& worker) {
    for (auto& [service, workers] : workersPerService) {
        // Searches the lists of all services, so it does not depend on the worker still knowing
        // its own, and clears out references whose worker is already gone.
        std::erase_if(workers, [&worker](const Ref<WorkerNPC>& w) { return !w || w.get() == &worker; });
    }
}

const std::vector<Ref<WorkerNPC>>& WorkerManager::WorkersOf(const WorkerService& service) const {
    const auto at = workersPerService.find(&service);
    return at == workersPerService.end() ? noWorkers : at->second;
}

WorkerNPC* WorkerManager::GetWorkerOfService(const WorkerService& service) const {
    return _workerSpawner ? _workerSpawner->GetWorkerOfService(service) : nullptr;
}

void WorkerManager::SendWorkerHome(WorkerNPC& worker) {
    if (_workerSpawner) _workerSpawner->SendWorkerHome(worker);
}

bool WorkerManager::IsAnyWorkerHired() const {
    return _workerSpawner && _workerSpawner->IsAnyWorkerHired();
}

bool WorkerManager::IsAnyWorkerHired(const WorkerService& service) const {
    return _workerSpawner && _workerSpawner->IsAnyWorkerHired(service);
}

void WorkerManager::ResetSpawnTimer() {
    _spawnTimer = random.Range(_minMaxSpawnTime.x, _minMaxSpawnTime.y);
}

void WorkerManager::UpdateWaitForHireWorkersPositions(Vec3 workersWaitForHireLocalPosition) {
    if (Transform* container = _workerSpawner ? _workerSpawner->WaitForHirePositionsContainer() : nullptr)
        container->SetLocalPosition(workersWaitForHireLocalPosition);
}

void WorkerManager::OnDayStateChanged(DayStateType state) {
    if (state == DayStateType::Night) {
        // Turned off before the workers are sent home, so that no pass fills the places they leave
        // during the night.
        _spawnWorkers = false;
        if (_workerSpawner) _workerSpawner->SendAllWorkersHome();
    } else {
        _spawnWorkers = true;
    }
}

void WorkerManager::OnDayEnd() {
    if (_workerSpawner) _workerSpawner->DestroyAllWorkersInstant();
}

}  // namespace ink

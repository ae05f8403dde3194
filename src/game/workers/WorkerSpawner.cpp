/*
 * Creates workers at random spawn points and keeps the list of those present. Spawn checks the
 * service's points first, places the body, lists it, then hands it its data and brain through
 * Setup. A worker's WorkerWentHome event leads back to OnWorkerWentHome, which takes it off the
 * list, so the methods that send home or destroy only give the order. The two point maps are keyed
 * by the service's address and filled once, by OnStart or an earlier Spawn.
 */
#include "game/workers/WorkerSpawner.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/Random.h"
#include "game/services/WorkerService.h"
#include "game/workers/IWorkerBrain.h"
#include "game/workers/WorkerBrainProvider.h"
#include "game/workers/WorkerNPC.h"

namespace ink {

INK_REGISTER(WorkerSpawner);

void WorkerSpawner::Describe(Fields& fields) {
    fields("_spawnPoints", _spawnPoints)("_waitForHirePositions", _waitForHirePositions)(
        "_minMaxWorkerSpeed", _minMaxWorkerSpeed)("_cleanerWorkerService", _cleanerWorkerService)(
        "_cashierWorkerService", _cashierWorkerService)("_tattooistWorkerService", _tattooistWorkerService)(
        "_cleanerWorkerPoint", _cleanerWorkerPoint)("_cashierWorkerPoint", _cashierWorkerPoint)(
        "_tattooistWorkerPoint", _tattooistWorkerPoint)("_cleanerWorkerHiredPoint", _cleanerWorkerHiredPoint)(
        "_cashierWorkerHiredPoint", _cashierWorkerHiredPoint)("_tattooistWorkerHiredPoint", _tattooistWorkerHiredPoint)(
        "waitForHirePositionsContainer", waitForHirePositionsContainer);
    fields("_maidWorkerService", _maidWorkerService)("_maidWorkerPoint", _maidWorkerPoint)("_maidWorkerHiredPoint",
                                                                                           _maidWorkerHiredPoint);
    // Equal ends pass, as in the default {1, 1}; {0, 2} fails because its lower end is not above
    // zero.
    if (_minMaxWorkerSpeed.x > _minMaxWorkerSpeed.y || _minMaxWorkerSpeed.x <= 0)
        fields.Fail("_minMaxWorkerSpeed must be a positive range, the smaller first");
}

void WorkerSpawner::OnStart() {
    BuildPointMaps();
}

void WorkerSpawner::BuildPointMaps() {
    // OnStart and Spawn both come here, so a worker can be spawned before this component has
    // started.
    if (pointsBuilt) return;
    pointsBuilt = true;
    const auto add = [this](const WorkerService* service, const Ref<Transform>& wait, const Ref<Transform>& hired) {
        if (!service) return;
        // A service whose point is unset still gets an entry, with an empty Ref, and Spawn then
        // refuses it like an unknown service. If two kinds share one service, the later add
        // replaces the earlier points.
        workersWaitForHirePoints[service] = wait;
        workersHiredPoints[service] = hired;
    };
    add(_cleanerWorkerService, _cleanerWorkerPoint, _cleanerWorkerHiredPoint);
    add(_cashierWorkerService, _cashierWorkerPoint, _cashierWorkerHiredPoint);
    add(_tattooistWorkerService, _tattooistWorkerPoint, _tattooistWorkerHiredPoint);
    add(_maidWorkerService, _maidWorkerPoint, _maidWorkerHiredPoint);
}

WorkerNPC* WorkerSpawner::Spawn(const Template& workerPrefab, const WorkerBrainProvider& brainProvider,
                                WorkerService& workerService) {
    BuildPointMaps();
    Transform* waitPoint = GetWaitForHirePoint(workerService);
    Transform* hiredPoint = GetHiredPoint(workerService);
    if (!waitPoint || !hiredPoint) {
        Log::Error("Cannot spawn a worker of {}: the spawner has no waiting and hired point for it",
                   workerService.ServiceID);
        return nullptr;
    }
    // Taken only once the service's points are known, because each call uses up a place in the
    // round, even when the template then proves unusable.
    Transform* spawnPoint = GetSpawnPoint();
    if (!spawnPoint) {
        Log::Error("Cannot spawn a worker of {}: the spawner has no spawn points", workerService.ServiceID);
        return nullptr;
    }
    SceneObject& body = Instantiate(workerPrefab, spawnPoint->Position(), noRotation, nullptr);
    WorkerNPC* worker = body.GetComponent<WorkerNPC>();
    if (!worker) {
        Log::Error("The worker template of {} has no WorkerNPC", workerService.ServiceID);
        // The body is already in the scene here, so it must be removed again; it has not been
        // listed or subscribed to yet.
        Destroy(body);
        return nullptr;
    }
    // Subscribing and listing come before the brain is made and Setup runs, so code called from
    // there already finds the worker in the list, and its leaving would be heard.
    worker->WorkerWentHome.Subscribe(this, &WorkerSpawner::OnWorkerWentHome);
    _spawnedNPCs.emplace_back(worker);

    // The seed's draw comes before the speed's. Swapping them would give both different values for
    // the same state of the stream. A draw of 0.25 makes the seed 250000.
    const float u = random.Value();
    WorkerNPCBaseData data;
    data.WorkSpeed = random.Range(_minMaxWorkerSpeed.x, _minMaxWorkerSpeed.y);
    std::unique_ptr<IWorkerBrain> brain = brainProvider.Get(*worker, workerService);
    data.Seed = static_cast<int>(u * 1000000);
    data.WorkerService = &workerService;
    // Kept as a position, not a Transform, so the worker's home stays where the spawn point stood
    // at this moment.
    data.HomePosition = spawnPoint->Position();
    data.LookingForJobPosition = waitPoint;
    data.HiredPosition = hiredPoint;
    worker->Setup(data, std::move(brain));
    Log::Info("Spawned worker!");
    return worker;
}

Transform* WorkerSpawner::GetSpawnPoint() {
    if (_spawnPoints.empty()) return nullptr;
    // The first call copies the configured points, so shuffling leaves _spawnPoints in its own
    // order.
    if (_spawnPointsShuffled.empty()) {
        _spawnPointsShuffled = _spawnPoints;
        ShuffleSpawnPoints();
    }
    Transform* point = _spawnPointsShuffled[_currentSpawnPointIndex].get();
    // With three points, the third call brings the index to 3, resets it to 0 and reshuffles for
    // the next round. The point to return was read before that. The last point of one round may
    // also be the first of the next.
    if (++_currentSpawnPointIndex >= static_cast<int>(_spawnPointsShuffled.size())) {
        _currentSpawnPointIndex = 0;
        ShuffleSpawnPoints();
    }
    return point;
}

void WorkerSpawner::ShuffleSpawnPoints() {
    std::vector<Ref<Transform>>& points = _spawnPointsShuffled;
    // A Fisher-Yates shuffle: each step swaps a random item among the first n into place n - 1,
    // which later steps leave alone. Four points take three draws, with n at 4, 3 and 2.
    for (int n = static_cast<int>(points.size()); n > 1; --n) std::swap(points[random.Range(0, n)], points[n - 1]);
}

Transform* WorkerSpawner::GetWaitForHirePoint(const WorkerService& service) const {
    const auto at = workersWaitForHirePoints.find(&service);
    // Null means either an unknown service or a known one whose point is empty.
    return at == workersWaitForHirePoints.end() ? nullptr : at->second.get();
}

Transform* WorkerSpawner::GetHiredPoint(const WorkerService& service) const {
    const auto at = workersHiredPoints.find(&service);
    return at == workersHiredPoints.end() ? nullptr : at->second.get();
}

WorkerNPC* WorkerSpawner::GetWorkerOfService(const WorkerService& service) const {
    for (const Ref<WorkerNPC>& worker : _spawnedNPCs) {
        // The state is not looked at, so a worker on its way home still counts until it is off the
        // list.
        if (worker && worker->GetService() == &service) return worker.get();
    }
    return nullptr;
}

void WorkerSpawner::SendAllWorkersHome() {
    // The loop runs over a copy because a worker raising WorkerWentHome would be erased from
    // _spawnedNPCs, which would invalidate the iteration.
    for (const Ref<WorkerNPC>& worker : std::vector<Ref<WorkerNPC>>(_spawnedNPCs)) {
        if (worker) worker->StartGoHome();
    }
}

void WorkerSpawner::SendWorkersWithoutJobHome() {
    for (const Ref<WorkerNPC>& worker : std::vector<Ref<WorkerNPC>>(_spawnedNPCs)) {
        if (worker && worker->State() == WorkerState::LookingForJob) worker->StartGoHome();
    }
}

void WorkerSpawner::SendWorkerHome(WorkerNPC& worker) {
    worker.StartGoHome();
}

void WorkerSpawner::DestroyAllWorkersInstant() {
    for (const Ref<WorkerNPC>& worker : std::vector<Ref<WorkerNPC>>(_spawnedNPCs)) {
        if (worker) worker->DestroyInstant();
    }
}

bool WorkerSpawner::IsAnyWorkerHired() const {
    for (const Ref<WorkerNPC>& worker : _spawnedNPCs) {
        if (worker && worker->State() == WorkerState::Working) return true;
    }
    return false;
}

bool WorkerSpawner::IsAnyWorkerHired(const WorkerService& service) const {
    for (const Ref<WorkerNPC>& worker : _spawnedNPCs) {
        if (worker && worker->State() == WorkerState::Working && worker->GetService() == &service) return true;
    }
    return false;
}

Vec3 WorkerSpawner::GetRandomPosition(Vec3 left, Vec3 right) {
    // One factor scales the whole difference, so the result lies on the line between the points,
    // not anywhere in the box they span.
    return left + (right - left) * Random::Value();
}

Vec3 WorkerSpawner::GetRandomPosition(const std::vector<Ref<Transform>>& from) {
    if (from.empty()) return Vec3{0};
    const Ref<Transform>& point = from[Random::Range(0, static_cast<int>(from.size()))];
    return point ? point->Position() : Vec3{0};
}

void WorkerSpawner::OnWorkerWentHome(WorkerNPC* worker) {
    // Entries whose worker no longer exists are cleared out along with the one that left.
    std::erase_if(_spawnedNPCs, [worker](const Ref<WorkerNPC>& w) { return !w || w.get() == worker; });
}

}  // namespace ink

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/core/GameTimeSpan.h"
#include "game/core/Singleton.h"
#include "game/save/SaveRecords.h"

namespace ink {

class IWorkerBrain;
class StoreService;
class WorkerNPC;
class WorkerService;
struct RunServiceContext;

/// Runs the store services by their kind and keeps the running ones: an instant service runs and is done; a
/// time-based one runs until its end on the game's clock and starts again each morning and after each load; a
/// permanent one runs for good. The running ones are the save's active services, and leave it when they expire.
class StoreServicesManager final : public Singleton<StoreServicesManager> {
public:
    void Describe(Fields& fields) override;

    /// Raised after a service started, and after one stopped or expired.
    Event<StoreService*> ServiceDidStarted;
    Event<StoreService*> ServiceDidStopped;
    /// Raised by the services tab after a purchase.
    static inline Event<StoreService*> OnServiceBuy;

    /// Restores the saved services and starts those still running. Called once by the game's start-up.
    void Init();
    bool IsServiceActive(const StoreService& storeService) const;
    /// Not running yet, and its own rule lets it run.
    bool CanRunService(StoreService& storeService) const;
    /// Runs the service by its kind. A time-based service needs a RunWorkerServiceContext, which gives its days.
    void RunService(StoreService& service, const RunServiceContext& runServiceContext);
    /// The running service's end less now; zero, and an error, for one that does not run.
    GameTimeSpan GetServiceTimeLeft(const StoreService& storeService) const;
    /// Stops a running service at once, as when its worker is laid off.
    void ForceTerminateActiveService(StoreService& storeService);
    /// The worker service whose brains are of the kind of `workerBrain`; null when none builds such brains.
    WorkerService* GetProperWorkerService(WorkerNPC& npc, const IWorkerBrain& workerBrain) const;
    bool IsFastMovingServiceActive() const;
    /// Null for an unknown id.
    StoreService* GetByID(std::string_view id) const;

    const std::vector<StoreService*>& Services() const { return services; }
    const std::vector<ActiveStoreServiceRecord>& ActiveStoreServices() const { return _activeStoreServices; }
    const std::vector<WorkerService*>& WorkerServices() const { return workerServices; }
    bool IsInitialized() const { return init; }

private:
    void Update() override;
    void OnDestroy() override;

    void OnDayBegin();
    void SaveActiveServices(bool force);
    static GameTimeSpan Now();
    static bool EndsBy(const ActiveStoreServiceRecord& record, GameTimeSpan now);

    /// Every service of the game.
    std::vector<StoreService*> services;
    std::vector<ActiveStoreServiceRecord> _activeStoreServices;
    std::vector<WorkerService*> workerServices;
    StoreService* FastMovingStoreService = nullptr;
    bool init = false;
};

}  // namespace ink

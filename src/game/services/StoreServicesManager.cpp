/*
 * Runs the store's services and keeps a record, with start and end, of each one that lasts. Init
 * loads the records, drops those that are stale and starts the rest; RunService adds new ones;
 * Update removes time-based ones as they run out, and OnDayBegin starts the remaining time-based
 * ones again. Records and services are matched by ServiceID alone. A service counts as active
 * exactly while its record is in _activeStoreServices, so each change to that list goes along with
 * a start or stop, an event and a save.
 */
#include "game/services/StoreServicesManager.h"

#include <algorithm>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "game/core/GameTimeManager.h"
#include "game/save/DataSaver.h"
#include "game/services/RunServiceContext.h"
#include "game/services/StoreService.h"
#include "game/services/WorkerService.h"
#include "game/workers/IWorkerBrain.h"
#include "game/workers/WorkerBrainProvider.h"

namespace ink {

INK_REGISTER(StoreServicesManager);

void StoreServicesManager::Describe(Fields& fields) {
    fields("Services", services)("FastMovingStoreService", FastMovingStoreService);
    // Empty entries go first, because every later loop over services uses its pointers without a
    // check.
    std::erase(services, nullptr);
    // Compares each pair once. Ids must be unique because GetByID returns the first match, so a
    // second service with the same id could never be found from its record.
    for (size_t i = 0; i < services.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (services[i]->ServiceID == services[j]->ServiceID) {
                fields.Fail("two services have the id \"" + services[i]->ServiceID + "\"");
            }
        }
    }
}

// Without a clock the time is Zero, at which a record with a later End still counts as running.
GameTimeSpan StoreServicesManager::Now() {
    return GameTimeManager::Instance ? GameTimeManager::Instance->Now() : GameTimeSpan::Zero;
}

// The end itself is already too late: a service that ends on day 7 at 36000 seconds is over at
// that very moment.
bool StoreServicesManager::EndsBy(const ActiveStoreServiceRecord& record, GameTimeSpan now) {
    return record.End <= now;
}

void StoreServicesManager::Init() {
    workerServices.clear();
    for (StoreService* service : services) {
        if (auto* worker = dynamic_cast<WorkerService*>(service)) workerServices.push_back(worker);
    }

    _activeStoreServices =
        DataSaver::Instance ? DataSaver::Instance->LoadActiveStoreServices() : std::vector<ActiveStoreServiceRecord>{};
    const GameTimeSpan now = Now();
    bool dropped = false;
    // Going backwards keeps the index right while erasing: of three records, removing number 1
    // moves only number 2, which has been handled, and the loop goes on with number 0.
    for (size_t i = _activeStoreServices.size(); i-- > 0;) {
        // A copy, since a reference into the record would dangle once it is erased.
        const std::string id = _activeStoreServices[i].ServiceID;
        StoreService* service = GetByID(id);
        if (!service) {
            Log::Error("Couldn't find service with id: {}. Removing entry from active store services", id);
            _activeStoreServices.erase(_activeStoreServices.begin() + static_cast<std::ptrdiff_t>(i));
            dropped = true;
        } else if (service->ServiceType == StoreServiceType::TimeBasedService && EndsBy(_activeStoreServices[i], now)) {
            // It ran out while the game was closed: it never started in this run, so there is nothing to stop.
            _activeStoreServices.erase(_activeStoreServices.begin() + static_cast<std::ptrdiff_t>(i));
            dropped = true;
            ServiceDidStopped.Raise(service);
        } else if (service->ServiceType == StoreServiceType::TimeBasedService ||
                   service->ServiceType == StoreServiceType::Permanent) {
            service->StartService();
            ServiceDidStarted.Raise(service);
        } else {
            Log::Error(
                "Service with id: {} is not set as TimeBasedService or Permanent. Removing entry from active store "
                "services",
                id);
            _activeStoreServices.erase(_activeStoreServices.begin() + static_cast<std::ptrdiff_t>(i));
            dropped = true;
        }
    }
    if (dropped) SaveActiveServices(false);

    // Unsubscribing first leaves one subscription even if Init runs again, so a new day does not
    // start each service twice.
    GameTimeManager::DayBegin.Unsubscribe(this);
    GameTimeManager::DayBegin.Subscribe(this, &StoreServicesManager::OnDayBegin);
    // Services restored from the save were started above, so StartService cannot count on Init or
    // Connect having run. Every Init is done before the first Connect.
    for (StoreService* service : services) service->Init();
    for (StoreService* service : services) service->Connect();
    init = true;
}

void StoreServicesManager::Update() {
    if (!init) return;
    const GameTimeSpan now = Now();
    bool dropped = false;
    for (size_t i = _activeStoreServices.size(); i-- > 0;) {
        if (i >= _activeStoreServices.size()) continue;  // a handler below may have shortened the list
        // A copy again, because the erase below and the event handlers can change the list while
        // the record is still in use.
        const ActiveStoreServiceRecord record = _activeStoreServices[i];
        StoreService* service = GetByID(record.ServiceID);
        if (!service) {
            Log::Error("Service doesnt exists! ID: {}", record.ServiceID);
            _activeStoreServices.erase(_activeStoreServices.begin() + static_cast<std::ptrdiff_t>(i));
            dropped = true;
        } else if (service->ServiceType == StoreServiceType::TimeBasedService && EndsBy(record, now)) {
            // The record goes before StopService and the event, so whoever asks IsServiceActive
            // from there already gets false.
            _activeStoreServices.erase(_activeStoreServices.begin() + static_cast<std::ptrdiff_t>(i));
            dropped = true;
            service->StopService();
            ServiceDidStopped.Raise(service);
        }
    }
    if (dropped) SaveActiveServices(false);
}

// Starts the running time-based services afresh each day with no stop in between, so their
// StartService must bear being called repeatedly. Permanent services are left as they are.
void StoreServicesManager::OnDayBegin() {
    const GameTimeSpan now = Now();
    for (size_t i = _activeStoreServices.size(); i-- > 0;) {
        if (i >= _activeStoreServices.size()) continue;
        const ActiveStoreServiceRecord record = _activeStoreServices[i];
        StoreService* service = GetByID(record.ServiceID);
        // The exact opposite of EndsBy: a record that ends at this moment is not started again but
        // left for Update to stop.
        if (!service || service->ServiceType != StoreServiceType::TimeBasedService || !(now < record.End)) continue;
        service->StartService();
        ServiceDidStarted.Raise(service);
    }
}

// Running services are not stopped and their records are not touched, so the next Init can start
// them again from the save.
void StoreServicesManager::OnDestroy() {
    GameTimeManager::DayBegin.Unsubscribe(this);
    for (StoreService* service : services) service->Disconnect();
}

void StoreServicesManager::SaveActiveServices(bool force) {
    if (DataSaver::Instance) DataSaver::Instance->SaveActiveStoreServices(_activeStoreServices, force);
}

bool StoreServicesManager::IsServiceActive(const StoreService& storeService) const {
    return std::any_of(
        _activeStoreServices.begin(), _activeStoreServices.end(),
        [&](const ActiveStoreServiceRecord& record) { return record.ServiceID == storeService.ServiceID; });
}

bool StoreServicesManager::CanRunService(StoreService& storeService) const {
    return !IsServiceActive(storeService) && storeService.CanRun();
}

// Takes no payment and refuses silently when the service is active or has nothing to do, so a
// caller that charges for it must ask CanRunService beforehand.
void StoreServicesManager::RunService(StoreService& service, const RunServiceContext& runServiceContext) {
    if (!CanRunService(service)) return;
    const GameTimeSpan now = Now();
    switch (service.ServiceType) {
        case StoreServiceType::Instant:
            service.StartService();
            ServiceDidStarted.Raise(&service);
            // An instant service never gets a record, so Update could not stop it; it is stopped
            // right here, and both events come one after the other.
            service.StopService();
            ServiceDidStopped.Raise(&service);
            return;
        case StoreServiceType::TimeBasedService: {
            // Only this context carries a number of days. With any other, the service is neither
            // recorded nor started.
            const auto* worker = dynamic_cast<const RunWorkerServiceContext*>(&runServiceContext);
            if (!worker) {
                Log::Error("Service {} runs for some days and needs to be told how many", service.ServiceID);
                return;
            }
            // Bought on day 4 at 36000 seconds for 3 days, it ends on day 7 at 36000 seconds. The
            // record is added before StartService, so the service already counts as active while
            // it starts.
            _activeStoreServices.push_back({service.ServiceID, now, {now.Day + worker->DaysDuration, now.DayTime}});
            service.StartService();
            ServiceDidStarted.Raise(&service);
            SaveActiveServices(false);
            return;
        }
        case StoreServiceType::Permanent: {
            // With the default duration of 7 days, a purchase on day 4 gets an end on day 11 at
            // the same time of day. Passing that end does not stop the service, as Init and Update
            // test End for time-based services alone.
            const GameTimeSpan end = ToGameTimeSpan(now.AsTimeSpan() + service.TimeBasedServiceDuration.AsTimeSpan());
            _activeStoreServices.push_back({service.ServiceID, now, end});
            service.StartService();
            ServiceDidStarted.Raise(&service);
            SaveActiveServices(true);
            return;
        }
    }
}

GameTimeSpan StoreServicesManager::GetServiceTimeLeft(const StoreService& storeService) const {
    for (const ActiveStoreServiceRecord& record : _activeStoreServices) {
        if (record.ServiceID == storeService.ServiceID) {
            // An end on day 7 seen from the same time on day 6 leaves one day.
            return ToGameTimeSpan(record.End.AsTimeSpan() - Now().AsTimeSpan());
        }
    }
    Log::Error("Service is not active! Service ID: {}", storeService.ServiceID);
    return GameTimeSpan::Zero;
}

// Ends a time-based or permanent service ahead of time, in the same order as Update: record, stop,
// event, save. A service without a record is left alone, with no event.
void StoreServicesManager::ForceTerminateActiveService(StoreService& storeService) {
    const auto found = std::find_if(
        _activeStoreServices.begin(), _activeStoreServices.end(),
        [&](const ActiveStoreServiceRecord& record) { return record.ServiceID == storeService.ServiceID; });
    if (found == _activeStoreServices.end()) return;
    _activeStoreServices.erase(found);
    storeService.StopService();
    ServiceDidStopped.Raise(&storeService);
    SaveActiveServices(false);
}

// Finds the service behind a worker by having each provider build a brain and comparing its
// dynamic type with the given one. If two services yield the same kind, the earlier in the list
// wins; if none does, the result is null.
WorkerService* StoreServicesManager::GetProperWorkerService(WorkerNPC& npc, const IWorkerBrain& workerBrain) const {
    for (StoreService* each : services) {
        auto* service = dynamic_cast<WorkerService*>(each);
        const WorkerBrainProvider* provider = service ? service->GetBrainProvider() : nullptr;
        if (!provider) continue;
        // Each probe builds a brain only to learn its kind.
        const std::unique_ptr<IWorkerBrain> probe = provider->Get(npc, *service);
        if (probe && typeid(*probe) == typeid(workerBrain)) return service;
    }
    return nullptr;
}

// False as well when the design data names no such service.
bool StoreServicesManager::IsFastMovingServiceActive() const {
    return FastMovingStoreService && IsServiceActive(*FastMovingStoreService);
}

StoreService* StoreServicesManager::GetByID(std::string_view id) const {
    for (StoreService* service : services) {
        if (service->ServiceID == id) return service;
    }
    return nullptr;
}

}  // namespace ink

/*
 * Ties a hire to a worker in the scene and prices it by days. Starting looks for the worker that
 * already belongs to this service and sets it to work, or spawns one through the worker manager
 * when there is none; stopping finds it the same way and tells it that its service is over. The
 * prices come from the content fields alone, so they can be asked for without a hire.
 */
#include "game/services/WorkerService.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "game/core/GameTimeManager.h"
#include "game/workers/WorkerBrainProvider.h"
#include "game/workers/WorkerManager.h"
#include "game/workers/WorkerNPC.h"
#include "game/workers/WorkerSpawner.h"
#include "game/workers/WorkerState.h"

namespace ink {

INK_REGISTER(CashierWorkerService);

void WorkerService::Describe(Fields& fields) {
    StoreService::Describe(fields);
    fields("workerPrefab", workerPrefab)("brainProvider", brainProvider);
    fields("eachExtraDayDiscount", eachExtraDayDiscount)("eachExtraDayPremiumCost", eachExtraDayPremiumCost);
    // The longest hire has six extra days, so the discount may be about 1/6 at most; at 0.05 it
    // takes off 30%. NaN fails the first test.
    if (!(eachExtraDayDiscount >= 0) || eachExtraDayDiscount * (MaxDays - 1) > 1) {
        fields.Fail("eachExtraDayDiscount must leave a price that is not negative");
    }
    if (eachExtraDayPremiumCost < 0) fields.Fail("eachExtraDayPremiumCost must not be negative");
}

void WorkerService::StartService() {
    Log::Info("Try start worker service: {}", ServiceID);
    // At night no worker is brought in, and the caller gets no sign of it.
    if (GameTimeManager::Instance && GameTimeManager::Instance->CurrentDayState() == DayStateType::Night) return;
    WorkerManager* manager = WorkerManager::Instance;
    if (!manager) return;
    WorkerSpawner* spawner = manager->Spawner();
    if (WorkerNPC* worker = spawner ? spawner->GetWorkerOfService(*this) : nullptr) {
        // Only a job seeker is taken on. One already at work stays so; one on its way out is let go, and the
        // manager brings a new one once it has gone.
        if (worker->State() == WorkerState::LookingForJob) worker->StartWork();
        return;
    }
    if (!workerPrefab || !brainProvider) {
        Log::Error("Worker service {} has no worker or no brain to give it", ServiceID);
        return;
    }
    if (WorkerNPC* worker = manager->SpawnWorker(*workerPrefab, *brainProvider, *this)) worker->StartWork();
}

void WorkerService::StopService() {
    WorkerManager* manager = WorkerManager::Instance;
    WorkerSpawner* spawner = manager ? manager->Spawner() : nullptr;
    if (WorkerNPC* worker = spawner ? spawner->GetWorkerOfService(*this) : nullptr) worker->OnServiceStop();
}

// Three days at 100 with 0.05 off per extra day: full is 300, share 0.9, the result 270 and the
// discount 30.
int WorkerService::GetPrice(int daysCount, int& discount) const {
    discount = 0;
    if (daysCount <= 1) return Price;
    daysCount = std::min(daysCount, MaxDays);
    const int full = daysCount * Price;
    const float share = 1.0f - eachExtraDayDiscount * static_cast<float>(daysCount - 1);
    // Halves go to the even neighbour, as the default rounding mode does.
    const int result = static_cast<int>(std::nearbyint(share * static_cast<float>(full)));
    discount = full - result;
    return result;
}

// At 5 per extra day, three days cost 10.
int WorkerService::GetPremiumPrice(int daysCount) const {
    if (daysCount == 1) return 0;
    return eachExtraDayPremiumCost * std::max(daysCount - 1, 1);
}

}  // namespace ink

// hotel maid N: the hotel's maid does not walk to the room she has picked, and nothing in the game starts her
// cleaning; a play that has hired her sends her into a room with this line.
#include <stdexcept>

#include <fmt/format.h>

#include "game/hotel/HotelRoom.h"
#include "game/services/MaidWorkerService.h"
#include "game/services/StoreServicesManager.h"
#include "game/workers/WorkerBrainMaid.h"
#include "game/workers/WorkerManager.h"
#include "game/workers/WorkerNPC.h"
#include "playtest/HotelCommands.h"

namespace ink::playtest {

namespace {

/// The brain of the first maid at work, or null.
WorkerBrainMaid* MaidAtWork() {
    const StoreServicesManager* services = StoreServicesManager::Instance;
    const WorkerManager* workers = WorkerManager::Instance;
    if (!services || !workers) return nullptr;
    for (const WorkerService* service : services->WorkerServices()) {
        if (!dynamic_cast<const MaidWorkerService*>(service)) continue;
        for (const Ref<WorkerNPC>& worker : workers->WorkersOf(*service)) {
            if (!worker || worker->State() != WorkerState::Working) continue;
            if (auto* maid = dynamic_cast<WorkerBrainMaid*>(worker->Brain())) return maid;
        }
    }
    return nullptr;
}

/// Why the maid would refuse the room, as her own checks go; empty when she takes it.
std::string Refusal(const HotelRoom& room) {
    if (!room.IsFree()) return "a guest is in it";
    if (room.PlayerIn()) return "the player is in it";
    if (!room.IsDirty()) return "it is clean";
    return "";
}

}  // namespace

void HotelMaid(const std::vector<std::string>& words) {
    HotelRoom& room = RoomNumbered(words, 1);
    NoMoreWords(words, 2);
    WorkerBrainMaid* maid = MaidAtWork();
    if (!maid) throw std::runtime_error("hotel maid: no maid is at work; hire her on the services tab first");
    if (maid->GetState() == WorkerBrainMaid::State::Cleaning) {
        const HotelRoom* busy = maid->TargetHotelRoom();
        throw std::runtime_error(
            fmt::format("hotel maid: the maid is cleaning room {} already", busy ? busy->Id() + 1 : 0));
    }
    const std::string refusal = Refusal(room);
    maid->SetTargetRoom(&room);
    maid->TryStartCleaningHotelRoom();
    if (maid->GetState() != WorkerBrainMaid::State::Cleaning) {
        throw std::runtime_error(fmt::format("hotel maid: the maid would not clean room {}: {}", room.Id() + 1,
                                             refusal.empty() ? "she is not at work" : refusal));
    }
}

}  // namespace ink::playtest

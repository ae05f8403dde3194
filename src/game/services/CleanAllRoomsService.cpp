/*
 * Cleans the hotel's free dirty rooms in one go and prices the job by their number. CanRun,
 * GetPrice and StartService each gather the list afresh through RoomsToClean, so price and work
 * agree as long as no room changes in between. Between Connect and Disconnect, a change in the
 * hotel's dirt makes the rows in Views update their price.
 */
#include "game/services/CleanAllRoomsService.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "game/core/GameManager.h"
#include "game/core/SoundEngine.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/save/DataSaver.h"
#include "game/ui/shop/StoreServiceView.h"

namespace ink {

INK_REGISTER(CleanAllRoomsService);

namespace {

bool NeedsCleaning(const HotelRoom* room) {
    return room && room->IsFree() && room->IsDirty();
}

/// The hotel's free dirty rooms, in the rooms' order.
std::vector<HotelRoom*> RoomsToClean() {
    std::vector<HotelRoom*> rooms;
    if (const HotelRoomsManager* hotel = HotelRoomsManager::Instance) {
        for (HotelRoom* room : hotel->Rooms()) {
            if (NeedsCleaning(room)) rooms.push_back(room);
        }
    }
    return rooms;
}

}  // namespace

bool CleanAllRoomsService::CanRun() {
    return !RoomsToClean().empty();
}

int CleanAllRoomsService::GetPrice() {
    const HotelRoomsManager* hotel = HotelRoomsManager::Instance;
    if (!hotel || hotel->Rooms().empty()) return Price;
    // With a Price of 20, three dirty rooms cost 60; none gives max(0, 20) = 20.
    return std::max(static_cast<int>(RoomsToClean().size()) * Price, Price);
}

void CleanAllRoomsService::StartService() {
    GameManager* game = GameManager::Instance;
    // The list is fixed before the loop, so cleaning one room cannot change which others are
    // visited.
    const std::vector<HotelRoom*> rooms = RoomsToClean();
    for (HotelRoom* room : rooms) {
        // Asked before CleanAllDirty, so that it tells how the room was found, whatever the
        // cleaning changes.
        const bool maidInside = room->WhileCleaningByMaid();
        room->CleanAllDirty();
        // The maid cleaning it ends there and then, and walks out.
        if (maidInside) room->RoomCleanedByInstantService.Raise();
        if (game) game->AddExp(false);
    }
    // The rows showing this service show its price for a clean hotel again.
    if (!rooms.empty()) HotelRoom::TotalDirtyChanged.Raise();
    if (DataSaver* saver = DataSaver::Instance) saver->SaveData();
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(UIClipType::COMPLETED);
}

void CleanAllRoomsService::Connect() {
    StoreService::Connect();
    HotelRoom::TotalDirtyChanged.Subscribe(this, &CleanAllRoomsService::RefreshViews);
}

void CleanAllRoomsService::Disconnect() {
    StoreService::Disconnect();
    HotelRoom::TotalDirtyChanged.Unsubscribe(this);
}

void CleanAllRoomsService::RefreshViews() {
    Log::Info("REFRESH CleanAllRoomsService views {0}", Views.size());
    // An entry may no longer refer to a row; such entries are passed over.
    for (const Ref<StoreServiceView>& view : Views) {
        if (view) view->UpdatePrice();
    }
}

}  // namespace ink

/*
 * Keeps a list of rows for the hotel's unlocked rooms. Init adds rows for the rooms it is given
 * and starts listening for changes in the room count; each change then adds the rows still
 * lacking. The size of roomEntries is the only record of how far the list has come, so rows must
 * be added in the hotel's order.
 */
#include "game/ui/hotel/RoomsStoreView.h"

#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/scene/SceneObject.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/ui/hotel/RoomEntry.h"

namespace ink {

INK_REGISTER(RoomsStoreView);

void RoomsStoreView::Init(const std::vector<Ref<HotelRoom>>& rooms) {
    for (HotelRoom* room : rooms) {
        if (room && room->IsUnlocked()) AddRow(*room);
    }
    if (listening) return;
    // The flag keeps a repeated Init from subscribing twice.
    listening = true;
    HotelRoomsManager::RoomsCountChanged.Subscribe(this, &RoomsStoreView::RoomsCountChanged);
}

void RoomsStoreView::RoomsCountChanged() {
    const HotelRoomsManager* hotel = HotelRoomsManager::Instance;
    if (!hotel) return;
    std::size_t unlocked = 0;
    for (HotelRoom* room : hotel->Rooms()) {
        // With two rows and four unlocked rooms, the counts 0 and 1 are passed over. The third
        // room has 2 >= 2 and gets a row, which makes the size 3, and the fourth has 3 >= 3 and
        // gets one too.
        if (!room || !room->IsUnlocked()) continue;
        // The rooms open in list order, so the rows so far stand for the first unlocked rooms.
        if (unlocked++ >= roomEntries.size()) AddRow(*room);
    }
}

void RoomsStoreView::AddRow(HotelRoom& room) {
    SceneObject& row = Instantiate(*ProductEntryPrefab, productParent.get());
    RoomEntry* entry = row.GetComponent<RoomEntry>();
    // Only a row that has a RoomEntry is recorded, so roomEntries never holds null.
    if (!entry) return;
    entry->Init(room);
    roomEntries.push_back(entry);
}

}  // namespace ink

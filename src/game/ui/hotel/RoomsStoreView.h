#pragma once

#include <vector>

#include "game/ui/shop/StoreView.h"

namespace ink {

class HotelRoom;
class RoomEntry;

/// The shop computer's list of hotel rooms: one row for each open room, in the hotel's order. When the hotel opens
/// more rooms, rows for the new ones are added below.
class RoomsStoreView final : public StoreView {
public:
    /// One row for each unlocked room of the list.
    void Init(const std::vector<Ref<HotelRoom>>& rooms);
    /// Adds rows for the hotel's unlocked rooms beyond those already listed.
    void RoomsCountChanged();

    const std::vector<RoomEntry*>& RoomEntries() const { return roomEntries; }

private:
    void AddRow(HotelRoom& room);

    std::vector<RoomEntry*> roomEntries;
    bool listening = false;
};

}  // namespace ink

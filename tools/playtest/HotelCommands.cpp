#include "playtest/HotelCommands.h"

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/hotel/HotelFloor.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsManager.h"

namespace ink::playtest {

namespace {

int Number(const std::vector<std::string>& words, size_t at, std::string_view what) {
    if (at >= words.size()) throw std::runtime_error(fmt::format("hotel {}: {} is missing", words[0], what));
    int value = 0;
    const std::string& word = words[at];
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) {
        throw std::runtime_error(fmt::format("hotel {}: {} must be a whole number, not \"{}\"", words[0], what, word));
    }
    return value;
}

void NoMoreWords(const std::vector<std::string>& words, size_t used) {
    if (words.size() > used) {
        throw std::runtime_error(fmt::format("hotel {}: did not expect \"{}\"", words[0], words[used]));
    }
}

/// The room with that number on its plate, counted from 1 along the first floor.
HotelRoom& RoomNumbered(const std::vector<std::string>& words, size_t at) {
    const int number = Number(words, at, "a room's number");
    HotelRoom* room = FirstFloorRoom(number - 1);
    if (!room) throw std::runtime_error(fmt::format("hotel {}: the first floor has no room {}", words[0], number));
    return *room;
}

/// hotel init: every room of the first floor is set up.
void HotelInit(const std::vector<std::string>& words) {
    NoMoreWords(words, 1);
    InitializeFirstFloor();
}

/// hotel dirty N [G [F]]: room N is set up again with G pieces of garbage (3 by default) on the first spots of its
/// level, and then F of its decorations (none by default) are made dirty.
void HotelDirty(const std::vector<std::string>& words) {
    HotelRoom& room = RoomNumbered(words, 1);
    const int pieces = words.size() > 2 ? Number(words, 2, "the garbage count") : 3;
    const int decorations = words.size() > 3 ? Number(words, 3, "the dirty decorations' count") : 0;
    NoMoreWords(words, 4);
    const int spotCount = room.Level() < static_cast<int>(room.garbageSpotsSets.size())
                              ? static_cast<int>(room.garbageSpotsSets[room.Level()].Value.size())
                              : 0;
    if (pieces < 0 || pieces > spotCount) {
        throw std::runtime_error(
            fmt::format("hotel dirty: room {} has {} garbage spots, not {}", room.Id() + 1, spotCount, pieces));
    }
    std::vector<int> spots;
    for (int spot = 0; spot < pieces; ++spot) spots.push_back(spot);
    room.Initialize(room.Id(), room.Floor(), room.Level(), -1, true, spots, {}, room.RentPriceMultiplier());
    room.MakeFurnitureDirty(decorations);
}

}  // namespace

HotelRoom* FirstFloorRoom(int index) {
    if (index < 0 || index >= HotelRoomsManager::RoomsPerFloor) return nullptr;
    if (HotelRoomsManager* hotel = HotelRoomsManager::Instance) {
        if (HotelFloor* floor = hotel->FirstFloor(); floor && index < static_cast<int>(floor->Rooms().size())) {
            return floor->Rooms()[index];
        }
    }
    // Without a hotel that lists them, the rooms stand in the floor's order under its "Rooms".
    SceneObject* rooms = FindObject("First Floor/Rooms");
    if (!rooms) return nullptr;
    const std::vector<Transform*>& children = rooms->transform().Children();
    if (index >= static_cast<int>(children.size())) return nullptr;
    return children[index]->object().GetComponentInChildren<HotelRoom>(Inactive::Include);
}

void InitializeFirstFloor() {
    for (int index = 0; index < HotelRoomsManager::RoomsPerFloor; ++index) {
        if (HotelRoom* room = FirstFloorRoom(index)) room->Initialize(index, 0, 0, -1, true, {}, {}, 1);
    }
}

void RunHotelCommand(const std::vector<std::string>& words) {
    if (words.empty()) throw std::runtime_error("hotel wants a sub-command: init or dirty");
    const std::string& command = words[0];
    if (command == "init") return HotelInit(words);
    if (command == "dirty") return HotelDirty(words);
    if (command == "theme") return HotelTheme(words);
    throw std::runtime_error(fmt::format("hotel: unknown sub-command \"{}\"", command));
}

}  // namespace ink::playtest

#include "playtest/HotelCommands.h"

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/hotel/Garbage.h"
#include "game/hotel/HotelClient.h"
#include "game/hotel/HotelFloor.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/hotel/HotelRoomsRentManager.h"
#include "game/hotel/HotelUpgradeData.h"
#include "game/save/DataSaver.h"
#include "game/save/SaveRecords.h"

namespace ink::playtest {

namespace {

/// hotel init: every room of the first floor is set up.
void HotelInit(const std::vector<std::string>& words) {
    NoMoreWords(words, 1);
    InitializeFirstFloor();
}

/// hotel dirty N [G [F]]: room N is set up again with G pieces of garbage (3 by default) on the first spots of its
/// level, and then F of its decorations (none by default) are made dirty.
void HotelDirty(const std::vector<std::string>& words) {
    HotelRoom& room = RoomNumbered(words, 1);
    const int id = Number(words, 1, "a room's number") - 1;
    const int pieces = words.size() > 2 ? Number(words, 2, "the garbage count") : 3;
    const int decorations = words.size() > 3 ? Number(words, 3, "the dirty decorations' count") : 0;
    NoMoreWords(words, 4);
    const int spotCount = room.Level() < static_cast<int>(room.garbageSpotsSets.size())
                              ? static_cast<int>(room.garbageSpotsSets[room.Level()].Value.size())
                              : 0;
    if (pieces < 0 || pieces > spotCount) {
        throw std::runtime_error(
            fmt::format("hotel dirty: room {} has {} garbage spots, not {}", id + 1, spotCount, pieces));
    }
    if (decorations < 0) throw std::runtime_error("hotel dirty: the dirty decorations' count cannot be below 0");
    std::vector<int> spots;
    for (int spot = 0; spot < pieces; ++spot) spots.push_back(spot);
    // The litter of an earlier line goes first, as the set-up starts a new list.
    for (const Ref<Garbage>& piece : room.Garbages()) {
        if (piece) Destroy(piece->object());
    }
    // A room that was never set up takes its number from its place on the floor.
    room.Initialize(id, 0, room.Level(), -1, true, spots, {}, room.RentPriceMultiplier());
    room.MakeFurnitureDirty(decorations);
}

/// Raises the store to the level that a step of an upgrade ladder asks for and gives the money it costs, so that
/// buying the step leaves the player's money as it was.
template <class Step>
void Afford(const Step& step) {
    while (DataSaver::Instance->GetStoreLevel() < step.RequiredStoreLevel()) GameManager::Instance->HackStoreLevel();
    GameManager::Instance->IncreaseDollars(step.GetPrice(), false);
}

void BuyNextHotelStep(HotelRoomsManager& hotel) {
    if (!hotel.HasNextHotelUpgrade()) {
        throw std::runtime_error(
            fmt::format("hotel upgrade: the hotel's ladder ends at step {}", hotel.HotelUpgradeLevel()));
    }
    Afford(*hotel.HotelUpgradesData()[hotel.HotelUpgradeLevel() + 1]);
    if (!hotel.TryBuyNextHotelUpgrade()) {
        throw std::runtime_error(
            fmt::format("hotel upgrade: the hotel refused step {}", hotel.HotelUpgradeLevel() + 1));
    }
}

void BuyNextReceptionStep(HotelRoomsManager& hotel) {
    if (!hotel.HasNextHotelReceptionUpgrade()) {
        throw std::runtime_error(
            fmt::format("hotel upgrade: the reception's ladder ends at step {}", hotel.HotelReceptionUpgradeLevel()));
    }
    Afford(*hotel.HotelReceptionUpgradesData()[hotel.HotelReceptionUpgradeLevel() + 1]);
    if (!hotel.TryBuyNextHotelReceptionUpgrade()) {
        throw std::runtime_error(
            fmt::format("hotel upgrade: the hotel refused reception step {}", hotel.HotelReceptionUpgradeLevel() + 1));
    }
}

/// hotel upgrade rooms [N]: the hotel buys the next N steps (1) of its ladder, each opening two rooms. hotel upgrade
/// floor: it buys steps until it has one floor more. hotel upgrade reception [N]: it buys the next N steps (1) of the
/// reception's ladder. The store is given each step's level and money first, so the player's money ends as it was.
void HotelUpgrade(const std::vector<std::string>& words) {
    HotelRoomsManager* hotel = HotelRoomsManager::Instance;
    if (!hotel) throw std::runtime_error("hotel upgrade: the scene has no hotel");
    if (words.size() < 2) throw std::runtime_error("hotel upgrade wants rooms, floor or reception");
    const std::string& ladder = words[1];
    if (ladder == "floor") {
        NoMoreWords(words, 2);
        const int floors = hotel->FloorsCount();
        while (hotel->FloorsCount() == floors) BuyNextHotelStep(*hotel);
        return;
    }
    if (ladder != "rooms" && ladder != "reception") {
        throw std::runtime_error(fmt::format("hotel upgrade: \"{}\" is not rooms, floor or reception", ladder));
    }
    const int steps = words.size() > 2 ? Number(words, 2, "the number of steps") : 1;
    NoMoreWords(words, 3);
    if (steps < 1) throw std::runtime_error("hotel upgrade: the number of steps must be 1 or more");
    for (int step = 0; step < steps; ++step) {
        if (ladder == "rooms") {
            BuyNextHotelStep(*hotel);
        } else {
            BuyNextReceptionStep(*hotel);
        }
    }
}

HotelRoomsRentManager& RentBook(const std::vector<std::string>& words) {
    if (!HotelRoomsRentManager::Instance) {
        throw std::runtime_error(fmt::format("hotel {}: the scene has no rent book", words[0]));
    }
    return *HotelRoomsRentManager::Instance;
}

/// hotel rent start: the rent book begins to end stays that are over, a second later. hotel rent N: room N is
/// rented without a guest, as from the book itself.
void HotelRent(const std::vector<std::string>& words) {
    HotelRoomsRentManager& rents = RentBook(words);
    if (words.size() > 1 && words[1] == "start") {
        NoMoreWords(words, 2);
        rents.Init({});
        return;
    }
    HotelRoom& room = RoomNumbered(words, 1);
    NoMoreWords(words, 2);
    if (!HotelRoomsRentManager::IsAvailableToRent(room)) {
        throw std::runtime_error(fmt::format("hotel rent: room {} is not to be had", room.Id() + 1));
    }
    rents.RentRoom(HotelRoomsRentManager::CreateRentRequest(room));
}

/// hotel guest N: a customer comes from the street for room N and queues at the till to rent it.
void HotelGuest(const std::vector<std::string>& words) {
    HotelRoom& room = RoomNumbered(words, 1);
    NoMoreWords(words, 2);
    if (!HotelRoomsRentManager::IsAvailableToRent(room)) {
        throw std::runtime_error(fmt::format("hotel guest: room {} is not to be had", room.Id() + 1));
    }
    if (!HotelClient::SpawnWithRentRequest(room)) {
        throw std::runtime_error(fmt::format("hotel guest: no guest for room {} could come", room.Id() + 1));
    }
}

}  // namespace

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

HotelRoom& RoomNumbered(const std::vector<std::string>& words, size_t at) {
    const int number = Number(words, at, "a room's number");
    HotelRoom* room = FirstFloorRoom(number - 1);
    if (!room) throw std::runtime_error(fmt::format("hotel {}: the first floor has no room {}", words[0], number));
    return *room;
}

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
    if (words.empty())
        throw std::runtime_error("hotel wants a sub-command: init, dirty, theme, upgrade, maid, rent or guest");
    const std::string& command = words[0];
    if (command == "init") return HotelInit(words);
    if (command == "dirty") return HotelDirty(words);
    if (command == "theme") return HotelTheme(words);
    if (command == "upgrade") return HotelUpgrade(words);
    if (command == "maid") return HotelMaid(words);
    if (command == "rent") return HotelRent(words);
    if (command == "guest") return HotelGuest(words);
    throw std::runtime_error(fmt::format("hotel: unknown sub-command \"{}\"", command));
}

}  // namespace ink::playtest

/*
 * Keeps the records of rented rooms and frees each room once its stay is over. Rents end up in
 * RentRoom(request), which appends the record; the guest overload first hands the room its guest,
 * and RentBestRoom picks a room through the chain of Get methods. Update drives CheckRents, which
 * drops records without a room, ends the stays that ShouldEnd reports and then erases them.
 * IsAvailableToRent reads the same list, so a room is off offer for as long as its record stands.
 * No stay ends by the timer until the routine started by Init has set allowCheckRents.
 */
#include "game/hotel/HotelRoomsRentManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/hotel/Door.h"
#include "game/hotel/HotelClient.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/save/SaveRecords.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/hotel/RoomFreeScreen.h"

namespace ink {

INK_REGISTER(HotelRoomsRentManager);

namespace {

constexpr float checkInterval = 1;  // seconds between expiry checks
constexpr float startDelay = 1;     // real seconds from Init until the first check may run
constexpr int secondsPerHour = 3600;

// Also null while no rooms manager exists, which callers cannot tell from an id that finds no
// room.
HotelRoom* RoomWithId(int roomId) {
    return HotelRoomsManager::Instance ? HotelRoomsManager::Instance->FindRoom(roomId) : nullptr;
}

/// The short notice that a room is free again.
void ShowRoomFree(int roomId) {
    // The notice is optional: each link to the screen is tested, so a stay can end without any UI
    // present.
    GameManager* game = GameManager::Instance;
    MainUIManager* screens = game ? game->mainUIManager.get() : nullptr;
    if (screens && screens->RoomFreeScreen) screens->RoomFreeScreen->TryShow(roomId);
}

}  // namespace

void HotelRoomsRentManager::Describe(Fields& fields) {
    fields("minRentHours", minRentHours)("maxRentHours", maxRentHours);
    fields("BaseRentRoomPricePerHour", BaseRentRoomPricePerHour);
    fields("ExtraRentRoomPriceFromFurnitureValueMultiplier", ExtraRentRoomPriceFromFurnitureValueMultiplier);
    fields("MinRoomRentPriceMultiplier", MinRoomRentPriceMultiplier);
    fields("RoomRentPriceMultiplierStartPremium", RoomRentPriceMultiplierStartPremium);
    fields("MaxRoomRentPriceMultiplier", MaxRoomRentPriceMultiplier);
    fields("ChangeRoomPriceMultiplierMaxPremiumCost", ChangeRoomPriceMultiplierMaxPremiumCost);
    fields("testing_preferLastRoom", testing_preferLastRoom);
    fields("guestPassageShopSide", guestPassageShopSide)("guestPassageWingSide", guestPassageWingSide)(
        "guestPassageDoor", guestPassageDoor);
}

// Records

HotelRoom* HotelRoomsRentManager::RentData::FindRoom() {
    // A failed lookup leaves hotelRoom empty, so the next call tries again.
    if (!hotelRoom) hotelRoom = RoomWithId(RoomId);
    return hotelRoom.get();
}

// The comparison is strict: at exactly End the stay still runs. RentRoom rounds End down to the
// hour, so for a room rented in play the time has usually passed already and the guest's arrival
// in the room decides. A record without a room never counts as over here; CheckRents drops it
// instead.
bool HotelRoomsRentManager::RentData::ShouldEnd(GameTimeSpan now) {
    const HotelRoom* room = FindRoom();
    return room && room->HotelClientInRoom() && now > End;
}

void HotelRoomsRentManager::Init(const std::vector<HotelRoomRecord>& rooms) {
    // Cleared first, so that a repeated Init replaces the records instead of doubling them.
    rentDatas.clear();
    for (const HotelRoomRecord& room : rooms) {
        // A negative guest type marks a saved room without a guest, which needs no record.
        if (room.GuestTypeIndex < 0) continue;
        // The room pointer is left null on purpose; RentData::FindRoom fills it on first use.
        rentDatas.push_back({room.RoomId, room.GuestTypeIndex, room.EndRentTimeSpan, nullptr});
    }
    // The manager is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, while captures would die with this temporary lambda before the wait is over.
    StartRoutine([](HotelRoomsRentManager& self) -> Routine {
        co_await RealSeconds(startDelay);
        self.allowCheckRents = true;
    }(*this));
}

HotelRoomsRentManager::RentData* HotelRoomsRentManager::FindRentData(int roomId) {
    const auto at =
        std::find_if(rentDatas.begin(), rentDatas.end(), [roomId](const RentData& r) { return r.RoomId == roomId; });
    // Points into the vector, so adding or erasing a record can leave it dangling.
    return at == rentDatas.end() ? nullptr : &*at;
}

HotelRoomsRentManager::RentData* HotelRoomsRentManager::GetRentData(const HotelRoom& room) {
    return FindRentData(room.Id());
}

// Renting

void HotelRoomsRentManager::RentRoom(const RentRequestData& request) {
    HotelRoom* room = RoomWithId(request.RoomId);
    if (!room) {
        Log::Error("no room of id {0} to rent", request.RoomId);
        return;
    }
    // With a DayTime of 37815.5 the cast gives 37815, the integer division by 3600 gives 10, and
    // End becomes 36000 on the same day. Without a time manager the default GameTimeSpan is used.
    GameTimeSpan end = GameTimeManager::Instance ? GameTimeManager::Instance->AddToCurrentGameTime(0) : GameTimeSpan{};
    Log::Info("before {0}, {1}", end.Day, end.DayTime);
    // The stay ends at the start of the hour it begins in.
    end.DayTime = static_cast<float>(static_cast<int>(end.DayTime) / secondsPerHour * secondsPerHour);
    Log::Info("after {0}, {1}", end.Day, end.DayTime);
    // The room is already known, so it is stored here and FindRoom need not search for it.
    rentDatas.push_back({request.RoomId, 0, end, room});
    room->SetRoomUnlockedButGuestInside();
    Log::Info("create new rent for room id: {0}, guest type id: {1}, rent end time: {2}", request.RoomId, 0,
              end.ToLocalizedString());
}

// The record is made from request.RoomId and not from the room argument, so both must mean the
// same room. The save comes last, when guest, room state and record are all in place.
void HotelRoomsRentManager::RentRoom(HotelClient& guest, HotelRoom& room, const RentRequestData& request) {
    room.SetHotelClient(&guest);
    room.SetRoomUnlockedButGuestInside();
    RentRoom(request);
    SaveRoomsStatuses();
}

void HotelRoomsRentManager::AcceptHotelClientRentRequest(HotelClient& guest) {
    HotelRoom* room = guest.WantedRoom();
    if (!room || !guest.RentRequestData()) {
        Log::Error("A hotel guest without a wanted room or a rent request cannot rent");
        return;
    }
    RentRoom(guest, *room, *guest.RentRequestData());
    // Cleared last, because the request is still needed to write the record.
    guest.ClearRequest();
}

HotelRoomsRentManager::RentRequestData HotelRoomsRentManager::CreateRentRequest(const HotelRoom& wantedRoom) {
    return {wantedRoom.Id(), 0};
}

void HotelRoomsRentManager::RentBestRoom() {
    const std::optional<RentRequestData> request = CreateRentRequestData();
    if (!request) {
        Log::Warning("no room to rent");
        return;
    }
    // This path sets no guest and does not call SaveRoomsStatuses, unlike the overload that takes
    // a guest.
    RentRoom(*request);
}

std::optional<HotelRoomsRentManager::RentRequestData> HotelRoomsRentManager::CreateRentRequestData() {
    const HotelRoom* room = GetRandomBestRoomToRent();
    if (!room) return std::nullopt;
    return CreateRentRequest(*room);
}

HotelRoom* HotelRoomsRentManager::GetRandomBestRoomToRent() {
    const std::vector<HotelRoom*> rooms = GetBestAvailableRoomToRent();
    // No chance is involved: the front of the sorted list is taken, so the same rooms and prices
    // give the same choice.
    return rooms.empty() ? nullptr : rooms.front();
}

std::vector<HotelRoom*> HotelRoomsRentManager::GetBestAvailableRoomToRent() {
    std::vector<std::pair<HotelRoom*, float>> priced;
    if (HotelRoomsManager::Instance) {
        for (const Ref<HotelRoom>& room : HotelRoomsManager::Instance->Rooms()) {
            if (!room || !IsAvailableToRent(*room)) continue;
            // Priced for one hour so that rooms compare by hourly rent; the penalty and the
            // returned value play no part in the order.
            float perHour = 0;
            float penalty = 0;
            (void)room->GetRentPrice(1, perHour, penalty);
            priced.emplace_back(room.get(), perHour);
        }
    }
    // Either order puts the preferred room in front. By price, rooms at 12, 15 and 12 come out as
    // 15, 12, 12, with the two equal ones in the hotel's order because the sort is stable.
    if (testing_preferLastRoom) {
        std::stable_sort(priced.begin(), priced.end(),
                         [](const auto& a, const auto& b) { return a.first->Id() > b.first->Id(); });
    } else {
        std::stable_sort(priced.begin(), priced.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
    }
    std::vector<HotelRoom*> rooms;
    for (const auto& [room, perHour] : priced) rooms.push_back(room);
    return rooms;
}

bool HotelRoomsRentManager::IsAvailableToRent(const HotelRoom& room) {
    if (!room.IsUnlocked() || room.HotelClient() || room.WhileCleaningByMaid()) return false;
    // The record is checked besides the guest, since RentRoom(request) can take a room without
    // setting one. Without a manager instance there are no records to consult and the room's own
    // state decides.
    return !Instance || !Instance->FindRentData(room.Id());
}

bool HotelRoomsRentManager::HasAnyAvailableRoomToRent() {
    if (!HotelRoomsManager::Instance) return false;
    const auto& rooms = HotelRoomsManager::Instance->Rooms();
    return std::any_of(rooms.begin(), rooms.end(), [](const Ref<HotelRoom>& r) { return r && IsAvailableToRent(*r); });
}

std::vector<HotelRoom*> HotelRoomsRentManager::GetUnlockedRooms() {
    std::vector<HotelRoom*> rooms;
    if (!HotelRoomsManager::Instance) return rooms;
    for (const Ref<HotelRoom>& room : HotelRoomsManager::Instance->Rooms()) {
        if (room && room->IsUnlocked()) rooms.push_back(room.get());
    }
    return rooms;
}

void HotelRoomsRentManager::SaveRoomsStatuses() {
    if (HotelRoomsManager::Instance) HotelRoomsManager::Instance->SaveRoomsStatuses(false);
}

// The end of a stay

void HotelRoomsRentManager::Update() {
    // The timer also runs while checks are still off, so the first check may follow at once when
    // they are allowed. At 0.99 a frame of 0.02 gives 1.01, which passes the interval; the reset
    // to 0 drops the extra 0.01.
    timer += Time::Delta();
    if (timer <= checkInterval || !allowCheckRents) return;
    timer = 0;
    CheckRents();
}

void HotelRoomsRentManager::CheckRents() {
    if (!GameTimeManager::Instance) return;
    const GameTimeSpan now = GameTimeManager::Instance->Now();
    // A record whose room has gone could never end: it would hold its number for good.
    const size_t before = rentDatas.size();
    // Done before the stays are examined, so the loops below work on records whose room was found.
    std::erase_if(rentDatas, [](RentData& record) {
        if (record.FindRoom()) return false;
        Log::Error("rent record of room id {0} has no room: dropped", record.RoomId);
        return true;
    });
    // Ids are collected first and the records erased only after every stay has ended, so the list
    // is not altered here while it is being walked.
    std::vector<int> ended;
    for (RentData& record : rentDatas) {
        if (record.ShouldEnd(now)) ended.push_back(record.RoomId);
    }
    // Each record is looked up afresh by id, so a pointer kept from the loop above cannot go stale
    // if ending one stay changes the list.
    for (const int roomId : ended) {
        if (RentData* record = FindRentData(roomId)) EndExpiredRent(*record);
    }
    std::erase_if(rentDatas, [&ended](const RentData& r) {
        return std::find(ended.begin(), ended.end(), r.RoomId) != ended.end();
    });
    // Saves only when something changed: a stay ended, or the count differs from the one taken
    // before the drop of roomless records.
    if (!ended.empty() || rentDatas.size() != before) SaveRoomsStatuses();
}

// Leaves the record in the list; CheckRents erases it afterwards, and any other caller has to
// remove it itself.
void HotelRoomsRentManager::EndExpiredRent(RentData& record) {
    HotelRoom* room = record.FindRoom();
    if (!room) {
        Log::Error("end rent of room id {0}: no such room", record.RoomId);
        return;
    }
    // Copied before the room is changed, so the log and the notice below do not depend on the
    // record still being in place.
    const int roomId = record.RoomId;
    const GameTimeSpan end = record.End;
    room->SetRoomUnlockedAndFree();
    room->ClientHotelExitRoomAndExitHotel();
    // The guest has gone: a later stay of the room begins with nobody inside.
    room->SetHotelClientInRoom(false);
    room->MakeRoomDirty();
    Log::Info("end rent of room id: {0}, at {1}", roomId, end.ToLocalizedString());
    ShowRoomFree(roomId);
}

}  // namespace ink

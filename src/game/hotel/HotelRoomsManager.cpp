/*
 * Keeps the hotel's floors, rooms and reception in step with two purchased levels, and tracks the
 * room that holds the player and the floor the elevator stands at. A purchase passes the store
 * level and dollar check, is paid, and stores the new level; the rooms or the reception are then
 * rearranged from that level before the events are raised. The list of floors is the source and
 * the list of rooms a flat copy of it, so UpdateHotelRoomsList must run after the floors change.
 * FindRoom and the nearest-room searches see only that copy.
 */
#include "game/hotel/HotelRoomsManager.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/hotel/HotelFloor.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomDoor.h"
#include "game/hotel/HotelUpgradeData.h"
#include "game/player/PlayerObject.h"
#include "game/reporting/AnalyticsManager.h"
#include "game/save/DataSaver.h"
#include "game/services/StoreService.h"
#include "game/shop/Environment.h"
#include "game/shop/Store.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/hotel/AutoCleanRoomScreen.h"
#include "game/workers/WorkerManager.h"

namespace ink {

INK_REGISTER(HotelRoomsManager);

void HotelRoomsManager::Describe(Fields& fields) {
    fields("MaxFurnitureCountInRoom", maxFurnitureCountInRoom);
    fields("HotelUpgradesData", hotelUpgradesData)("HotelReceptionUpgradesData", hotelReceptionUpgradesData);
    fields("RoomNumberPlatePrefab", roomNumberPlatePrefab)("GarbagePrefabs", garbagePrefabs);
    fields("MaxGarbage", maxGarbage)("CleanFurnitureEffect", cleanFurnitureEffect);
    fields("firstFloor", firstFloor)("nextFloorPositionOffset", nextFloorPositionOffset)("floorPrefab", floorPrefab);
    fields("minDirtyFurnitureCountAfterRent", minDirtyFurnitureCountAfterRent);
    fields("maxDirtyFurnitureCountAfterRent", maxDirtyFurnitureCountAfterRent);
    fields("AutoCleanRoomPremiumCost", autoCleanRoomPremiumCost)("receptionWall", receptionWall);
    fields("FastMovingStoreService", fastMovingStoreService);
    fields("hotelFloors", hotelFloors);
    // Each ladder's entries stand at the place that their id names: the levels are read back by index.
    for (size_t i = 0; i < hotelUpgradesData.size(); ++i) {
        // A null entry fails as well: UpdateHotelReceptionSize dereferences the entry of its level
        // without a check of its own.
        if (!hotelUpgradesData[i] || hotelUpgradesData[i]->Id() != static_cast<int>(i))
            fields.Fail("HotelUpgradesData: entry " + std::to_string(i) + " must have the Id " + std::to_string(i));
    }
    for (size_t i = 0; i < hotelReceptionUpgradesData.size(); ++i) {
        if (!hotelReceptionUpgradesData[i] || hotelReceptionUpgradesData[i]->Id() != static_cast<int>(i))
            fields.Fail("HotelReceptionUpgradesData: entry " + std::to_string(i) + " must have the Id " +
                        std::to_string(i));
    }
    if (maxFurnitureCountInRoom < 0) fields.Fail("MaxFurnitureCountInRoom must not be negative");
    // Equal bounds are accepted, and so is a minimum of zero.
    if (minDirtyFurnitureCountAfterRent < 0 || maxDirtyFurnitureCountAfterRent < minDirtyFurnitureCountAfterRent)
        fields.Fail("the dirty counts after a stay must satisfy 0 <= min <= max");
    fields.Operation("TryBuyNextHotelUpgrade", this, &HotelRoomsManager::TryBuyNextHotelUpgrade);
    fields.Operation("TryBuyNextHotelReceptionUpgrade", this, &HotelRoomsManager::TryBuyNextHotelReceptionUpgrade);
    fields.Operation("MoveByElevator", this, &HotelRoomsManager::MoveByElevator);
}

// An authored list is kept as it stands. Otherwise the first floor takes index 0, where
// GetHotelFloor(0) and the elevator's starting floor look for it.
void HotelRoomsManager::OnInstanceCreated() {
    // The wing authors its first floor; the list of floors follows from it unless authored too.
    if (hotelFloors.empty() && firstFloor) hotelFloors.push_back(firstFloor);
}

void HotelRoomsManager::OnStart() {
    // Every floor has found its rooms by now.
    UpdateHotelRoomsList();
}

void HotelRoomsManager::OnDestroy() {
    hotelRoomPlayerInside = nullptr;
}

// The room the player is in

HotelRoom* HotelRoomsManager::HotelRoomPlayerInside() {
    return Instance ? Instance->hotelRoomPlayerInside.get() : nullptr;
}

bool HotelRoomsManager::IsTutorialCompleted() {
    return !TutorialManager::Instance || TutorialManager::Instance->IsCompleted();
}

void HotelRoomsManager::SetHotelRoomPlayerInside(HotelRoom* room) {
    if (!Instance) return;
    // The room is stored before the screen is looked up, so HotelRoomPlayerInside is right even
    // when there is no UI to show the offer.
    Instance->hotelRoomPlayerInside = room;
    const GameManager* game = GameManager::Instance;
    AutoCleanRoomScreen* offer = game && game->mainUIManager ? game->mainUIManager->AutoCleanRoomScreen.get() : nullptr;
    if (!offer) return;
    // The dirt is looked at only at this call: a room that becomes dirty with the player already
    // inside brings up no offer from here until the room reports the player again.
    if (room && room->IsDirty() && IsTutorialCompleted()) {
        offer->Show();
    } else {
        offer->Hide();
    }
}

// Upgrades

bool HotelRoomsManager::TryBuyNextHotelUpgrade() {
    if (!HasNextHotelUpgrade()) {
        Log::Warning("there is no next hotel upgrade!");
        return false;
    }
    // The level doubles as the index of the entry last taken, so the next one stands at level + 1.
    // A new hotel is at level 0, and its first purchase is therefore entry 1, not entry 0.
    return TryBuyHotelUpgrade(hotelUpgradesData[hotelUpgradeLevel + 1]);
}

bool HotelRoomsManager::TryBuyNextHotelReceptionUpgrade() {
    if (!HasNextHotelReceptionUpgrade()) {
        Log::Warning("there is no next hotel reception upgrade!");
        return false;
    }
    return TryBuyHotelReceptionUpgrade(hotelReceptionUpgradesData[hotelReceptionUpgradeLevel + 1]);
}

// Callers should pass the entry right after the current level. The id is taken over without a
// comparison, and UpdateNewRoomsUnlocked opens only the two rooms of the new level, so a jump from
// level 1 to 3 would leave rooms 4 and 5 as they were.
bool HotelRoomsManager::TryBuyHotelUpgrade(const HotelUpgradeData* data) {
    if (!data) {
        Log::Error("next upgrade is null, but shouldn't!");
        return false;
    }
    if (!CanBuyHotelUpgrade(*data)) {
        Log::Warning("you can't buy next hotel upgrade because of requirements!");
        return false;
    }
    // The instance needs no null check here, because CanAfford has already refused the purchase
    // when there is no GameManager.
    GameManager::Instance->DecreaseDollars(static_cast<float>(data->DollarsPrice()));
    // Must be set before UpdateNewRoomsUnlocked, which works out the rooms to open from it.
    hotelUpgradeLevel = data->Id();
    UpdateNewRoomsUnlocked();
    Log::Info("upgraded hotel to {} level", hotelUpgradeLevel);
    AnalyticsManager::ReportHotelUpgrade(hotelUpgradeLevel);
    // Raised last, so that listeners find the level, the locks and a newly spawned floor already
    // in place.
    RoomsCountChanged.Raise();
    HotelUpgradeBought.Raise();
    return true;
}

bool HotelRoomsManager::TryBuyHotelReceptionUpgrade(const HotelReceptionUpgradeData* data) {
    if (!data) {
        Log::Error("next upgrade is null, but shouldn't!");
        return false;
    }
    if (!CanBuyHotelReceptionUpgrade(*data)) {
        Log::Warning("you can't buy next hotel reception upgrade because of requirements!");
        return false;
    }
    GameManager::Instance->DecreaseDollars(static_cast<float>(data->DollarsPrice()));
    hotelReceptionUpgradeLevel = data->Id();
    Log::Info("upgraded hotel reception to {} level", hotelReceptionUpgradeLevel);
    // Reads the level stored above, and runs before ReceptionSizeChanged so that listeners meet
    // the hall in its new layout.
    UpdateHotelReceptionSize();
    AnalyticsManager::ReportHotelReceptionUpgrade(hotelReceptionUpgradeLevel);
    ReceptionSizeChanged.Raise();
    return true;
}

namespace {

// The test shared by both ladders. A missing DataSaver or GameManager counts as "cannot afford",
// so nothing is bought before both exist.
bool CanAfford(int requiredStoreLevel, int dollarsPrice) {
    const DataSaver* saver = DataSaver::Instance;
    const GameManager* game = GameManager::Instance;
    return saver && game && saver->GetStoreLevel() >= requiredStoreLevel && game->HasEnoughDollars(dollarsPrice);
}

}  // namespace

bool HotelRoomsManager::CanBuyHotelUpgrade(const HotelUpgradeData& data) const {
    return CanAfford(data.RequiredStoreLevel(), data.DollarsPrice());
}

bool HotelRoomsManager::CanBuyHotelReceptionUpgrade(const HotelReceptionUpgradeData& data) const {
    return CanAfford(data.RequiredStoreLevel(), data.DollarsPrice());
}

bool HotelRoomsManager::HasNextHotelUpgrade() const {
    // With three entries, levels 0 and 1 have a next one; at level 2 the test is 3 < 3 and the
    // ladder ends. An empty ladder has no next entry at level 0 either.
    return hotelUpgradeLevel + 1 < static_cast<int>(hotelUpgradesData.size());
}

bool HotelRoomsManager::HasNextHotelReceptionUpgrade() const {
    return hotelReceptionUpgradeLevel + 1 < static_cast<int>(hotelReceptionUpgradesData.size());
}

bool HotelRoomsManager::IsHotelUpgradeLevelBought(int /*level*/) const {
    return false;
}

bool HotelRoomsManager::IsHotelReceptionUpgradeLevelBought(int /*level*/) const {
    return false;
}

void HotelRoomsManager::UpdateNewRoomsUnlocked() {
    // The first of the two rooms that the level opens: level 3 gives 6, so rooms 6 and 7 open,
    // those from 8 on are locked, and 0 to 5 keep the state they have.
    const int first = RoomsPerHotelUpgrade * hotelUpgradeLevel;
    // With a single floor of 14 rooms, level 7 asks for room 14, which is missing. FloorsCount()
    // is then 1, and floor 1 brings the ids 14 to 27. This has to come before the loop, which
    // would otherwise not see the new rooms.
    if (!FindRoom(first)) SpawnNewFloorIfNeeded(FloorsCount());
    // Positions are room ids while every floor holds its full row of rooms.
    for (int position = 0; position < static_cast<int>(hotelRooms.size()); ++position) {
        HotelRoom* room = hotelRooms[position].get();
        if (!room) continue;
        if (position == first || position == first + 1) {
            UnlockForPlayer(*room);
        } else if (position > first + 1) {
            room->SetRoomLocked();
        }
    }
    // The walls are refreshed on every floor, and only after the loop has settled which rooms are
    // locked.
    for (const Ref<HotelFloor>& floor : hotelFloors) {
        if (floor) floor->UpdateLastWall();
    }
}

void HotelRoomsManager::UpdateHotelReceptionSize() {
    // An empty ladder ends here even at level 0, and the reception then stays as it was.
    if (hotelReceptionUpgradeLevel < 0 ||
        hotelReceptionUpgradeLevel >= static_cast<int>(hotelReceptionUpgradesData.size())) {
        Log::Error("The reception has no layout for level {}", hotelReceptionUpgradeLevel);
        return;
    }
    const HotelReceptionUpgradeData& layout = *hotelReceptionUpgradesData[hotelReceptionUpgradeLevel];
    // The wall, the workers and the environment are handled independently, so the absence of one
    // does not keep the others from moving.
    if (receptionWall) receptionWall->SetLocalPosition(layout.WallLocalPosition());
    if (WorkerManager* workers = WorkerManager::Instance)
        workers->UpdateWaitForHireWorkersPositions(layout.WorkersWaitForHireLocalPosition());
    if (Environment* environment = Environment::Instance) {
        environment->UpdateReceptionSpace(layout);
        // Customers walk up to the new wall: the walkable surface follows it.
        if (Store* store = environment->GetStore()) store->OnHotelReceptionUpgradeBought();
    }
}

void HotelRoomsManager::UnlockForPlayer(HotelRoom& room) {
    room.SetIsUnlocked(true);
    // A room without a door is still marked as unlocked.
    if (HotelRoomDoor* door = room.Door()) door->SetInteractableForPlayer(true);
}

// Worked out from the level alone, without a look at the room's own flag: at level 3 the limit is
// 8, so ids up to 7 pass.
bool HotelRoomsManager::IsRoomUnlockedForPlayer(int id) const {
    return id < RoomsPerHotelUpgrade * hotelUpgradeLevel + RoomsPerHotelUpgrade;
}

// Floors and rooms

void HotelRoomsManager::SpawnNewFloorIfNeeded(int floorId) {
    // Whether a floor is needed is for the caller to judge, as UpdateNewRoomsUnlocked does with
    // FindRoom; this method adds one without asking.
    HotelFloor* floor = SpawnFloor(floorId, true);
    if (!floor) return;
    const std::vector<Ref<HotelRoom>>& rooms = floor->Rooms();
    for (int i = 0; i < static_cast<int>(rooms.size()); ++i) {
        // Ids continue from floor to floor: the room at index 3 of floor 1 gets 1 * 14 + 3 = 17. A
        // null slot is skipped, but its id stays reserved.
        if (rooms[i]) rooms[i]->Initialize(floorId * RoomsPerFloor + i, floorId, 0, -1, false, {}, {}, 1);
    }
    // SpawnFloor extends only the list of floors; without this call FindRoom would not know the
    // new rooms.
    UpdateHotelRoomsList();
}

HotelFloor* HotelRoomsManager::SpawnFloor(int id, bool updateNavmesh) {
    if (!floorPrefab || !firstFloor) {
        Log::Error("The hotel cannot spawn a floor without its floor template and its first floor");
        return nullptr;
    }
    Transform& first = firstFloor->transform();
    // The offset is counted from the first floor, not from the one below: with the default offset
    // of 4 upwards, id 2 stands 8 above it.
    const Vec3 position = first.Position() + nextFloorPositionOffset * static_cast<float>(id);
    // Sharing the first floor's parent is what lets UpdateFloors find the spawned floor later.
    SceneObject& spawned = Instantiate(*floorPrefab, position, first.Rotation(), first.Parent());
    spawned.SetName("Floor " + std::to_string(id + 1));
    HotelFloor* floor = spawned.GetComponent<HotelFloor>();
    if (!floor) {
        Log::Error("The floor template has no HotelFloor");
        // The failed object is removed, so that no stray floor stays in the scene outside the
        // list.
        Destroy(spawned);
        return nullptr;
    }
    floor->SetFloor(id);
    // Appended without sorting. Ids should therefore be spawned in ascending order from
    // FloorsCount(), so that a floor's index equals its number.
    hotelFloors.emplace_back(floor);
    // Left to the caller, so that spawning several floors in a row does not rebuild the walkable
    // surface for each.
    if (updateNavmesh) {
        if (Store* store = Environment::Instance ? Environment::Instance->GetStore() : nullptr) store->UpdateNavmesh();
    }
    return floor;
}

void HotelRoomsManager::SpawnNextFloors(int otherFloorsCount) {
    // Starts at 1 because floor 0 is the first floor. Existing floors are not looked for, so a
    // second call would add the same ids again. The rooms do not get the Initialize call that
    // SpawnNewFloorIfNeeded makes.
    for (int id = 1; id <= otherFloorsCount; ++id) SpawnFloor(id, false);
    UpdateHotelRoomsList();
}

// Rebuilds the list from the direct children of the parent; without a parent the old list stays.
// The list of rooms is not refreshed here, so UpdateHotelRoomsList has to follow when the floors
// have changed.
void HotelRoomsManager::UpdateFloors() {
    const Transform* parent = firstFloor ? firstFloor->transform().Parent() : nullptr;
    if (!parent) return;
    hotelFloors.clear();
    for (const Transform* child : parent->Children()) {
        if (HotelFloor* floor = child->object().GetComponent<HotelFloor>()) hotelFloors.emplace_back(floor);
    }
    // The sort puts each floor at the index that its number suggests, whatever the order of the
    // children; floors with equal numbers keep the order they had.
    std::stable_sort(hotelFloors.begin(), hotelFloors.end(),
                     [](const Ref<HotelFloor>& a, const Ref<HotelFloor>& b) { return a->Floor() < b->Floor(); });
}

void HotelRoomsManager::UpdateHotelRoomsList() {
    hotelRooms.clear();
    for (const Ref<HotelFloor>& floor : hotelFloors) {
        if (!floor) continue;
        // Null slots are copied too. They keep later rooms at the position that matches their id,
        // and are the reason why users of the list test each entry.
        for (const Ref<HotelRoom>& room : floor->Rooms()) hotelRooms.push_back(room);
    }
}

HotelFloor* HotelRoomsManager::GetHotelFloor(int index) const {
    // An index within the list can still give null, when the Ref stored there is empty.
    if (index < 0 || index >= FloorsCount()) return nullptr;
    return hotelFloors[index].get();
}

HotelRoom* HotelRoomsManager::HotelRoomGetFirstRoom() const {
    HotelFloor* floor = GetHotelFloor(0);
    if (!floor || floor->Rooms().empty()) return nullptr;
    return floor->Rooms().front().get();
}

// Asks IsFree alone; whether the room is unlocked is not part of the test.
bool HotelRoomsManager::AnyRoomAvailable() const {
    return std::any_of(hotelRooms.begin(), hotelRooms.end(),
                       [](const Ref<HotelRoom>& room) { return room && room->IsFree(); });
}

namespace {

// The room of the list nearest to the point, the earlier on a tie; null when none passes the test.
template <class Test>
HotelRoom* Nearest(const std::vector<Ref<HotelRoom>>& rooms, Vec3 from, Test test) {
    HotelRoom* best = nullptr;
    // Starting from infinity lets the first room that passes win against nothing, without a
    // special case.
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Ref<HotelRoom>& room : rooms) {
        if (!room || !test(*room)) continue;
        // Straight-line distance that ignores walls and floors: a room 4 units overhead beats one
        // 5 units along the corridor.
        const float distance = glm::distance(room->transform().Position(), from);
        if (distance < bestDistance) {
            best = room.get();
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

HotelRoom* HotelRoomsManager::GetClosesRoomToPlayer() const {
    const PlayerManager* players = PlayerManager::Instance;
    if (!players || !players->PlayerObject()) return nullptr;
    // The test lets every room through, so a locked one can be the answer.
    return Nearest(hotelRooms, players->PlayerObject()->transform().Position(), [](const HotelRoom&) { return true; });
}

HotelRoom* HotelRoomsManager::TryFindClosestDirtyAndAvailableToCleaningRoom(Vec3 from) const {
    // Nothing is reserved for the caller: two calls in a row can return the same room as long as
    // its state has not changed.
    return Nearest(hotelRooms, from, [](const HotelRoom& room) {
        return room.IsDirty() && room.IsUnlocked() && room.IsFree() && !room.PlayerIn() && !room.WhileCleaningByMaid();
    });
}

void HotelRoomsManager::MakeRoomFurnitureRandomDirty(int roomId) {
    HotelRoom* room = FindRoom(roomId);
    if (!room || room->FurnitureCount() <= 1) return;
    const int top = std::max(room->FurnitureCount(), maxDirtyFurnitureCountAfterRent);
    room->MakeFurnitureDirty(Random::Range(minDirtyFurnitureCountAfterRent, top));
}

HotelRoom* HotelRoomsManager::FindRoom(int roomId) const {
    // Compares the rooms' own ids rather than indexing by position, so it holds up even when a
    // floor has fewer rooms than a full row.
    for (const Ref<HotelRoom>& room : hotelRooms) {
        if (room && room->Id() == roomId) return room.get();
    }
    return nullptr;
}

int HotelRoomsManager::GetRoomFurnitureLimit(int level) const {
    // With the default of 15, a room of level 0 holds 15 and one of level 2 holds 15 + 5 * 2 = 25.
    return maxFurnitureCountInRoom + FurnitureCountPerRoomLevel * level;
}

bool HotelRoomsManager::CanAddFurnitureToRoom(const HotelRoom& room) const {
    // Strictly below the limit, since one more is about to be added: with a limit of 15, a room
    // with 14 accepts another and a room with 15 does not.
    return room.FurnitureCount() < GetRoomFurnitureLimit(room.Level());
}

int HotelRoomsManager::GetUpgradeRoomPremiumPrice(int newRoomLevel) {
    // The argument is the level to be reached, not the present one: going from level 2 to 3 costs
    // 30.
    return UpgradeRoomPremiumPricePerLevel * newRoomLevel;
}

// Elevator

bool HotelRoomsManager::CanMoveUpByElevator() const {
    // On the top floor this is false, as its counterpart is on floor 0; a hotel with a single
    // floor has neither direction.
    return FloorExist(currentFloor + 1);
}

bool HotelRoomsManager::CanMoveDownByElevator() const {
    return FloorExist(currentFloor - 1);
}

bool HotelRoomsManager::FloorExist(int floor) const {
    return floor >= 0 && floor < FloorsCount();
}

void HotelRoomsManager::MoveByElevator(bool up) {
    const int target = currentFloor + (up ? 1 : -1);
    if (!FloorExist(target)) {
        Log::Warning("floor does not exist");
        return;
    }
    HotelFloor* floor = GetHotelFloor(target);
    // FloorExist tests only the index, so an empty Ref in the list is caught here, before
    // currentFloor changes.
    if (!floor) {
        Log::Warning("floor is null");
        return;
    }
    // Taken from the floor itself and not from the target index, so the elevator follows the
    // floor's own number if the two differ.
    currentFloor = floor->Floor();
    floor->MovePlayerToStartPoint();
}

// Loading and saving

void HotelRoomsManager::Init(const std::vector<HotelRoomRecord>& /*records*/) {}

void HotelRoomsManager::SaveRoomsStatuses(bool /*forceSave*/) {}

void HotelRoomsManager::GameManagerOnInitialized() {
    // Only the first floor is set up here; spawned floors do not pass through this call.
    if (firstFloor) firstFloor->Init();
}

}  // namespace ink

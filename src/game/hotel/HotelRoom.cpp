/*
 * Keeps the state of one hotel room: its guest, furniture, garbage, level and rent price.
 * Initialize sets it up from the values it is given; afterwards the trigger events bring furniture
 * and the player in and out, and cleaned dirt comes back through GarbagePicked and
 * FurnitureOnDirtyStatusChanged. Both raise DirtyChanged, which drives the cleaning count while
 * the player is inside. Dirt and furniture value are worked out from the lists on demand, so the
 * lists must be changed before an event is raised.
 */
#include "game/hotel/HotelRoom.h"

#include <algorithm>
#include <numeric>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Random.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SoundEngine.h"
#include "game/customers/ClientManager.h"
#include "game/customers/ClientSpawner.h"
#include "game/customers/StoreClient.h"
#include "game/customers/WalkingClient.h"
#include "game/hotel/Door.h"
#include "game/hotel/Garbage.h"
#include "game/hotel/HotelClient.h"
#include "game/hotel/HotelRoomDoor.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/hotel/RoomPriceLabel.h"
#include "game/hotel/UpgradedRoomWall.h"
#include "game/player/PlayerObject.h"
#include "game/shop/DecorationFurniture.h"
#include "game/shop/FurnitureData.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/hotel/CleaningProgress.h"

namespace ink {

INK_REGISTER(HotelRoom);

namespace {

/// Every room that lives, so that a decoration that leaves the world can leave its room too.
std::vector<HotelRoom*>& LiveRooms() {
    // Holds raw pointers, which stay valid because OnCreate adds the room and OnDestroy takes it
    // out.
    static std::vector<HotelRoom*> rooms;
    return rooms;
}

/// The rent settings, from the scene's rent book or, without one, its defaults.
const HotelRoomsRentManager& RentSettings() {
    static const HotelRoomsRentManager defaults;
    return HotelRoomsRentManager::Instance ? *HotelRoomsRentManager::Instance : defaults;
}

bool Holds(const std::vector<Ref<DecorationFurniture>>& list, const DecorationFurniture* furniture) {
    return std::find(list.begin(), list.end(), furniture) != list.end();
}

void PlayCompleted() {
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(UIClipType::COMPLETED);
}

PlayerObject* ThePlayer() {
    PlayerManager* players = PlayerManager::Instance;
    return players ? players->PlayerObject().get() : nullptr;
}

/// The counter of the player's cleaning on the screen, if the scene has one.
CleaningProgress* CleaningCounter() {
    GameManager* game = GameManager::Instance;
    MainUIManager* screens = game ? game->mainUIManager.get() : nullptr;
    return screens ? screens->CleaningProgress.get() : nullptr;
}

void SetCleaningPistol(bool active) {
    if (PlayerObject* player = ThePlayer()) player->SetCleaningPistolActive(active);
}

}  // namespace

// Takes the dirt found at the start as the goal: 3 pieces of garbage and 2 dirty decorations make
// MaxProgress 5. UpdateCleaningTracking measures what is left against these two starting counts.
HotelRoom::CleaningTracking::CleaningTracking(HotelRoom& room, std::function<void()> complete)
    : hotelRoom(&room),
      startGarbageCount(static_cast<int>(room.garbage.size())),
      startDirtyFurnitureCount(room.DirtyFurnitureCount()),
      onComplete(std::move(complete)) {
    MaxProgress = startGarbageCount + startDirtyFurnitureCount;
}

void HotelRoom::Describe(Fields& fields) {
    fields("roomDoor", roomDoor)("toiletDoor", toiletDoor)("detectFurnituresBox", detectFurnituresBox);
    fields("garbageSpotsSets", garbageSpotsSets)("HotelClientEnterPoint", HotelClientEnterPoint);
    fields("HotelClientInRoomPoint", HotelClientInRoomPoint)("upgradedRoomWall", upgradedRoomWall);
}

void HotelRoom::OnCreate() {
    LiveRooms().push_back(this);
}

void HotelRoom::OnDestroy() {
    std::erase(LiveRooms(), this);
    OccupiedChanged.Clear();
    ProfitChanged.Clear();
    DirtyChanged.Clear();
    FurnituresChanged.Clear();
    // The furniture and the localisation service can outlive the room and must not call back into
    // it.
    for (const Ref<DecorationFurniture>& furniture : furnitureInRoom) {
        if (furniture) furniture->DirtyStatusChanged.Unsubscribe(this);
    }
    Service<Localization>().LocaleChanged.Unsubscribe(this);
}

void HotelRoom::ForgetFurnitureEverywhere(DecorationFurniture& furniture) {
    // The copy keeps the loop valid if a listener of the events raised by a removal changes the
    // list of rooms. Rooms that do not hold the piece ignore the call.
    for (HotelRoom* room : std::vector<HotelRoom*>(LiveRooms())) room->RemoveFurnitureInRoom(&furniture);
}

HotelRoomDoor* HotelRoom::Door() const {
    return roomDoor.get();
}

void HotelRoom::SetRentPriceMultiplier(float value) {
    rentPriceMultiplier = value;
    // Raised even when the value is the same as before.
    ProfitChanged.Raise();
}

// Room set-up and guest ---------------------------------------------------------------------------------------------

void HotelRoom::Initialize(int roomId, int roomFloor, int roomLevel, int guestTypeId, bool detectFurniture,
                           const std::vector<int>& initialGarbageSpots,
                           const std::vector<int>& initialDirtyFurnitureIds, float multiplier) {
    // The order of the steps matters. The level comes before garbage and furniture, because it
    // selects the set of spots and limits the number of decorations. The furniture is detected
    // before the dirty ids are applied, because the ids are looked up among it.
    id = roomId;
    floor = roomFloor;
    guestTypeIndex = guestTypeId;
    SetRentPriceMultiplier(multiplier);
    level = roomLevel;

    if (roomDoor) {
        roomDoor->Init(*this);
        roomDoor->SpawnRoomNumberPlate(id + 1);
    }
    if (upgradedRoomWall) upgradedRoomWall->SetPosition(level, false);

    garbage.clear();
    // Each level has its own set of spots, and a level without one leaves the room free of
    // garbage. An index that does not fit the set is skipped with a warning, and the remaining
    // ones still spawn.
    if (level >= 0 && level < static_cast<int>(garbageSpotsSets.size())) {
        const std::vector<Ref<Transform>>& spots = garbageSpotsSets[level].Value;
        for (const int spotIndex : initialGarbageSpots) {
            if (spotIndex < 0 || spotIndex >= static_cast<int>(spots.size()) || !spots[spotIndex]) {
                Log::Warning("Room {} has no garbage spot {} at level {}", id, spotIndex, level);
                continue;
            }
            if (Garbage* piece = SpawnGarbage(*spots[spotIndex], spotIndex, *this)) garbage.emplace_back(piece);
        }
    }

    // A negative type means that nobody lives here, matching the -1 that GetHotelClientIndex
    // returns for a room without a guest.
    if (guestTypeId < 0) {
        hotelClientInRoom = false;
        HotelRoomsManager* hotel = HotelRoomsManager::Instance;
        const int upgradeLevel = hotel ? hotel->HotelUpgradeLevel() : 0;
        // At upgrade level 0 the rooms with ids 0 and 1 are open, and each further level opens
        // RoomsPerHotelUpgrade more. A missing manager counts as level 0.
        isUnlocked = id < upgradeLevel * HotelRoomsManager::RoomsPerHotelUpgrade + 2;
        if (isUnlocked) {
            SetRoomUnlockedAndFree();
        } else {
            SetRoomLocked();
        }
    } else {
        // A room with a guest counts as unlocked whatever the hotel's upgrade level is.
        isUnlocked = true;
        hotelClientInRoom = true;
        SetRoomUnlockedButGuestInside();
        SpawnHotelClientInside();
    }

    if (detectFurniture) DetectFurnitureInRoom();
    for (const int furnitureId : initialDirtyFurnitureIds) {
        const auto found = std::find_if(furnitureInRoom.begin(), furnitureInRoom.end(), [&](const auto& furniture) {
            return furniture && furniture->FurnitureId() == furnitureId;
        });
        // Ids that match no decoration in the room are passed over, and one that is dirty already
        // is not set again.
        if (found != furnitureInRoom.end() && !(*found)->IsDirty()) (*found)->SetDirty(true, false);
    }

    UpdateDirtyPlate();
    if (roomDoor && roomDoor->RoomPriceLabel()) roomDoor->RoomPriceLabel()->Init(*this);
}

void HotelRoom::SetRoomLocked() {
    isUnlocked = false;
    if (roomDoor) {
        roomDoor->SetInteractableForPlayer(false);
        roomDoor->SetStateInstant(false);
        roomDoor->HideOccupiedPlate();
        roomDoor->HideWhileCleaningPlate();
    }
    if (toiletDoor) toiletDoor->SetStateInstant(false);
}

// Sets the doors, the plates and the locale subscription only; isUnlocked is up to the caller, as
// in Initialize. The occupied plate is hidden, so its text need no longer follow the language.
void HotelRoom::SetRoomUnlockedAndFree() {
    if (roomDoor) {
        roomDoor->SetInteractableForPlayer(true);
        roomDoor->SetStateInstant(false);
        roomDoor->HideOccupiedPlate();
        roomDoor->HideWhileCleaningPlate();
    }
    if (toiletDoor) toiletDoor->SetStateInstant(false);
    FollowLocale(false);
}

void HotelRoom::SetRoomUnlockedButGuestInside() {
    // With the player inside, the doors stay as they are, so the player is not shut in.
    if (!playerIn) {
        if (roomDoor) {
            roomDoor->SetInteractableForPlayer(false);
            roomDoor->SetStateInstant(false);
        }
        if (toiletDoor) toiletDoor->SetStateInstant(false);
    }
    FollowLocale(true);
    if (roomDoor) {
        // Brings the plate up with an empty text, which UpdateOccupiedPlate fills at the end.
        roomDoor->ShowOccupiedPlate("");
        roomDoor->HideWhileCleaningPlate();
    }
    UpdateOccupiedPlate();
}

void HotelRoom::FollowLocale(bool follow) {
    Localization& texts = Service<Localization>();
    // Removing first keeps a single subscription however often a guest is set, so a change of
    // language rewrites the plate once.
    texts.LocaleChanged.Unsubscribe(this);
    if (follow) texts.LocaleChanged.Subscribe(this, &HotelRoom::UpdateOccupiedPlate);
    followsLocale = follow;
}

// The guest calls this from EnterRoom once it stands inside, so the doors shut behind it.
void HotelRoom::OnHotelClientEnter() {
    if (roomDoor) {
        roomDoor->SetInteractableForPlayer(false);
        roomDoor->SetStateInstant(false);
    }
    if (toiletDoor) toiletDoor->SetStateInstant(false);
}

// Puts a guest of the look guestTypeIndex straight into the room, without a walk. OccupiedChanged
// comes last, when the guest is in place and knows its floor. If no customer can be made, the room
// stays without a hotelClient and the event is not raised.
void HotelRoom::SpawnHotelClientInside() {
    ClientManager* clients = ClientManager::Instance;
    ClientSpawner* spawner = clients ? clients->ClientSpawner() : nullptr;
    SceneObject* body = spawner ? spawner->SpawnClient(guestTypeIndex) : nullptr;
    StoreClient* customer = body ? body->GetComponent<StoreClient>() : nullptr;
    if (!customer) {
        if (body) Destroy(*body);
        Log::Error("Room {}: no customer of look {} could be spawned as its guest", id, guestTypeIndex);
        return;
    }
    customer->SetNpcIndex(guestTypeIndex);
    ink::HotelClient& guest = customer->BecameHotelClient();
    hotelClient = &guest;
    guest.Init(*this, *customer);
    guest.SetFloor(floor);
    OccupiedChanged.Raise();
}

void HotelRoom::ClientHotelExitRoomAndExitHotel() {
    if (roomDoor) roomDoor->SetStateAnimated(true);
    if (ink::HotelClient* guest = hotelClient.get()) {
        // Ends whatever routine the guest still has running, so that no earlier wait or retry
        // interferes with the way out.
        guest->StopAllRoutines();
        if (HotelClientInRoomPoint) {
            const Transform& point = *HotelClientInRoomPoint;
            StoreClient* customer = guest->StoreClient();
            if (WalkingClient* walker = customer ? customer->WalkingClient() : nullptr) {
                walker->MoveInstant(point.Position());
            } else {
                guest->transform().SetPosition(point.Position());
            }
            guest->transform().SetRotation(point.Rotation());
        }
        guest->EnableWalking();
        guest->LeaveHotel();
    }
    // Forgotten before the event, so that listeners find the room without a guest, while the guest
    // itself walks on by its own.
    hotelClient = nullptr;
    OccupiedChanged.Raise();
    // The next cleaning starts a new count instead of going on with the one from before this stay.
    shouldResetCleaningTracking = true;
}

void HotelRoom::EnterGuest(ink::HotelClient* client) {
    hotelClient = client;
    SetRoomUnlockedButGuestInside();
    OccupiedChanged.Raise();
}

// Changes only the guest and tells the listeners; EnterGuest also sets the doors and the occupied
// plate.
void HotelRoom::SetHotelClient(ink::HotelClient* client) {
    hotelClient = client;
    OccupiedChanged.Raise();
}

void HotelRoom::SetDoorInteractableForPlayer(bool value) {
    if (roomDoor) roomDoor->SetInteractableForPlayer(value);
}

void HotelRoom::UpdateOccupiedPlate() {
    if (!roomDoor) return;
    HotelRoomsRentManager* rents = HotelRoomsRentManager::Instance;
    // With a rent on record the plate shows when it ends, the day and time on a second line;
    // without one it shows just the word for occupied.
    const HotelRoomsRentManager::RentData* rent = rents ? rents->FindRentData(id) : nullptr;
    if (!rent) {
        roomDoor->SetOccupiedPlateText(LocalizationManager::GetLocalizedString("UI_OCCUPIED"));
        return;
    }
    const std::string day = GameTimeManager::GetDayLocalized(GameTimeManager::GetDayType(rent->End.Day));
    roomDoor->SetOccupiedPlateText(LocalizationManager::GetLocalizedString("UI_RENT_END_TIME") + "\n" + day + " " +
                                   GameTimeManager::GetTimeLocalized(rent->End.DayTime));
}

// Furniture and dirt ------------------------------------------------------------------------------------------------

void HotelRoom::AddFurnitureInRoom(DecorationFurniture* furniture) {
    if (!furniture || Holds(furnitureInRoom, furniture)) return;
    HotelRoomsManager* hotel = HotelRoomsManager::Instance;
    // The manager decides when there is one. Otherwise the limit is 15 at level 0 and rises by
    // FurnitureCountPerRoomLevel with each level. A piece turned away is not subscribed to and
    // adds neither value nor dirt.
    const bool hasSpace = hotel ? hotel->CanAddFurnitureToRoom(*this)
                                : FurnitureCount() < 15 + HotelRoomsManager::FurnitureCountPerRoomLevel * level;
    if (!hasSpace) return;
    furnitureInRoom.emplace_back(furniture);
    furniture->DirtyStatusChanged.Subscribe(this, &HotelRoom::FurnitureOnDirtyStatusChanged);
    ProfitChanged.Raise();
    FurnituresChanged.Raise();
}

void HotelRoom::RemoveFurnitureInRoom(DecorationFurniture* furniture) {
    if (!furniture) return;
    const auto found = std::find(furnitureInRoom.begin(), furnitureInRoom.end(), furniture);
    // A piece that is not in this room raises no event, which lets ForgetFurnitureEverywhere ask
    // all rooms.
    if (found == furnitureInRoom.end()) return;
    furnitureInRoom.erase(found);
    furniture->DirtyStatusChanged.Unsubscribe(this);
    ProfitChanged.Raise();
    FurnituresChanged.Raise();
}

bool HotelRoom::ContainsFurniture(const GrabbedObject* object) const {
    if (!object) return false;
    return std::any_of(furnitureInRoom.begin(), furnitureInRoom.end(),
                       [&](const Ref<DecorationFurniture>& furniture) { return furniture.get() == object; });
}

void HotelRoom::DetectFurnitureInRoom() {
    if (!detectFurnituresBox) return;
    const BoxCollider& box = *detectFurnituresBox;
    // The box's offset is added along the world's axes and its size is taken without the object's scale.
    const Vec3 centre = box.transform().Position() + box.Center();
    // The query takes half extents: a box 4 wide reaches 2 to each side of the centre.
    const std::vector<Collider*> found =
        Physics::OverlapBox(centre, box.Size() * 0.5f, box.transform().Rotation(), LayerMask::Of({FurnitureLayer}));
    for (Collider* collider : found) {
        if (!collider) continue;
        // A decoration with several colliders turns up more than once; AddFurnitureInRoom drops
        // the repeats, and also the null for a collider without a decoration.
        AddFurnitureInRoom(collider->GetComponentInParent<DecorationFurniture>());
    }
}

void HotelRoom::FurnitureOnDirtyStatusChanged(DecorationFurniture* furniture) {
    if (!Holds(furnitureInRoom, furniture)) return;
    // Carries the change on to UpdateCleaningTracking while the player is cleaning here.
    DirtyChanged.Raise();
    UpdateDirtyPlate();
    PlayCompleted();
}

void HotelRoom::UpdateDirtyPlate() {
    if (roomDoor) roomDoor->SetDirtyPlaceActive(IsDirty());
}

int HotelRoom::DirtyFurnitureCount() const {
    return static_cast<int>(std::count_if(furnitureInRoom.begin(), furnitureInRoom.end(),
                                          [](const auto& furniture) { return furniture && furniture->IsDirty(); }));
}

bool HotelRoom::IsDirty() const {
    return !garbage.empty() || DirtyFurnitureCount() > 0;
}

// Each piece of garbage adds 0.1, and the furniture adds its dirty share. With 3 pieces of garbage
// and 2 of 8 decorations dirty that is 0.3 + 0.25 = 0.55. The sum is held at 1, and a room without
// furniture skips the division.
float HotelRoom::GetDirtyStatus() const {
    float dirt = 0.1f * static_cast<float>(garbage.size());
    if (!furnitureInRoom.empty()) {
        dirt += static_cast<float>(DirtyFurnitureCount()) / static_cast<float>(furnitureInRoom.size());
    }
    return std::clamp(dirt, 0.0f, 1.0f);
}

float HotelRoom::GetFurnitureValue() const {
    float value = 0;
    for (const Ref<DecorationFurniture>& furniture : furnitureInRoom) {
        // Decorations without data add nothing to the value.
        if (furniture && furniture->FurnitureData()) value += furniture->FurnitureData()->UnitPrice();
    }
    return value;
}

void HotelRoom::MakeRoomDirty() {
    SpawnGarbage();
    MakeFurnitureDirty(Random::Range(2, FurnitureCount()));
    // Comes after both garbage and furniture, so the plate reflects all the new dirt.
    UpdateDirtyPlate();
    TotalDirtyChanged.Raise();
}

void HotelRoom::SpawnGarbage() {
    if (level < 0 || level >= static_cast<int>(garbageSpotsSets.size())) return;
    const std::vector<Ref<Transform>>& spots = garbageSpotsSets[level].Value;
    std::vector<int> freeSpots;
    for (int index = 0; index < static_cast<int>(spots.size()); ++index) {
        // The original index is kept, as the piece must remember its place in the level's full
        // spot list and not in this shorter one.
        if (spots[index] && CanGarbageBeSpawned(spots[index]->Position(), FurnitureLayer)) freeSpots.push_back(index);
    }
    if (freeSpots.empty()) return;

    const HotelRoomsManager* hotel = HotelRoomsManager::Instance;
    const int most = hotel ? hotel->MaxGarbage() : 4;
    const float share = Random::Range(0.25f, 0.75f);
    // Between a quarter and three quarters of the free spots, rounded down and capped: 10 free
    // spots give 2 to 7 before the cap, and a single one gives 0. As the share stays below 1, the
    // count cannot exceed the number of free spots.
    const int count = std::min(static_cast<int>(share * static_cast<float>(freeSpots.size())), most);

    // Sorting by a random key puts the spots in random order, so taking the first `count` picks
    // distinct spots.
    std::vector<std::pair<float, int>> shuffled;
    for (const int index : freeSpots) shuffled.emplace_back(Random::Value(), index);
    std::sort(shuffled.begin(), shuffled.end());
    for (int n = 0; n < count; ++n) {
        const int index = shuffled[n].second;
        if (Garbage* piece = SpawnGarbage(*spots[index], index, *this)) garbage.emplace_back(piece);
    }
    ProfitChanged.Raise();
    DirtyChanged.Raise();
}

// Makes one piece from a random template, as a child of this room, and moves it to the spot's
// world position. It returns null when there is nothing to spawn, and the caller adds the piece to
// the garbage list. An object without a Garbage component is destroyed again, since nothing could
// pick it up.
Garbage* HotelRoom::SpawnGarbage(Transform& spot, int spotIndex, HotelRoom& room) {
    const HotelRoomsManager* hotel = HotelRoomsManager::Instance;
    if (!hotel || hotel->GarbagePrefabs().empty()) {
        Log::Error("Room {}: the hotel has no garbage to spawn", id);
        return nullptr;
    }
    const std::vector<const Template*>& prefabs = hotel->GarbagePrefabs();
    const Template* prefab = prefabs[Random::Range(0, static_cast<int>(prefabs.size()))];
    if (!prefab) return nullptr;
    SceneObject& spawned = Instantiate(*prefab, &transform());
    spawned.transform().SetPosition(spot.Position());
    Garbage* piece = spawned.GetComponent<Garbage>();
    if (!piece) {
        Log::Error("Room {}: a garbage template has no Garbage", id);
        Destroy(spawned);
        return nullptr;
    }
    piece->Init(room, spotIndex);
    return piece;
}

bool HotelRoom::CanGarbageBeSpawned(Vec3 worldPosition, int layer) const {
    // Layer 0 stands for every layer here, not for layer 0 alone. The place is free when nothing
    // on the chosen layers lies within 0.2 of it.
    const LayerMask mask = layer == 0 ? LayerMask::All() : LayerMask::Of({layer});
    return Physics::OverlapSphere(worldPosition, 0.2f, mask).empty();
}

bool HotelRoom::CanGarbageBeSpawned(const Transform& spot, int layer) const {
    return CanGarbageBeSpawned(spot.Position(), layer);
}

void HotelRoom::MakeFurnitureDirty(int count) {
    std::vector<DecorationFurniture*> dirtyable;
    for (const Ref<DecorationFurniture>& furniture : furnitureInRoom) {
        if (furniture && furniture->CanBeDirty()) dirtyable.push_back(furniture.get());
    }
    // Takes the pieces in list order, not at random. Asking for 5 when 3 can get dirty takes 3,
    // and a negative count takes none.
    const int taken = std::clamp(count, 0, static_cast<int>(dirtyable.size()));
    for (int n = 0; n < taken; ++n) dirtyable[n]->SetDirty(true, false);
}

void HotelRoom::GarbagePicked(Garbage& piece) {
    const auto found = std::find(garbage.begin(), garbage.end(), &piece);
    // A piece that is not on the list, such as one picked before, changes nothing and raises no
    // event.
    if (found == garbage.end()) return;
    // Taken off before DirtyChanged, because UpdateCleaningTracking counts the list to work out
    // the progress.
    garbage.erase(found);
    ProfitChanged.Raise();
    DirtyChanged.Raise();
    PlayCompleted();
    UpdateDirtyPlate();
}

void HotelRoom::CleanAllDirty() {
    // OnPickup calls back into GarbagePicked, which erases from `garbage`; looping over the list
    // itself would break.
    for (const Ref<Garbage>& piece : std::vector<Ref<Garbage>>(garbage)) {
        if (piece) piece->OnPickup(false);
    }
    CleanDirtyFurniture();
}

void HotelRoom::CleanAllDirtyWithEffects() {
    for (const Ref<Garbage>& piece : std::vector<Ref<Garbage>>(garbage)) {
        if (piece) piece->OnPickup(true);
    }
    CleanDirtyFurniture();
}

void HotelRoom::CleanDirtyFurniture() {
    // A copy again, in case a listener of the dirt change alters the furniture list.
    for (const Ref<DecorationFurniture>& furniture : std::vector<Ref<DecorationFurniture>>(furnitureInRoom)) {
        if (furniture && furniture->IsDirty()) furniture->SetDirty(false, true);
    }
}

// Together with GetDirtyFurnitureIds and GetHotelClientIndex this gives the room's state in the
// form that Initialize takes.
std::vector<int> HotelRoom::GetGarbagesSpots() const {
    std::vector<int> spots;
    for (const Ref<Garbage>& piece : garbage) {
        if (piece) spots.push_back(piece->SpotIndex);
    }
    return spots;
}

std::vector<int> HotelRoom::GetDirtyFurnitureIds() const {
    std::vector<int> ids;
    for (const Ref<DecorationFurniture>& furniture : furnitureInRoom) {
        if (furniture && furniture->IsDirty()) ids.push_back(furniture->FurnitureId());
    }
    return ids;
}

int HotelRoom::GetHotelClientIndex() const {
    const ink::StoreClient* customer = hotelClient ? hotelClient->StoreClient() : nullptr;
    return customer ? customer->NpcIndex() : -1;
}

GameTimeSpan HotelRoom::GetEndRentTime() const {
    const HotelRoomsRentManager::RentData* rent = GetRentData();
    // Without a rent the result is a default time span, so callers who must tell the two apart
    // should ask GetRentData for null.
    return rent ? rent->End : GameTimeSpan{};
}

HotelRoomsRentManager::RentData* HotelRoom::GetRentData() const {
    HotelRoomsRentManager* rents = HotelRoomsRentManager::Instance;
    return rents ? rents->FindRentData(id) : nullptr;
}

// Price -------------------------------------------------------------------------------------------------------------

float HotelRoom::GetBaseWithFurnitureBonusRentPricePerHour() const {
    const HotelRoomsRentManager& settings = RentSettings();
    // For example, a base of 20 and a furniture multiplier of 0.1 make 20 + 30 = 50 an hour with
    // furniture worth 300.
    return static_cast<float>(settings.BaseRentRoomPricePerHour) +
           settings.ExtraRentRoomPriceFromFurnitureValueMultiplier * GetFurnitureValue();
}

float HotelRoom::GetRentPriceMultiplierFromDirtyStatus() const {
    const float dirt = GetDirtyStatus();
    // Dirt costs at most half the price: a status of 0.55 gives 0.725, and a status of 1 gives
    // 0.5.
    return dirt == 0 ? 1.0f : 1.0f - 0.5f * dirt;
}

float HotelRoom::GetRentPricePerHour(float multiplier, float& dirtPenaltyMultiplier) const {
    dirtPenaltyMultiplier = GetRentPriceMultiplierFromDirtyStatus();
    return GetBaseWithFurnitureBonusRentPricePerHour() * dirtPenaltyMultiplier * multiplier;
}

float HotelRoom::GetRentPrice(int hours, float& perHour, float& rentPriceDirtPenaltyPercent) const {
    return GetRentPrice(hours, rentPriceMultiplier, perHour, rentPriceDirtPenaltyPercent);
}

// Uses the multiplier passed in rather than the room's own, so a price can be worked out without
// changing the room. The penalty is a fraction, not a number out of 100. With 50 an hour before
// dirt, a status of 0.4 and a multiplier of 1, perHour is 40, the penalty 0.2 and three hours cost
// 120.
float HotelRoom::GetRentPrice(int hours, float multiplier, float& perHour, float& rentPriceDirtPenaltyPercent) const {
    float dirtFactor = 1;
    perHour = GetRentPricePerHour(multiplier, dirtFactor);
    rentPriceDirtPenaltyPercent = 1 - dirtFactor;
    return perHour * static_cast<float>(hours);
}

// Level -------------------------------------------------------------------------------------------------------------

int HotelRoom::GetMaxLevel() const {
    // Levels count from 0, so a wall with 4 positions allows levels 0 to 3. A room without such a
    // wall stays at level 0.
    return upgradedRoomWall ? upgradedRoomWall->GetMaxCount() - 1 : 0;
}

bool HotelRoom::CanIncreaseLevel() const {
    return level < GetMaxLevel();
}

bool HotelRoom::HasMaxLevel() const {
    return level == GetMaxLevel();
}

// Does not test the limit; TryIncreaseLevel does that before it calls this.
void HotelRoom::IncreaseLevel() {
    ++level;
    if (upgradedRoomWall) upgradedRoomWall->SetPosition(level, true);
    LevelChanged.Raise();
}

bool HotelRoom::TryIncreaseLevel() {
    if (level >= GetMaxLevel()) return false;
    IncreaseLevel();
    return true;
}

// The player and the furniture coming and going ---------------------------------------------------------------------

void HotelRoom::OnTriggerEnter(Collider& other) {
    const int layer = other.object().Layer();
    // A decoration in the player's hands is on the hands' layer: it is counted as it comes in, so that it may be set
    // down here.
    if (layer == FurnitureLayer || layer == layers::tool) {
        AddFurnitureInRoom(other.GetComponentInParent<DecorationFurniture>());
    } else if (layer == PlayerLayer && other.GetComponentInParent<PlayerObject>()) {
        // Runs before PlayerEnter, so the count is already set up when listeners hear of the
        // player. A room with no dirt starts no count.
        if (IsDirty()) BeginCleaningTracking();
        PlayerEnter.Raise();
        // Set after the event: during PlayerEnter the flag still has its old value, and PlayerExit
        // works the same way.
        playerIn = true;
        HotelRoomsManager::SetHotelRoomPlayerInside(this);
    }
}

void HotelRoom::OnTriggerExit(Collider& other) {
    const int layer = other.object().Layer();
    if (layer == FurnitureLayer || layer == layers::tool) {
        RemoveFurnitureInRoom(other.GetComponentInParent<DecorationFurniture>());
    } else if (layer == PlayerLayer) {
        // Leaving stops the display but not the count, which resumes when the player returns to a
        // room still dirty.
        PauseCleaningTracking();
        PlayerExit.Raise();
        playerIn = false;
        HotelRoomsManager::SetHotelRoomPlayerInside(nullptr);
    }
}

// The player's cleaning ---------------------------------------------------------------------------------------------

void HotelRoom::BeginCleaningTracking() {
    // A count from an earlier visit goes on with its old starting numbers, unless a guest has left
    // since then.
    if (!cleaningTracking || shouldResetCleaningTracking) {
        shouldResetCleaningTracking = false;
        cleaningTracking = std::make_unique<CleaningTracking>(*this, [this] { CompleteCleaningTracking(); });
    }
    // Removing first keeps one subscription when the player enters again, so a single change is
    // not handled twice.
    DirtyChanged.Unsubscribe(this, &HotelRoom::UpdateCleaningTracking);
    DirtyChanged.Subscribe(this, &HotelRoom::UpdateCleaningTracking);
    SetCleaningPistol(true);
    // Needs the tracking made above, since it puts its numbers on the screen at once.
    ShowCleaningProgress(true);
    SetDirtyHighlight(true);
}

void HotelRoom::UpdateCleaningTracking() {
    if (!cleaningTracking) return;
    CleaningTracking& tracking = *cleaningTracking;
    // What was there at the start minus what is left: from 3 pieces and 2 dirty decorations down
    // to 2 and 1, progress is 5 - 3 = 2 of 5.
    tracking.Progress = tracking.startGarbageCount + tracking.startDirtyFurnitureCount -
                        (static_cast<int>(garbage.size()) + DirtyFurnitureCount());
    if (CleaningProgress* counter = CleaningCounter()) counter->UpdateProgress(tracking.Progress, tracking.MaxProgress);
    Log::Info("cleaning progress: {}/{}", tracking.Progress, tracking.MaxProgress);
    if (tracking.Progress == tracking.MaxProgress) {
        // Ends the subscription before the completion runs, so a later change of dirt cannot
        // finish the same count again.
        DirtyChanged.Unsubscribe(this, &HotelRoom::UpdateCleaningTracking);
        if (tracking.onComplete) tracking.onComplete();
    }
}

// Runs from within the tracking's own onComplete, so cleaningTracking must not be reset here: that
// would destroy the function while it is running.
void HotelRoom::CompleteCleaningTracking() {
    if (GameManager* game = GameManager::Instance) game->AddExp(true);
    SetCleaningPistol(false);
    ShowCleaningProgress(false);
    TotalDirtyChanged.Raise();
}

// Keeps cleaningTracking, and with it the starting counts, for the player's return. Without a
// tracking there is nothing to undo.
void HotelRoom::PauseCleaningTracking() {
    if (!cleaningTracking) return;
    DirtyChanged.Unsubscribe(this, &HotelRoom::UpdateCleaningTracking);
    SetCleaningPistol(false);
    ShowCleaningProgress(false);
    SetDirtyHighlight(false);
}

void HotelRoom::ShowCleaningProgress(bool show) {
    CleaningProgress* counter = CleaningCounter();
    if (!counter) return;
    if (!show) {
        counter->Hide();
        return;
    }
    counter->Show();
    if (cleaningTracking) counter->UpdateProgress(cleaningTracking->Progress, cleaningTracking->MaxProgress);
}

// Switches only what is dirty at this moment, so a decoration cleaned in the meantime is not
// touched when the highlight goes off.
void HotelRoom::SetDirtyHighlight(bool value) {
    for (const Ref<DecorationFurniture>& furniture : furnitureInRoom) {
        if (furniture && furniture->IsDirty()) furniture->SetHighlightEnabled(value);
    }
    for (const Ref<Garbage>& piece : garbage) {
        if (piece) piece->SetHighlightEnabled(value);
    }
}

}  // namespace ink

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTimeSpan.h"
#include "game/core/Utils.h"
#include "game/hotel/HotelRoomsRentManager.h"

namespace ink {

class BoxCollider;
class DecorationFurniture;
class Door;
class Garbage;
class GrabbedObject;
class HotelClient;
class HotelRoomDoor;
class Transform;
class UpgradedRoomWall;

/// One rentable room of a hotel floor. Its trigger volume covers the room: it counts the decorations standing in it
/// and notices the player. The room holds the garbage lying in it, works out from garbage and soiled decorations how
/// dirty it is and from that its rent per hour, keeps the guest who rents it, sets its doors up for the locked, free
/// and occupied states, follows the player's cleaning and carries an upgrade level that moves its back wall.
///
/// It stands on the room's trigger volume, which tells it who and what comes in and goes out. A room that was never
/// initialised is a clean, empty room: it has no garbage, its queries work on nothing, and the player walks in and out
/// of it as through any other room.
class HotelRoom : public Component {
public:
    /// The player's cleaning of a dirty room, counted from the garbage and soiled decorations at its start.
    class CleaningTracking {
    public:
        explicit CleaningTracking(HotelRoom& room, std::function<void()> onComplete = {});

        int Progress = 0;
        int MaxProgress = 0;

    private:
        friend class HotelRoom;
        Ref<HotelRoom> hotelRoom;
        int startGarbageCount = 0;
        int startDirtyFurnitureCount = 0;
        std::function<void()> onComplete;
    };

    void Describe(Fields& fields) override;

    /// The physics layer of furniture colliders, its mask, and the player's layer.
    static constexpr int FurnitureLayer = layers::interactable;
    static constexpr int FurnitureMask = 1 << FurnitureLayer;
    static constexpr int PlayerLayer = layers::player;

    // Properties.
    /// The guest who rents the room; null while it is free.
    ink::HotelClient* HotelClient() const { return hotelClient; }
    bool IsFree() const { return !hotelClient; }
    /// Floor × 14 + the room's index within its floor.
    int Id() const { return id; }
    int Floor() const { return floor; }
    /// Never set.
    bool HasGuest() const { return false; }
    /// The index of the wall position in use.
    int Level() const { return level; }
    /// Appearance of a guest placed in the room at initialisation, -1 for none.
    int GuestTypeIndex() const { return guestTypeIndex; }
    bool IsUnlocked() const { return isUnlocked; }
    void SetIsUnlocked(bool value) { isUnlocked = value; }
    /// The guest is inside the room; a stay can end only while it is set.
    bool HotelClientInRoom() const { return hotelClientInRoom; }
    void SetHotelClientInRoom(bool value) { hotelClientInRoom = value; }
    bool PlayerIn() const { return playerIn; }
    bool WhileCleaningByMaid() const { return whileCleaningByMaid; }
    void SetWhileCleaningByMaid(bool value) { whileCleaningByMaid = value; }
    float RentPriceMultiplier() const { return rentPriceMultiplier; }
    /// Raises ProfitChanged.
    void SetRentPriceMultiplier(float value);
    int FurnitureCount() const { return static_cast<int>(furnitureInRoom.size()); }
    /// A decoration that leaves the world, packed or destroyed, leaves whichever room counted it.
    static void ForgetFurnitureEverywhere(DecorationFurniture& furniture);
    /// The entrance door.
    HotelRoomDoor* Door() const;
    /// The decorations inside, in detection order.
    const std::vector<Ref<DecorationFurniture>>& FurnitureInRoom() const { return furnitureInRoom; }
    /// The garbage lying in the room, in spawn order.
    const std::vector<Ref<Garbage>>& Garbages() const { return garbage; }
    /// The running or paused cleaning of the player, if any.
    CleaningTracking* GetCleaningTracking() const { return cleaningTracking.get(); }

    // Room set-up and guest.
    /// The only set-up of a room: number, floor, level, door, garbage, guest, decorations and dirt.
    void Initialize(int id, int floor, int level, int guestTypeId, bool detectFurniture,
                    const std::vector<int>& initialGarbageSpots, const std::vector<int>& initialDirtyFurnitureIds,
                    float rentPriceMultiplier);
    void SetRoomLocked();
    void SetRoomUnlockedAndFree();
    void SetRoomUnlockedButGuestInside();
    /// Spawns a customer of appearance GuestTypeIndex and makes it the room's guest, already inside.
    void SpawnHotelClientInside();
    /// The guest has walked in: the entrance refuses the player and both doors close at once.
    void OnHotelClientEnter();
    /// The stay has ended: the guest walks out of the room and the hotel, and the room is free.
    void ClientHotelExitRoomAndExitHotel();
    void EnterGuest(ink::HotelClient* client);
    void SetHotelClient(ink::HotelClient* client);
    void SetDoorInteractableForPlayer(bool value);
    /// The occupied plate's text: the end of the stay, or "occupied".
    void UpdateOccupiedPlate();

    // Furniture and dirt.
    void AddFurnitureInRoom(DecorationFurniture* furniture);
    void RemoveFurnitureInRoom(DecorationFurniture* furniture);
    /// Whether the object is one of the room's decorations.
    bool ContainsFurniture(const GrabbedObject* object) const;
    void DetectFurnitureInRoom();
    /// Garbage lies in the room or a decoration of it is dirty.
    bool IsDirty() const;
    /// From 0, clean, to 1: 0.1 for each piece of garbage, plus the share of dirty decorations.
    float GetDirtyStatus() const;
    /// The sum of the decorations' unit prices.
    float GetFurnitureValue() const;
    /// After a stay: garbage over the room and some decorations dirty.
    void MakeRoomDirty();
    /// Spawns garbage on a random part of the free spots of the current level.
    void SpawnGarbage();
    Garbage* SpawnGarbage(Transform& spot, int spotIndex, HotelRoom& room);
    /// Whether no collider of `layer` (every layer for 0) lies within 0.2 of the point.
    bool CanGarbageBeSpawned(Vec3 worldPosition, int layer) const;
    bool CanGarbageBeSpawned(const Transform& spot, int layer) const;
    /// Makes the first `count` decorations that can get dirty dirty, without animation.
    void MakeFurnitureDirty(int count);
    void GarbagePicked(Garbage& piece);
    void CleanAllDirty();
    void CleanAllDirtyWithEffects();
    /// Spot index of each piece of garbage.
    std::vector<int> GetGarbagesSpots() const;
    /// Furniture id of each dirty decoration.
    std::vector<int> GetDirtyFurnitureIds() const;
    /// The guest's appearance, -1 without a guest.
    int GetHotelClientIndex() const;
    /// End of the current stay from the rent records, zero time without one.
    GameTimeSpan GetEndRentTime() const;
    /// The room's rent record, or null.
    HotelRoomsRentManager::RentData* GetRentData() const;

    // Price.
    float GetBaseWithFurnitureBonusRentPricePerHour() const;
    float GetRentPrice(int hours, float& perHour, float& rentPriceDirtPenaltyPercent) const;
    float GetRentPrice(int hours, float rentPriceMultiplier, float& perHour, float& rentPriceDirtPenaltyPercent) const;
    float GetRentPricePerHour(float rentPriceMultiplier, float& dirtPenaltyMultiplier) const;
    /// 1 for a clean room, down to 0.5 for a fully dirty one.
    float GetRentPriceMultiplierFromDirtyStatus() const;

    // Level.
    int GetLevel() const { return level; }
    /// The number of wall positions − 1.
    int GetMaxLevel() const;
    bool CanIncreaseLevel() const;
    bool HasMaxLevel() const;
    void IncreaseLevel();
    bool TryIncreaseLevel();

    // Events.
    Event<> OccupiedChanged;
    Event<> ProfitChanged;
    Event<> DirtyChanged;
    Event<> FurnituresChanged;
    Event<> LevelChanged;
    Event<> RoomCleanedByInstantService;
    Event<> RoomCleanedByWorker;
    Event<> PlayerEnter;
    Event<> PlayerExit;
    /// Any room got dirty after a stay, or was cleaned by the player, a maid or the room turnaround.
    static inline Event<> TotalDirtyChanged;

    // Set in the editor.
    Ref<HotelRoomDoor> roomDoor;
    Ref<ink::Door> toiletDoor;
    Ref<BoxCollider> detectFurnituresBox;
    /// One list of garbage spots for each room level.
    std::vector<Wrapper<std::vector<Ref<Transform>>>> garbageSpotsSets;
    Ref<Transform> HotelClientEnterPoint;
    Ref<Transform> HotelClientInRoomPoint;
    Ref<UpgradedRoomWall> upgradedRoomWall;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void FurnitureOnDirtyStatusChanged(DecorationFurniture* furniture);
    void UpdateDirtyPlate();
    int DirtyFurnitureCount() const;
    void BeginCleaningTracking();
    void UpdateCleaningTracking();
    void CompleteCleaningTracking();
    void PauseCleaningTracking();
    void SetDirtyHighlight(bool value);
    void ShowCleaningProgress(bool show);
    void CleanDirtyFurniture();
    /// The occupied plate follows a change of language, or stops following it.
    void FollowLocale(bool follow);

    Ref<ink::HotelClient> hotelClient;
    int id = 0;
    int floor = 0;
    int level = 0;
    int guestTypeIndex = -1;
    bool isUnlocked = false;
    bool hotelClientInRoom = false;
    bool playerIn = false;
    bool whileCleaningByMaid = false;
    float rentPriceMultiplier = 1;
    std::vector<Ref<DecorationFurniture>> furnitureInRoom;
    std::vector<Ref<Garbage>> garbage;
    std::unique_ptr<CleaningTracking> cleaningTracking;
    bool shouldResetCleaningTracking = false;
    bool followsLocale = false;
};

}  // namespace ink

#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "game/core/Singleton.h"

namespace ink {

class HotelFloor;
class HotelReceptionUpgradeData;
class HotelRoom;
class HotelUpgradeData;
class StoreService;
class Template;
class Transform;
struct HotelRoomRecord;

/// The hotel: its floors and the flat list of their rooms, the hotel upgrade level that decides how many rooms the
/// player may use, the reception upgrade level that decides the size of the reception hall, the floor the elevator
/// stands at, the room whose volume holds the player, and the settings that rooms read (garbage, furniture limit,
/// number plate, cleaning effect, auto-clean price).
///
/// Room ids run floor by floor: floor × RoomsPerFloor + the room's index on its floor. Hotel upgrade level L opens
/// rooms 0 to 2L + 1; buying an upgrade whose first room lies beyond the floors spawns the next floor above.
/// The game's start-up does not start the hotel: nothing of it is saved, and no screen of the shipped game reaches the
/// purchases. Every operation works when called.
class HotelRoomsManager final : public Singleton<HotelRoomsManager> {
public:
    void Describe(Fields& fields) override;

    static constexpr int RoomsPerFloor = 14;
    static constexpr int RoomsPerHotelUpgrade = 2;
    /// Decorations a room of level 0 holds; each room level adds this many.
    static constexpr int FurnitureCountPerRoomLevel = 5;
    /// Premium currency per room level of a room upgrade.
    static constexpr int UpgradeRoomPremiumPricePerLevel = 10;

    /// The room whose volume holds the player, or null; null too without a manager.
    static HotelRoom* HotelRoomPlayerInside();
    /// Rooms call this as the player enters (the room) and leaves (null). A dirty room shows the auto-clean offer
    /// once the tutorial is completed; anything else hides it. Without a manager it does nothing.
    static void SetHotelRoomPlayerInside(HotelRoom* room);
    /// The tutorial's last step is done; without a tutorial nothing is to be learnt first.
    static bool IsTutorialCompleted();

    /// Raised after a hotel upgrade opened rooms, before HotelUpgradeBought.
    static inline Event<> RoomsCountChanged;
    static inline Event<> ReceptionSizeChanged;
    static inline Event<> HotelUpgradeBought;

    // Upgrades
    /// Buys the next entry of the hotel ladder; false at its end.
    bool TryBuyNextHotelUpgrade();
    bool TryBuyNextHotelReceptionUpgrade();
    /// Spends the price, takes the entry's id as the level and opens its rooms (spawning a floor when needed).
    bool TryBuyHotelUpgrade(const HotelUpgradeData* data);
    /// Spends the price, takes the entry's id as the level and moves the reception to its layout.
    bool TryBuyHotelReceptionUpgrade(const HotelReceptionUpgradeData* data);
    /// Store level and dollars suffice.
    bool CanBuyHotelUpgrade(const HotelUpgradeData& data) const;
    bool CanBuyHotelReceptionUpgrade(const HotelReceptionUpgradeData& data) const;
    bool HasNextHotelUpgrade() const;
    bool HasNextHotelReceptionUpgrade() const;
    /// Always false: a bought level does not count as bought.
    bool IsHotelUpgradeLevelBought(int level) const;
    bool IsHotelReceptionUpgradeLevelBought(int level) const;
    /// Opens the two rooms of the current level and locks those beyond; spawns the next floor when the first of them
    /// does not exist yet.
    void UpdateNewRoomsUnlocked();
    /// Moves the reception wall, the job seekers' waiting points, the customers' spawn points, the reception space and
    /// the cardbox barrier to the layout of the current reception level.
    void UpdateHotelReceptionSize();
    /// Opens the room and lets its entrance accept the player; plates and doors stay as they are.
    void UnlockForPlayer(HotelRoom& room);
    /// id < 2 × level + 2.
    bool IsRoomUnlockedForPlayer(int id) const;

    // Floors and rooms
    void SpawnNewFloorIfNeeded(int floorId);
    /// Creates the floor template above the first floor at `nextFloorPositionOffset` × id and appends it.
    HotelFloor* SpawnFloor(int id, bool updateNavmesh);
    /// Spawns floors 1 to otherFloorsCount without rebuilding the walkable surface.
    void SpawnNextFloors(int otherFloorsCount);
    /// Collects the floors below the first floor's parent, in floor order.
    void UpdateFloors();
    /// Clears the rooms list and appends every floor's rooms in floor order.
    void UpdateHotelRoomsList();
    /// Null outside the list.
    HotelFloor* GetHotelFloor(int index) const;
    HotelRoom* HotelRoomGetFirstRoom() const;
    /// Any room without a guest.
    bool AnyRoomAvailable() const;
    /// The room nearest the player; null without rooms or player.
    HotelRoom* GetClosesRoomToPlayer() const;
    /// Among dirty, unlocked rooms without a guest, the player or a maid in them: the nearest to `from`, the earlier
    /// on a tie; null when none qualifies.
    HotelRoom* TryFindClosestDirtyAndAvailableToCleaningRoom(Vec3 from) const;
    /// Makes a random number of the room's decorations dirty, as after a stay.
    void MakeRoomFurnitureRandomDirty(int roomId);
    /// Null when no room has the id.
    HotelRoom* FindRoom(int roomId) const;

    int GetRoomFurnitureLimit(int level) const;
    bool CanAddFurnitureToRoom(const HotelRoom& room) const;
    static int GetUpgradeRoomPremiumPrice(int newRoomLevel);

    // Elevator
    bool CanMoveUpByElevator() const;
    bool CanMoveDownByElevator() const;
    bool FloorExist(int floor) const;
    /// One floor up or down: the player stands at once at the floor's start point. A floor outside the list is
    /// refused with a warning and the player stays.
    void MoveByElevator(bool up);

    // Loading and saving: the hotel keeps nothing between runs.
    void Init(const std::vector<HotelRoomRecord>& records);
    void SaveRoomsStatuses(bool forceSave);
    /// Sets the first floor up (its hoverboard offer); subscribed to nothing.
    void GameManagerOnInitialized();

    // Properties and settings
    int FloorsCount() const { return static_cast<int>(hotelFloors.size()); }
    const std::vector<Ref<HotelRoom>>& Rooms() const { return hotelRooms; }
    const std::vector<Ref<HotelFloor>>& Floors() const { return hotelFloors; }
    int CurrentFloor() const { return currentFloor; }
    int HotelUpgradeLevel() const { return hotelUpgradeLevel; }
    int HotelReceptionUpgradeLevel() const { return hotelReceptionUpgradeLevel; }
    int MaxFurnitureCountInRoom() const { return maxFurnitureCountInRoom; }
    const std::vector<const HotelUpgradeData*>& HotelUpgradesData() const { return hotelUpgradesData; }
    const std::vector<const HotelReceptionUpgradeData*>& HotelReceptionUpgradesData() const {
        return hotelReceptionUpgradesData;
    }
    const Template* RoomNumberPlatePrefab() const { return roomNumberPlatePrefab; }
    const std::vector<const Template*>& GarbagePrefabs() const { return garbagePrefabs; }
    int MaxGarbage() const { return maxGarbage; }
    const Template* CleanFurnitureEffect() const { return cleanFurnitureEffect; }
    int AutoCleanRoomPremiumCost() const { return autoCleanRoomPremiumCost; }
    /// The service whose purchase takes the first floor's hoverboard offer away.
    const StoreService* FastMovingStoreService() const { return fastMovingStoreService; }
    HotelFloor* FirstFloor() const { return firstFloor.get(); }
    Transform* ReceptionWall() const { return receptionWall.get(); }

private:
    void OnInstanceCreated() override;
    void OnStart() override;
    void OnDestroy() override;

    int maxFurnitureCountInRoom = 15;
    std::vector<const HotelUpgradeData*> hotelUpgradesData;
    std::vector<const HotelReceptionUpgradeData*> hotelReceptionUpgradesData;
    const Template* roomNumberPlatePrefab = nullptr;
    std::vector<const Template*> garbagePrefabs;
    int maxGarbage = 4;
    const Template* cleanFurnitureEffect = nullptr;
    Ref<HotelFloor> firstFloor;
    Vec3 nextFloorPositionOffset{0, 4, 0};
    const Template* floorPrefab = nullptr;
    int minDirtyFurnitureCountAfterRent = 1;
    int maxDirtyFurnitureCountAfterRent = 2;
    int autoCleanRoomPremiumCost = 5;
    const StoreService* fastMovingStoreService = nullptr;
    Ref<Transform> receptionWall;
    std::vector<Ref<HotelFloor>> hotelFloors;
    std::vector<Ref<HotelRoom>> hotelRooms;
    int hotelUpgradeLevel = 0;
    int hotelReceptionUpgradeLevel = 0;
    int currentFloor = 0;
    Ref<HotelRoom> hotelRoomPlayerInside;
};

}  // namespace ink

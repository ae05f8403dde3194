#pragma once

#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "game/core/GameTimeSpan.h"
#include "game/core/Singleton.h"

namespace ink {

class Door;
class HotelClient;
class HotelRoom;
class Transform;
struct HotelRoomRecord;

/// The hotel's rent book: one record for each taken room, with the moment its stay ends.
///
/// Renting a room writes a record and shows the room as taken. Once the expiry check is switched on (`Init`), it
/// looks once a second for stays that are over, and only of rooms whose guest has walked in: such a room is free
/// again, its guest walks out, and the room is left dirty. The book also holds the price constants of the rooms'
/// rent and of the price editor. Nothing of it is saved.
class HotelRoomsRentManager final : public Singleton<HotelRoomsRentManager> {
public:
    /// One taken room.
    struct RentData {
        int RoomId = 0;
        /// The look of the guest; 0 for a room rented in play.
        int GuestTypeId = 0;
        /// Game day and seconds of the day when the stay ends.
        GameTimeSpan End;
        /// Looked up on first use and kept.
        Ref<HotelRoom> hotelRoom;

        /// Whether the stay is over at `now`: the room's guest is inside and `now` is later than `End`.
        bool ShouldEnd(GameTimeSpan now);
        /// The record's room, looked up in the hotel's rooms on first use.
        HotelRoom* FindRoom();
    };

    /// What a guest asks for at the till.
    struct RentRequestData {
        int RoomId = 0;
        /// Hours; nothing reads it.
        int RentDuration = 0;
    };

    void Describe(Fields& fields) override;

    /// Takes the stays of the saved rooms that have a guest, in place of the records held, and switches the expiry
    /// check on a second later.
    void Init(const std::vector<HotelRoomRecord>& rooms);

    /// The first record of the room, or null. Valid until the records change.
    RentData* FindRentData(int roomId);
    RentData* GetRentData(const HotelRoom& room);
    const std::vector<RentData>& RentDatas() const { return rentDatas; }

    /// Writes a record for the requested room, ending at the start of the current hour, and shows the room taken.
    void RentRoom(const RentRequestData& request);
    /// Gives the room its guest, then rents it as above.
    void RentRoom(HotelClient& guest, HotelRoom& room, const RentRequestData& request);
    /// The till took the guest's payment: the guest's wanted room is rented with its request, which is then cleared.
    void AcceptHotelClientRentRequest(HotelClient& guest);
    static RentRequestData CreateRentRequest(const HotelRoom& wantedRoom);

    /// Rents the best room there is, or warns that there is none.
    void RentBestRoom();
    std::optional<RentRequestData> CreateRentRequestData();
    /// The first of the best rooms, or null.
    HotelRoom* GetRandomBestRoomToRent();
    /// The rooms available to rent, dearest first; rooms of one price keep the hotel's order.
    std::vector<HotelRoom*> GetBestAvailableRoomToRent();

    /// Open, without a guest, not being cleaned by a maid, and in no record.
    static bool IsAvailableToRent(const HotelRoom& room);
    bool HasAnyAvailableRoomToRent();
    std::vector<HotelRoom*> GetUnlockedRooms();
    /// Hours of a stay; always 0.
    static int GetRandomRentDuration() { return 0; }
    /// Hands the rooms to the hotel's save, which keeps nothing.
    void SaveRoomsStatuses();

    /// The stay is over: the room is free again, its guest walks out, the room is left dirty, and the player hears
    /// of it. A record whose room is gone is only logged.
    void EndExpiredRent(RentData& record);
    /// Whether the expiry check runs.
    bool AllowCheckRents() const { return allowCheckRents; }

    /// The way guests take between the shop and the wing. The wing's floor is not joined to the shop's walkable
    /// floor, so that shoppers and workers never wander in; a guest walks to the passage door's point on its own side,
    /// steps through the door and walks on from the point on the other side. Null when the scene has no passage.
    Transform* GuestPassageShopSide() const { return guestPassageShopSide.get(); }
    Transform* GuestPassageWingSide() const { return guestPassageWingSide.get(); }
    ink::Door* GuestPassageDoor() const { return guestPassageDoor.get(); }

    /// Read by nothing.
    int minRentHours = 5;
    int maxRentHours = 24;
    /// Rent per hour of a room before its decorations.
    int BaseRentRoomPricePerHour = 10;
    /// Share of the decorations' unit prices that is added to the rent per hour.
    float ExtraRentRoomPriceFromFurnitureValueMultiplier = 0.1f;
    /// The price editor's bounds of the rent multiplier, and the multiplier from which a change costs premium.
    float MinRoomRentPriceMultiplier = 1;
    float RoomRentPriceMultiplierStartPremium = 1.05f;
    float MaxRoomRentPriceMultiplier = 1.1f;
    /// Premium cost of a change to the highest multiplier.
    int ChangeRoomPriceMultiplierMaxPremiumCost = 5;

protected:
    void Update() override;

private:
    /// Ends every stay that is over.
    void CheckRents();

    std::vector<RentData> rentDatas;
    Ref<Transform> guestPassageShopSide;
    Ref<Transform> guestPassageWingSide;
    Ref<ink::Door> guestPassageDoor;
    /// Prefers the highest room id when choosing a room, to try out the far end of the hotel.
    bool testing_preferLastRoom = false;
    float timer = 0;  // seconds since the last check
    bool allowCheckRents = false;
};

}  // namespace ink

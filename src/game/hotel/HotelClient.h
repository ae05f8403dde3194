#pragma once

#include <functional>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/tasks/Routine.h"
#include "game/hotel/HotelRoomsRentManager.h"

namespace ink {

class HotelRoom;
class StoreClient;
class Transform;

/// The hotel part of a customer, added at run time when the customer becomes a hotel guest. It holds the room the
/// guest wants or rents, the pending rent request and the room key laid on the counter, knows the floor the guest
/// stands on, and walks the guest through the elevator points between floors, into its room and out of the hotel.
///
/// A guest crosses any number of floors in one jump: from a floor's elevator point straight to an elevator point of
/// the floor it is heading for. At the room's door it waits while the player stands inside.
class HotelClient final : public Component {
public:
    /// A customer of a random look comes from the street wanting the room: it queues at the shop's checkout, lays
    /// its room key there and, once it has paid, walks to the room. Null without a client spawner, or when no
    /// checkout takes it.
    static ink::StoreClient* SpawnWithRentRequest(HotelRoom& wantedRoom);

    /// Places the guest inside its room: walking off, at the room's in-room point, the room's guest-inside flag set,
    /// standing idle.
    void Init(HotelRoom& room, StoreClient& customer);
    /// Keeps the wanted room and the customer and makes the rent request for that room.
    void InitWithRentRequest(HotelRoom& wantedRoom, StoreClient& customer);
    /// The rent was accepted: the request is dropped.
    void ClearRequest();
    void SetWantedRoom(HotelRoom* room);
    void SetFloor(int value);

    /// Walks to the wanted room (through the elevator points when it lies on another floor) and goes in; at the door
    /// the guest waits while the player stands in the room.
    void GoToMyHotelRoom();
    /// Walks out of the hotel: down to the ground floor by the elevator points, then to an exit of the street, where
    /// the customer goes.
    void LeaveHotel();
    void DisableWalking();
    void EnableWalking();
    /// Destroys the room key when there is one.
    void HideKey();
    /// Waits while the player stands in the wanted room, then runs `callback`.
    Routine WaitWhilePlayerInRoom(std::function<void()> callback);

    ink::StoreClient* StoreClient() const { return storeClient.get(); }
    HotelRoom* WantedRoom() const { return wantedRoom.get(); }
    /// The pending rent request; empty once accepted.
    const std::optional<HotelRoomsRentManager::RentRequestData>& RentRequestData() const { return rentRequestData; }
    /// The room key model while it exists.
    SceneObject* HotelKeyObject() const { return hotelKeyObject.get(); }
    void SetHotelKeyObject(SceneObject* value);
    /// The floor the guest stands on; 0 is the ground floor with the reception.
    int Floor() const { return floor; }
    /// The guest stands in its room.
    bool IsInRoom() const { return inRoom; }

protected:
    void OnDestroy() override;

private:
    /// Starts a walk to the point (or the nearest walkable point) with the walk clip, through the passage door when
    /// the point lies on the other side of it; false when none is reachable.
    bool WalkTo(const Transform& point, std::function<void()> arrived);
    /// Opens the passage door when it is shut, steps from `near` through it to `far`, shuts it again when it was
    /// shut, and walks on to `point`.
    Routine CrossPassage(Ref<Transform> near, Ref<Transform> far, Ref<Transform> point, std::function<void()> arrived);
    /// Ends the walks under way, and the wait at the door; `next` is the walk that takes over.
    void StopWalks(void (HotelClient::*next)());
    /// The walk that found no way is tried again a little later.
    void RetryLater();
    /// Puts the guest on the point at once, facing its way.
    void PlaceAt(const Transform& point);
    /// A random elevator point of the floor, or null when the floor has none.
    Transform* RandomElevatorPoint(int floorIndex) const;
    void OnEnterPointReached();
    void EnterRoom();
    void PlayIdle();
    void PlayWalk();

    Ref<ink::StoreClient> storeClient;
    Ref<HotelRoom> wantedRoom;
    std::optional<HotelRoomsRentManager::RentRequestData> rentRequestData;
    Ref<SceneObject> hotelKeyObject;
    int floor = 0;
    bool inRoom = false;
    bool reportedNoWay = false;  // the warning of a walk that found no way was given
    RoutineHandle waiting;
    RoutineHandle retry;
    RoutineHandle crossing;
    /// The walk under way: to the room or out of the hotel.
    void (HotelClient::*walk)() = nullptr;
};

}  // namespace ink

/*
 * Brings a customer in as a hotel guest and walks it to its room and out again. GoToMyHotelRoom
 * and LeaveHotel can be restarted: each cancels what is pending, looks at the current floor and
 * starts one leg, and the callback of an elevator leg sets the new floor and calls the same method
 * again. WalkTo chooses the route of a leg, and when there is none RetryLater repeats the method
 * kept in `walk`. The customer, its walker and its model may each be absent, so the helpers test
 * for them first.
 */
#include "game/hotel/HotelClient.h"

#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/customers/ClientManager.h"
#include "game/customers/ClientModel.h"
#include "game/customers/ClientSpawner.h"
#include "game/customers/StoreClient.h"
#include "game/customers/WalkingClient.h"
#include "game/hotel/Door.h"
#include "game/hotel/HotelFloor.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsManager.h"

namespace ink {

INK_REGISTER(HotelClient);

namespace {

constexpr float retryDelay = 1;           // seconds before a walk that found no way is tried again
constexpr float passageStepSpeed = 1.4f;  // metres a second through the passage door

}  // namespace

StoreClient* HotelClient::SpawnWithRentRequest(HotelRoom& wantedRoom) {
    ClientManager* manager = ClientManager::Instance;
    ClientSpawner* spawner = manager ? manager->ClientSpawner() : nullptr;
    if (!spawner) {
        Log::Error("No client spawner brings a hotel guest");
        return nullptr;
    }
    int npcIndex = 0;
    SceneObject* body = spawner->SpawnNextClient(npcIndex);
    ink::StoreClient* customer = body ? body->GetComponent<ink::StoreClient>() : nullptr;
    if (!customer) {
        // A body without a StoreClient would stay in the scene with nothing to steer it.
        if (body) Destroy(*body);
        Log::Error("The client spawner gave no customer for a hotel guest");
        return nullptr;
    }
    // The room's GetHotelClientIndex reads this number back from the customer.
    customer->SetNpcIndex(npcIndex);
    body->SetName("Hotel Guest");
    customer->BecameHotelClient().InitWithRentRequest(wantedRoom, *customer);
    customer->TryGoToCheckout();
    return customer;
}

// Does not call OnHotelClientEnter as EnterRoom does: the room that spawns its guest inside has
// already set its doors. The floor is left alone too, and the room sets it with SetFloor right
// afterwards.
void HotelClient::Init(HotelRoom& room, ink::StoreClient& customer) {
    wantedRoom = &room;
    storeClient = &customer;
    DisableWalking();
    if (room.HotelClientInRoomPoint) PlaceAt(*room.HotelClientInRoomPoint);
    room.SetHotelClientInRoom(true);
    inRoom = true;
    PlayIdle();
}

void HotelClient::InitWithRentRequest(HotelRoom& room, ink::StoreClient& customer) {
    wantedRoom = &room;
    storeClient = &customer;
    rentRequestData = HotelRoomsRentManager::CreateRentRequest(room);
}

void HotelClient::ClearRequest() {
    rentRequestData.reset();
}

void HotelClient::SetWantedRoom(HotelRoom* room) {
    wantedRoom = room;
}

void HotelClient::SetFloor(int value) {
    floor = value;
}

void HotelClient::SetHotelKeyObject(SceneObject* value) {
    hotelKeyObject = value;
}

// Walking

void HotelClient::GoToMyHotelRoom() {
    // Naming itself as the current walk is what lets RetryLater call this method again.
    StopWalks(&HotelClient::GoToMyHotelRoom);
    inRoom = false;
    HotelRoom* room = wantedRoom.get();
    if (!room || !storeClient) {
        Log::Error("A hotel guest has no room to go to");
        return;
    }
    EnableWalking();
    if (floor == room->Floor()) {
        if (!room->HotelClientEnterPoint) {
            Log::Error("Room {0} has no point before its door for its guest", room->Id());
            return;
        }
        if (!WalkTo(*room->HotelClientEnterPoint, [this] { OnEnterPointReached(); })) RetryLater();
        return;
    }
    // The elevator takes the guest from any floor straight to its room's.
    Transform* elevator = RandomElevatorPoint(floor);
    if (!elevator) {
        Log::Error("Floor {0} has no elevator point for a hotel guest", floor);
        return;
    }
    // The arrival uses the floor the walk set out for. A guest on floor 0 with a room on floor 3
    // walks to an elevator point of floor 0, is placed at one of floor 3, and the second call
    // finds the floors equal and heads for the door.
    const int target = room->Floor();
    if (!WalkTo(*elevator, [this, target] {
            floor = target;
            if (Transform* arrival = RandomElevatorPoint(target)) PlaceAt(*arrival);
            GoToMyHotelRoom();
        }))
        RetryLater();
}

void HotelClient::OnEnterPointReached() {
    HotelRoom* room = wantedRoom.get();
    if (!room) return;
    if (!room->PlayerIn()) {
        EnterRoom();
        return;
    }
    // The guest does not walk in on the player: it waits at the door until the player has gone.
    PlayIdle();
    // The handle is kept so that StopWalks can end the wait when another walk takes over.
    waiting = StartRoutine(WaitWhilePlayerInRoom([this] { EnterRoom(); }));
}

// Looks again each frame. A room that is gone ends the wait as well, and EnterRoom then finds no
// room and returns.
Routine HotelClient::WaitWhilePlayerInRoom(std::function<void()> callback) {
    while (wantedRoom && wantedRoom->PlayerIn()) co_await NextFrame();
    if (callback) callback();
}

// The guest does not walk through the doorway: it jumps from the point before the door to the
// in-room point. The room is told last, with the guest already inside, because OnHotelClientEnter
// shuts the doors.
void HotelClient::EnterRoom() {
    HotelRoom* room = wantedRoom.get();
    if (!room) return;
    if (room->HotelClientInRoomPoint) PlaceAt(*room->HotelClientInRoomPoint);
    DisableWalking();
    room->SetHotelClientInRoom(true);
    inRoom = true;
    PlayIdle();
    room->OnHotelClientEnter();
}

void HotelClient::LeaveHotel() {
    StopWalks(&HotelClient::LeaveHotel);
    inRoom = false;
    EnableWalking();
    // From floor 2 the guest walks to an elevator point, is placed on floor 0, and the second call
    // skips this branch and heads for the exit.
    if (floor > 0) {
        Transform* elevator = RandomElevatorPoint(floor);
        if (!elevator) {
            Log::Error("Floor {0} has no elevator point for a leaving guest", floor);
            return;
        }
        if (!WalkTo(*elevator, [this] {
                floor = 0;
                if (Transform* arrival = RandomElevatorPoint(0)) PlaceAt(*arrival);
                LeaveHotel();
            }))
            RetryLater();
        return;
    }
    // A retry runs the whole method again, so it also asks the spawner for an exit anew.
    ClientManager* manager = ClientManager::Instance;
    ClientSpawner* spawner = manager ? manager->ClientSpawner() : nullptr;
    Transform* exit = spawner ? spawner->GetLeaveTransform() : nullptr;
    if (!exit) {
        Log::Error("A leaving hotel guest finds no way out to the street");
        return;
    }
    if (!WalkTo(*exit, [this] {
            if (storeClient) storeClient->OnShopLeft();
        }))
        RetryLater();
}

// Tries three routes in turn: straight to the point, round by the passage door, then to the
// closest point. `arrived` is copied for the first two and moved only into the last, so it must
// not be moved from earlier.
bool HotelClient::WalkTo(const Transform& point, std::function<void()> arrived) {
    ink::WalkingClient* walker = storeClient ? storeClient->WalkingClient() : nullptr;
    if (!walker) return false;
    if (walker->TryMove(point.Position(), arrived)) {
        // A direct walk that starts arms the warning below again.
        reportedNoWay = false;
        PlayWalk();
        return true;
    }
    // The wing's floor and the shop's are not joined: the guest goes round by the passage door.
    if (const HotelRoomsRentManager* rents = HotelRoomsRentManager::Instance.get()) {
        Transform* shopSide = rents->GuestPassageShopSide();
        Transform* wingSide = rents->GuestPassageWingSide();
        if (shopSide && wingSide) {
            const Vec3 here = transform().Position();
            const auto joined = [](Vec3 from, Vec3 to) { return Navigation::CalculatePath(from, to).IsComplete(); };
            // The target is first brought onto the walkable floor, since a point slightly off it
            // could leave no path complete. With no floor within the search distance the raw point
            // is used.
            const Vec3 there = Navigation::SamplePosition(point.Position(), WalkingClient::closestSearchDistance)
                                   .value_or(point.Position());
            // Either side can be the near one: from the shop the guest goes in at the shop side
            // and comes out at the wing side, from the wing the other way round. An order counts
            // only if the guest can reach the near side and the far side reaches the target.
            for (auto [near, far] : {std::pair{shopSide, wingSide}, std::pair{wingSide, shopSide}}) {
                if (!joined(here, near->Position()) || !joined(far->Position(), there)) continue;
                // The callback runs after a walk, so it holds references that can turn null rather
                // than bare pointers; CrossPassage tests them before use.
                Ref<Transform> target = const_cast<Transform*>(&point);
                if (!walker->TryMove(near->Position(),
                                     [this, near = Ref<Transform>(near), far = Ref<Transform>(far), target, arrived] {
                                         crossing = StartRoutine(CrossPassage(near, far, target, arrived));
                                     }))
                    break;
                PlayWalk();
                return true;
            }
        }
    }
    Vec3 used{0};
    if (!walker->TryMoveToOrClosest(point.Position(), used, std::move(arrived))) {
        // It tries again every second: say it once.
        if (!reportedNoWay) Log::Warning("A hotel guest finds no way to {0}", point.object().Name());
        reportedNoWay = true;
        PlayIdle();
        return false;
    }
    PlayWalk();
    return true;
}

Routine HotelClient::CrossPassage(Ref<Transform> near, Ref<Transform> far, Ref<Transform> point,
                                  std::function<void()> arrived) {
    ink::WalkingClient* walker = storeClient ? storeClient->WalkingClient() : nullptr;
    if (!walker || !near || !far) co_return;
    ink::Door* door = HotelRoomsRentManager::Instance ? HotelRoomsRentManager::Instance->GuestPassageDoor() : nullptr;
    // Remembered before the door is touched: a door found open is not swung and stays open
    // afterwards.
    const bool wasShut = door && !door->IsOpen();
    walker->StopWalk();
    walker->LookTowards(far->Position());
    if (wasShut) {
        PlayIdle();
        door->SetStateAnimated(true);
        co_await Seconds(ink::Door::swingTime);
    }
    // Off the walkable floor for the step through the doorway.
    walker->SetEnabled(false);
    PlayWalk();
    // The step takes its time from the distance: 2.1 metres at 1.4 metres a second last 1.5
    // seconds.
    const float seconds = Distance(near->Position(), far->Position()) / passageStepSpeed;
    co_await TweenMove(transform(), far->Position(), seconds).SetEase(Ease::Linear);
    walker->SetEnabled(true);
    // The tween moved only the transform while the walker was off; this brings the walker to the
    // same place.
    walker->MoveInstant(far->Position());
    // The door is left alone if it was shut meanwhile or is in the middle of a swing.
    if (wasShut && door && door->IsOpen() && !door->IsSwinging()) door->SetStateAnimated(false);
    if (!point) co_return;
    // The guest now stands on the target's side, so the direct route can succeed this time.
    if (!WalkTo(*point, std::move(arrived))) RetryLater();
}

// Stopping the crossing routine does not end the tween it was waiting for, so that is killed
// separately. A crossing cut short may also leave the walker switched off, which is why both walks
// call EnableWalking afterwards.
void HotelClient::StopWalks(void (HotelClient::*next)()) {
    walk = next;
    retry.Stop();
    waiting.Stop();
    if (crossing.IsRunning()) {
        crossing.Stop();
        KillTweens(transform());
    }
}

void HotelClient::RetryLater() {
    retry = After(retryDelay, [this] {
        if (walk) (this->*walk)();
    });
}

void HotelClient::PlaceAt(const Transform& point) {
    if (ink::WalkingClient* walker = storeClient ? storeClient->WalkingClient() : nullptr) {
        walker->MoveInstant(point.Position());
    } else {
        transform().SetPosition(point.Position());
    }
    transform().SetRotation(point.Rotation());
}

Transform* HotelClient::RandomElevatorPoint(int floorIndex) const {
    HotelFloor* hotelFloor =
        HotelRoomsManager::Instance ? HotelRoomsManager::Instance->GetHotelFloor(floorIndex) : nullptr;
    if (!hotelFloor || hotelFloor->ElevatorPoints().empty()) return nullptr;
    const auto& points = hotelFloor->ElevatorPoints();
    // The upper bound is exclusive: three points give an index from 0 to 2. The test for an empty
    // list above keeps the range valid.
    return points[static_cast<size_t>(Random::Range(0, static_cast<int>(points.size())))].get();
}

void HotelClient::DisableWalking() {
    if (ink::WalkingClient* walker = storeClient ? storeClient->WalkingClient() : nullptr) {
        walker->StopWalk();
        walker->SetEnabled(false);
    }
}

void HotelClient::EnableWalking() {
    if (ink::WalkingClient* walker = storeClient ? storeClient->WalkingClient() : nullptr) walker->SetEnabled(true);
}

void HotelClient::PlayIdle() {
    if (ink::ClientModel* model = storeClient ? storeClient->ClientModel() : nullptr) model->PlayIdle();
}

void HotelClient::PlayWalk() {
    if (ink::ClientModel* model = storeClient ? storeClient->ClientModel() : nullptr) model->PlayWalk();
}

// The key

void HotelClient::HideKey() {
    if (hotelKeyObject) Destroy(*hotelKeyObject);
    hotelKeyObject = nullptr;
}

void HotelClient::OnDestroy() {
    // A key still on the counter goes with its guest.
    HideKey();
}

}  // namespace ink

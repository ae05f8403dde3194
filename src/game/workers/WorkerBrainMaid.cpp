#include "game/workers/WorkerBrainMaid.h"

#include "engine/base/EnumNames.h"
#include "engine/scene/Time.h"
#include "game/core/GameTimeManager.h"
#include "game/customers/WalkingClient.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomDoor.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/services/StoreServicesManager.h"
#include "game/services/WorkerService.h"
#include "game/workers/WorkerNPC.h"

namespace ink {

namespace {

/// The door's text key while a maid cleans behind it.
constexpr const char* whileCleaningKey = "UI_WHILE_CLEANING";

}  // namespace

WorkerBrainMaid::WorkerBrainMaid(WorkerNPC& npc, float actionTickDelay, WorkerService& workerService)
    : _npc(&npc),
      _delaysMultiplier(npc.WorkSpeed() > 0 ? 1 / npc.WorkSpeed() : 1),
      // A tick of no length would look about every frame.
      _actionTickDelay(actionTickDelay > 0 ? actionTickDelay : 0.1f),
      workerService(&workerService) {}

WorkerBrainMaid::~WorkerBrainMaid() = default;

// Life cycle

void WorkerBrainMaid::Initialize() {
    if (_npc && _npc->WorkSpeed() > 0) _delaysMultiplier = 1 / _npc->WorkSpeed();
    _state = State::Waiting;
    GameTimeManager::e_OnDayStateChanged.Subscribe(this, &WorkerBrainMaid::OnDayStateChanged);
    if (StoreServicesManager* services = StoreServicesManager::Instance) {
        services->ServiceDidStopped.Subscribe(this, &WorkerBrainMaid::OnServiceDidStopped);
    }
}

void WorkerBrainMaid::Shutdown() {
    GameTimeManager::e_OnDayStateChanged.Unsubscribe(this);
    if (StoreServicesManager* services = StoreServicesManager::Instance) services->ServiceDidStopped.Unsubscribe(this);
}

void WorkerBrainMaid::Tick() {
    if (_state == State::Leaving || pause || !_npc) return;
    // A maid at work finishes the room first.
    if ((_state == State::Waiting || _state == State::Walking) && shouldGoHome) {
        _state = State::Leaving;
        _npc->GoHome();
        return;
    }
    _actionTickTimer -= Time::Delta();
    if (_actionTickTimer > 0) return;
    _actionTickTimer = _actionTickDelay;
    ActionStep();
}

void WorkerBrainMaid::ActionStep() {
    switch (_state) {
        case State::Cleaning:
            if (Time::Now() > endCleaningTime) EndCleaning();
            break;
        case State::Waiting:
            if (targetHotelRoom) break;
            TryFindRoomToCleaningAndStartWalkThere();
            if (!targetHotelRoom) WalkBackToPost();
            break;
        case State::None:
        case State::Walking:
        case State::Leaving:
            break;
    }
}

void WorkerBrainMaid::WalkBackToPost() {
    // Once on the way, the walk goes on: starting it again every step would only look for the same path again.
    const WalkingClient* walker = _npc->Walker();
    if (walker && walker->IsMoving()) return;
    // With no way to her post from where she stands (the wing's floor is apart from the shop's), she looks for one
    // again a second later rather than at every step.
    if (Time::Now() < nextWalkToPostTry) return;
    if (!_npc->StartWalkToHiredPoint()) nextWalkToPostTry = Time::Now() + retryWalkDelay;
}

// Finding a room

void WorkerBrainMaid::TryFindRoomToCleaningAndStartWalkThere() {
    HotelRoomsManager* hotel = HotelRoomsManager::Instance;
    if (!hotel || !_npc) return;
    HotelRoom* room = hotel->TryFindClosestDirtyAndAvailableToCleaningRoom(_npc->transform().Position());
    if (!room) return;
    targetHotelRoom = room;
    StartMoveToNewTargetRoom();
}

bool WorkerBrainMaid::StartMoveToNewTargetRoom() {
    // The walk to the room is not made yet: the maid stays where she is with the room as her target.
    if (!targetHotelRoom) return false;
    return false;
}

void WorkerBrainMaid::SetTargetRoom(HotelRoom* room) {
    targetHotelRoom = room;
}

// Cleaning

void WorkerBrainMaid::TryStartCleaningHotelRoom() {
    HotelRoom* room = targetHotelRoom.get();
    if (!room) {
        _state = State::Waiting;
        return;
    }
    if (!room->IsFree()) return Refuse("nie mozna zaczac sprzatac pokoju poniewaz jest w nim klient");
    if (room->PlayerIn()) return Refuse("nie mozna zaczac sprzatac pokoju poniewaz jest w nim gracz");
    if (!room->IsDirty()) return Refuse("nie mozna zaczac sprzatac pokoju poniewaz pokój jest już czysty");

    _state = State::Cleaning;
    endCleaningTime = static_cast<float>(Time::Now()) + random.Range(minCleaningTime, maxCleaningTime);
    _npc->SetCanInteract(false);
    _npc->DisableWalking();
    if (const Transform* inside = room->HotelClientInRoomPoint.get()) {
        _npc->transform().SetPosition(inside->Position());
        _npc->transform().SetRotation(inside->Rotation());
    }
    room->RoomCleanedByInstantService.Subscribe(this, &WorkerBrainMaid::OnRoomCleanedByInstantService);
    room->SetWhileCleaningByMaid(true);
    if (HotelRoomDoor* door = room->Door()) {
        door->SetStateAnimated(false);
        door->SetInteractableForPlayer(false);
        door->ShowWhileCleaningPlate(whileCleaningKey, endCleaningTime);
    }
    _npc->PlayIdleAnimation();
}

void WorkerBrainMaid::Refuse(const std::string& message) {
    _npc->StopWalk();
    _state = State::Waiting;
    targetHotelRoom = nullptr;
    ResetTimer();
    _npc->ShowMessage(message);
}

void WorkerBrainMaid::OnRoomCleanedByInstantService() {
    if (_state == State::Cleaning) EndCleaning();
}

void WorkerBrainMaid::EndCleaning() {
    HotelRoom* room = targetHotelRoom.get();
    if (!room) {
        // The room is gone with its floor: nothing is left to clean or to leave.
        _npc->SetCanInteract(true);
        _npc->EnableWalking();
        _state = State::Waiting;
        return;
    }
    room->CleanAllDirty();
    room->SetWhileCleaningByMaid(false);
    room->RoomCleanedByWorker.Raise();
    room->RoomCleanedByInstantService.Unsubscribe(this);
    // What the hotel's dirt costs to clean has changed: the room turnaround's rows show their price anew.
    HotelRoom::TotalDirtyChanged.Raise();

    _npc->SetCanInteract(true);
    HotelRoomDoor* door = room->Door();
    if (door) {
        door->SetStateAnimated(true);
        door->HideWhileCleaningPlate();
    }
    if (const Transform* inside = room->HotelClientInRoomPoint.get()) {
        _npc->transform().SetPosition(inside->Position());
        _npc->transform().SetRotation(inside->Rotation());
    }
    _npc->EnableWalking();
    _npc->PlayIdleAnimation();
    if (door) door->SetInteractableForPlayer(true);
    LeaveCleanedRoom(room);
}

void WorkerBrainMaid::LeaveCleanedRoom(HotelRoom* room) {
    _state = State::Walking;
    targetHotelRoom = nullptr;
    const Transform* corridor = room ? room->HotelClientEnterPoint.get() : nullptr;
    const Ref<WorkerBrainMaid> self(this);
    const auto arrived = [self] {
        if (self && self->_state == State::Walking) self->OnLeftRoom();
    };
    if (corridor && _npc->StartWalk(corridor->Position(), arrived)) return;
    // No walkable way through the doorway (a room whose floor does not reach the corridor's): she steps out to the
    // corridor at once rather than stay shut in the room she has cleaned.
    if (corridor) {
        if (WalkingClient* walker = _npc->Walker()) {
            walker->MoveInstant(corridor->Position());
        } else {
            _npc->transform().SetPosition(corridor->Position());
        }
    }
    OnLeftRoom();
}

void WorkerBrainMaid::OnLeftRoom() {
    _state = State::Waiting;
    if (shouldGoHome) return;
    TryFindRoomToCleaningAndStartWalkThere();
    if (!targetHotelRoom) WalkBackToPost();
}

// The rest of the brain's contract

void WorkerBrainMaid::ResetTimer() {
    _actionTickTimer = _actionTickDelay;
}

void WorkerBrainMaid::StartWantToGoHome() {
    shouldGoHome = true;
}

void WorkerBrainMaid::BeforeDestroyed() {
    if (_state == State::Cleaning && targetHotelRoom) EndCleaning();
}

void WorkerBrainMaid::Pause() {
    pause = true;
    _state = State::Waiting;
    targetHotelRoom = nullptr;
}

void WorkerBrainMaid::Unpause() {
    pause = false;
}

std::string WorkerBrainMaid::GetStateString() const {
    return std::string(EnumName(_state));
}

void WorkerBrainMaid::OnDayStateChanged(DayStateType state) {
    if (state == DayStateType::Night) shouldGoHome = true;
}

void WorkerBrainMaid::OnServiceDidStopped(StoreService* service) {
    if (service && service == workerService) shouldGoHome = true;
}

}  // namespace ink

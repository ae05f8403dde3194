#include "game/hotel/ElevatorDoor.h"

#include "engine/content/Fields.h"
#include "engine/render/Outline.h"
#include "game/hotel/HotelRoomsManager.h"

namespace ink {

INK_REGISTER(ElevatorDoor);

void ElevatorDoor::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields("outlineFast", outlineFast);
}

void ElevatorDoor::OnInteractionAction(InteractionSystem& /*sourceContext*/) {
    HotelRoomsManager* hotel = HotelRoomsManager::Instance;
    if (!hotel) return;
    // Up from the ground floor, down from any other: the floors above the second are reached by no tap.
    const int floor = hotel->CurrentFloor();
    if (floor > 0) {
        if (hotel->FloorExist(floor - 1)) hotel->MoveByElevator(false);
    } else if (hotel->FloorExist(floor + 1)) {
        hotel->MoveByElevator(true);
    }
}

bool ElevatorDoor::CanBeInteracted(InteractionSystem& /*sourceContext*/) {
    const HotelRoomsManager* hotel = HotelRoomsManager::Instance;
    if (!hotel) return false;
    // From the ground floor only up, from any other only down; a hotel whose floors are not collected yet (it has
    // not been started) has nowhere to go, so the door offers nothing rather than a ride that goes nowhere.
    const int floor = hotel->CurrentFloor();
    const bool leadsSomewhere = floor > 0 ? hotel->FloorExist(floor - 1) : hotel->FloorExist(floor + 1);
    return leadsSomewhere && CanInteract() && !IsCheckingLongClick();
}

void ElevatorDoor::ShowOutlineImpl(bool flag) {
    if (!outlineFast) {
        Interactable::ShowOutlineImpl(flag);
        return;
    }
    outlineFast->SetEnabled(flag);
    ReadyForInteraction = flag;
}

}  // namespace ink

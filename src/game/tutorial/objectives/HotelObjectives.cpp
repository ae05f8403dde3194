/*
 * Ends tutorial steps about hotel rooms: confirming a price, buying an upgrade, cleaning a room,
 * entering one and tapping its price sign. The room steps look their room up by id on activation,
 * and subscribe and place arrows just when it is found. Completion comes from the event, directly
 * or through a handler that checks the room's state or id. Steps that show an arrow hide it when
 * they are done.
 */
#include "game/tutorial/objectives/HotelObjectives.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/Transform.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomDoor.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/hotel/HotelUpgradeData.h"
#include "game/hotel/RoomPriceLabel.h"
#include "game/ui/hotel/EditRoomPriceScreen.h"

namespace ink {

INK_REGISTER(AcceptEditRoomPrice);
INK_REGISTER(BuyHotelUpgrade);
INK_REGISTER(CleanRoom);
INK_REGISTER(EnterRoom);
INK_REGISTER(InteractWithRoomPriceLabel);

namespace {

// Gives null when there is no rooms manager; the callers return early on null, before they
// subscribe.
HotelRoom* FindRoom(int roomId) {
    return HotelRoomsManager::Instance ? HotelRoomsManager::Instance->FindRoom(roomId) : nullptr;
}

}  // namespace

void AcceptEditRoomPrice::SetActive() {
    ListeningObjective::SetActive();
    CompleteOn(EditRoomPriceScreen::OnConfirmPrice);
}

// Hotel upgrades

void BuyHotelUpgrade::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("hotelUpgrade", hotelUpgrade)("checkIfAlreadyOwn", checkIfAlreadyOwn);
}

void BuyHotelUpgrade::SetActive() {
    ListeningObjective::SetActive();
    CompleteOn(HotelRoomsManager::HotelUpgradeBought);
    // Any upgrade bought completes the step through the event above, while this check asks about
    // `hotelUpgrade` alone and fails when none is set.
    if (checkIfAlreadyOwn) CheckAlreadyReached(*this, [this] { return hotelUpgrade && hotelUpgrade->IsUnlocked(); });
}

// Cleaning a room

void CleanRoom::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("roomId", roomId);
}

void CleanRoom::SetActive() {
    ListeningObjective::SetActive();
    Log::Info("CleanRoom SetActive");
    // Kept in a member because the handler reads the room's state later, when the event arrives.
    hotelRoom = FindRoom(roomId);
    if (!hotelRoom) return;
    Log::Info("register");
    Listen(hotelRoom->DirtyChanged, hotelRoom.get(), [this] { OnDirtyChanged(); });
}

void CleanRoom::OnDirtyChanged() {
    Log::Info("hotelRoom.DirtyChanged");
    // The event tells of a change, not of its direction, so a room that has just become dirty
    // leaves the step waiting. The state is read here and not on activation: a room that is clean
    // from the start completes nothing until a change finds it clean.
    if (!hotelRoom || hotelRoom->IsDirty()) return;
    Log::Info("RegisterCompleted !hotelRoom.IsDirty()");
    CompleteObjective(*this);
}

void CleanRoom::HandleDone() {
    ListeningObjective::HandleDone();
    Log::Info("handle done");
}

// Walking into a room

void EnterRoom::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("roomId", roomId);
    arrow.Describe(fields);
}

void EnterRoom::SetActive() {
    ListeningObjective::SetActive();
    Log::Info("EnterRoom SetActive");
    HotelRoom* room = FindRoom(roomId);
    if (!room) return;
    Log::Info("register");
    CompleteOn(room->PlayerEnter, room);
    const HotelRoomDoor* door = room->Door();
    // The arrow goes over the door's first child, not the door's own transform, so the order of
    // children in the scene decides where it points. A door without children gets no arrow, but
    // the step still completes on entry.
    if (door && !door->transform().Children().empty()) arrow.ShowOver(*door->transform().Children().front());
}

void EnterRoom::HandleDone() {
    ListeningObjective::HandleDone();
    Log::Info("handle done");
    arrow.Hide();
}

// A room's price sign

void InteractWithRoomPriceLabel::Describe(Fields& fields) {
    ListeningObjective::Describe(fields);
    fields("roomId", roomId);
    arrow.Describe(fields);
}

void InteractWithRoomPriceLabel::SetActive() {
    ListeningObjective::SetActive();
    const HotelRoom* room = FindRoom(roomId);
    if (!room) return;
    // This event is shared by the signs of all rooms, unlike PlayerEnter, which belongs to one
    // room. The handler therefore has to compare ids.
    Listen(RoomPriceLabel::OnInteraction, nullptr, [this](HotelRoom* tapped) { OnInteraction(tapped); });
    const HotelRoomDoor* door = room->Door();
    if (door && door->RoomPriceLabel()) arrow.ShowOver(door->RoomPriceLabel()->transform());
}

void InteractWithRoomPriceLabel::OnInteraction(HotelRoom* room) {
    // With roomId 3, a tap on the sign of room 2 changes nothing and one on room 3 completes the
    // step. A null room is ignored.
    if (room && room->Id() == roomId) CompleteObjective(*this);
}

void InteractWithRoomPriceLabel::HandleDone() {
    ListeningObjective::HandleDone();
    arrow.Hide();
}

}  // namespace ink

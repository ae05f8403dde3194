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

HotelRoom* FindRoom(int roomId) {
    return HotelRoomsManager::Instance ? HotelRoomsManager::Instance->FindRoom(roomId) : nullptr;
}

}  // namespace

// The room price editor

void AcceptEditRoomPrice::SetActive() {
    PlayerObjective::SetActive();
    EditRoomPriceScreen::OnConfirmPrice.Subscribe(this, &AcceptEditRoomPrice::OnConfirmPrice);
}

void AcceptEditRoomPrice::OnConfirmPrice() {
    CompleteObjective(*this);
}

void AcceptEditRoomPrice::HandleDone() {
    PlayerObjective::HandleDone();
    EditRoomPriceScreen::OnConfirmPrice.Unsubscribe(this);
}

// Hotel upgrades

void BuyHotelUpgrade::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields("hotelUpgrade", hotelUpgrade)("checkIfAlreadyOwn", checkIfAlreadyOwn);
}

void BuyHotelUpgrade::SetActive() {
    PlayerObjective::SetActive();
    HotelRoomsManager::HotelUpgradeBought.Subscribe(this, &BuyHotelUpgrade::OnHotelUpgradeBought);
    if (checkIfAlreadyOwn) CheckAlreadyReached(*this, [this] { return hotelUpgrade && hotelUpgrade->IsUnlocked(); });
}

void BuyHotelUpgrade::OnHotelUpgradeBought() {
    CompleteObjective(*this);
}

void BuyHotelUpgrade::HandleDone() {
    PlayerObjective::HandleDone();
    HotelRoomsManager::HotelUpgradeBought.Unsubscribe(this);
}

// Cleaning a room

void CleanRoom::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields("roomId", roomId);
}

void CleanRoom::SetActive() {
    PlayerObjective::SetActive();
    Log::Info("CleanRoom SetActive");
    hotelRoom = FindRoom(roomId);
    if (!hotelRoom) return;
    Log::Info("register");
    hotelRoom->DirtyChanged.Subscribe(this, &CleanRoom::OnDirtyChanged);
}

void CleanRoom::OnDirtyChanged() {
    Log::Info("hotelRoom.DirtyChanged");
    if (!hotelRoom || hotelRoom->IsDirty()) return;
    Log::Info("RegisterCompleted !hotelRoom.IsDirty()");
    CompleteObjective(*this);
}

void CleanRoom::HandleDone() {
    PlayerObjective::HandleDone();
    Log::Info("handle done");
    if (hotelRoom) hotelRoom->DirtyChanged.Unsubscribe(this);
}

// Walking into a room

void EnterRoom::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields("roomId", roomId);
    arrow.Describe(fields);
}

void EnterRoom::SetActive() {
    PlayerObjective::SetActive();
    Log::Info("EnterRoom SetActive");
    hotelRoom = FindRoom(roomId);
    if (!hotelRoom) return;
    Log::Info("register");
    hotelRoom->PlayerEnter.Subscribe(this, &EnterRoom::OnPlayerEnter);
    const HotelRoomDoor* door = hotelRoom->Door();
    if (door && !door->transform().Children().empty()) arrow.ShowOver(*door->transform().Children().front());
}

void EnterRoom::OnPlayerEnter() {
    CompleteObjective(*this);
}

void EnterRoom::HandleDone() {
    PlayerObjective::HandleDone();
    Log::Info("handle done");
    if (hotelRoom) hotelRoom->PlayerEnter.Unsubscribe(this);
    arrow.Hide();
}

// A room's price sign

void InteractWithRoomPriceLabel::Describe(Fields& fields) {
    PlayerObjective::Describe(fields);
    fields("roomId", roomId);
    arrow.Describe(fields);
}

void InteractWithRoomPriceLabel::SetActive() {
    PlayerObjective::SetActive();
    const HotelRoom* room = FindRoom(roomId);
    if (!room) return;
    RoomPriceLabel::OnInteraction.Subscribe(this, &InteractWithRoomPriceLabel::OnInteraction);
    const HotelRoomDoor* door = room->Door();
    if (door && door->RoomPriceLabel()) arrow.ShowOver(door->RoomPriceLabel()->transform());
}

void InteractWithRoomPriceLabel::OnInteraction(HotelRoom* room) {
    if (room && room->Id() == roomId) CompleteObjective(*this);
}

void InteractWithRoomPriceLabel::HandleDone() {
    PlayerObjective::HandleDone();
    RoomPriceLabel::OnInteraction.Unsubscribe(this);
    arrow.Hide();
}

}  // namespace ink

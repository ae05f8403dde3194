/*
 * Shows a room's hourly rent on its sign and turns a tap into a request to edit that price. Init
 * binds the room and subscribes to its profit event, which from then on redraws the text. Without
 * a room the price is drawn as 0 and taps are refused.
 */
#include "game/hotel/RoomPriceLabel.h"

#include "engine/content/Fields.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/GameManager.h"
#include "game/hotel/HotelRoom.h"
#include "game/shop/PriceLabel.h"

namespace ink {

INK_REGISTER(RoomPriceLabel);

void RoomPriceLabel::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields.Required("Price", Price);
}

// Init may run before this, and then the room's price must not be overwritten by the placeholder.
void RoomPriceLabel::OnCreate() {
    if (!hotelRoom) UpdatePrice(0);
}

void RoomPriceLabel::Init(HotelRoom& room) {
    // A sign moved to another room must stop following the old one.
    if (HotelRoom* old = hotelRoom; old && old != &room) old->ProfitChanged.Unsubscribe(this);
    hotelRoom = &room;
    UpdatePrice();
    // Unsubscribing first keeps a single subscription when Init runs again for the same room.
    room.ProfitChanged.Unsubscribe(this, &RoomPriceLabel::OnProfitChanged);
    room.ProfitChanged.Subscribe(this, &RoomPriceLabel::OnProfitChanged);
}

void RoomPriceLabel::OnProfitChanged() {
    UpdatePrice();
}

void RoomPriceLabel::UpdatePrice() {
    const HotelRoom* room = hotelRoom;
    if (!room) {
        UpdatePrice(0);
        return;
    }
    // The three factors multiply: 1.5 * 20 * 0.5 shows a price of 15.
    UpdatePrice(room->RentPriceMultiplier() * room->GetBaseWithFurnitureBonusRentPricePerHour() *
                room->GetRentPriceMultiplierFromDirtyStatus());
}

void RoomPriceLabel::UpdatePrice(float value) {
    if (Price) Price->SetText(PriceLabel::FormatPrice(value));
}

const std::string& RoomPriceLabel::Text() const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::string none;
    return Price ? Price->Text() : none;
}

void RoomPriceLabel::OnInteractionAction(InteractionSystem& /*sourceContext*/) {
    HotelRoom* room = hotelRoom;
    if (!room) return;
    if (GameManager* game = GameManager::Instance) game->ShowPriceRoomChangeLabel(*room);
    OnInteraction.Raise(room);
}

bool RoomPriceLabel::CanBeInteracted(InteractionSystem& sourceContext) {
    return hotelRoom && Interactable::CanBeInteracted(sourceContext);
}

}  // namespace ink

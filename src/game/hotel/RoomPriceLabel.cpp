#include "game/hotel/RoomPriceLabel.h"

#include "engine/content/Fields.h"
#include "engine/ui/WorldLabel.h"
#include "game/shop/PriceLabel.h"

namespace ink {

INK_REGISTER(RoomPriceLabel);

void RoomPriceLabel::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields.Required("Price", Price);
}

void RoomPriceLabel::OnCreate() {
    if (!hotelRoom) UpdatePrice(0);
}

void RoomPriceLabel::UpdatePrice(float value) {
    if (Price) Price->SetText(PriceLabel::FormatPrice(value));
}

const std::string& RoomPriceLabel::Text() const {
    static const std::string none;
    return Price ? Price->Text() : none;
}

void RoomPriceLabel::OnInteractionAction(InteractionSystem& /*sourceContext*/) {
    HotelRoom* room = hotelRoom;
    if (!room) return;
    OnInteraction.Raise(room);
}

bool RoomPriceLabel::CanBeInteracted(InteractionSystem& sourceContext) {
    return hotelRoom && Interactable::CanBeInteracted(sourceContext);
}

}  // namespace ink

#include "game/hotel/HotelClient.h"

#include "engine/scene/SceneObject.h"

namespace ink {

void HotelClient::ClearRequest() {
    rentRequestData.reset();
}

void HotelClient::SetHotelKeyObject(SceneObject* value) {
    hotelKeyObject = value;
}

void HotelClient::HideKey() {
    if (hotelKeyObject) Destroy(*hotelKeyObject);
    hotelKeyObject = nullptr;
}

void HotelClient::OnDestroy() {
    // A key still on the counter goes with its guest.
    HideKey();
}

}  // namespace ink

// Stand-ins for operations of the hotel's other parts until their own definitions are in.
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsManager.h"

namespace ink {

__attribute__((weak)) void HotelRoom::SetHotelClient(ink::HotelClient*) {}
__attribute__((weak)) void HotelRoom::SetRoomUnlockedAndFree() {}
__attribute__((weak)) void HotelRoom::SetRoomUnlockedButGuestInside() {}
__attribute__((weak)) void HotelRoom::ClientHotelExitRoomAndExitHotel() {}
__attribute__((weak)) void HotelRoom::MakeRoomDirty() {}
__attribute__((weak)) void HotelRoom::OnHotelClientEnter() {}
__attribute__((weak)) float HotelRoom::GetRentPrice(int, float&, float&) const {
    return 0;
}

}  // namespace ink

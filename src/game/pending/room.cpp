// Stand-ins for operations that other parts of the hotel define; each real definition replaces its stand-in.
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/hotel/HotelRoomsRentManager.h"

namespace ink {

// These two keep a guest, whose class is not in yet.
__attribute__((weak)) void HotelRoom::EnterGuest(ink::HotelClient*) {}
__attribute__((weak)) void HotelRoom::SetHotelClient(ink::HotelClient*) {}
__attribute__((weak)) HotelRoomsRentManager::RentData* HotelRoomsRentManager::FindRentData(int) {
    return nullptr;
}

}  // namespace ink

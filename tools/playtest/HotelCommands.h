#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ink {
class HotelRoom;
}

// The hotel's test tools: the shipped game does not start the hotel, so plays and tests set its rooms up themselves.
namespace ink::playtest {

/// The room of that index (0 to 13) on the first floor of the scene's wing; null when there is none.
HotelRoom* FirstFloorRoom(int index);
/// Initialises each room of the first floor as the hotel does when it spawns a floor, but counting the furnishings
/// that stand in it: room i gets id i on floor 0, level 0, no guest, no garbage and multiplier 1.
void InitializeFirstFloor();

/// hotel theme KIND ID | hotel theme page (HotelThemesCommands.cpp).
void HotelTheme(const std::vector<std::string>& words);
/// Puts on the hotel's look of that kind ("floor", "wall", "rooms-wall" or "ceiling") and product id through the
/// scene's theme manager, as buying its tile does, but for nothing.
void PutOnHotelTheme(std::string_view kind, int id);
/// Fills the shop computer's page of hotel looks with every look of the scene's theme manager and opens the
/// computer there.
void OpenHotelThemesPage();
// Reading a sub-command's words, words[0] being its name; each throws std::runtime_error with a message naming it.
/// The whole number at words[at], `what` naming it in the message.
int Number(const std::vector<std::string>& words, size_t at, std::string_view what);
/// Refuses words beyond the first `used`.
void NoMoreWords(const std::vector<std::string>& words, size_t used);
/// The room with the number at words[at] on its plate, counted from 1 along the first floor.
HotelRoom& RoomNumbered(const std::vector<std::string>& words, size_t at);

/// hotel maid N (HotelMaidCommands.cpp): the maid at work cleans room N.
void HotelMaid(const std::vector<std::string>& words);

/// One `hotel` line of a script, its words after "hotel": "init", "dirty N [G [F]]", ... Throws std::runtime_error
/// with a message for a line it cannot carry out.
void RunHotelCommand(const std::vector<std::string>& words);

}  // namespace ink::playtest

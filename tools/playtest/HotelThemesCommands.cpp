// The hotel's looks in scripts: put one on, or open the shop computer's page of them.

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

#include "game/core/GameManager.h"
#include "game/hotel/HotelThemeManager.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/shop/ShopScreen.h"
#include "playtest/HotelCommands.h"

namespace ink::playtest {

namespace {

// Looked up on every call, so a scene without the manager gives both theme commands the same
// script error instead of a null dereference.
HotelThemeManager& Themes() {
    HotelThemeManager* themes = HotelThemeManager::Instance.get();
    if (!themes) throw std::runtime_error("hotel theme: the scene has no hotel theme manager");
    return *themes;
}

}  // namespace

// The kind must match exactly, case included. The id goes on to the manager as given; no range is
// checked here.
void PutOnHotelTheme(std::string_view kind, int id) {
    HotelThemeManager& themes = Themes();
    if (kind == "floor") {
        themes.SetFloorTheme(id, true);
    } else if (kind == "wall") {
        themes.SetWallTheme(id, true);
    } else if (kind == "rooms-wall") {
        themes.SetRoomsWallTheme(id, true);
    } else if (kind == "ceiling") {
        themes.SetCeilingTheme(id, true);
    } else {
        throw std::runtime_error(
            fmt::format("hotel theme: a look is a floor, wall, rooms-wall or ceiling, not \"{}\"", kind));
    }
}

void OpenHotelThemesPage() {
    HotelThemeManager& themes = Themes();
    GameManager* game = GameManager::Instance.get();
    ShopScreen* shop = game && game->mainUIManager ? game->mainUIManager->ShopScreen.get() : nullptr;
    // A missing game manager, main UI manager or shop screen all end in this one error, before the
    // page is touched.
    if (!shop) throw std::runtime_error("hotel theme page: the scene has no shop computer");
    // The products go in before the computer opens, so the page is already filled when it is asked
    // for.
    shop->InitHotelThemeProducts(themes.GetHotelThemeProductsForUI());
    game->OpenComputer();
    shop->ShowManagement(ShopScreen::hotelThemesPage);
}

void HotelTheme(const std::vector<std::string>& words) {
    // Tested before the word count, because "page" takes no id: "theme page" has two words, "theme
    // floor 3" has three.
    if (words.size() >= 2 && words[1] == "page") {
        if (words.size() > 2)
            throw std::runtime_error(fmt::format("hotel theme page: did not expect \"{}\"", words[2]));
        return OpenHotelThemesPage();
    }
    if (words.size() != 3) throw std::runtime_error("hotel theme wants a kind and an id, or \"page\"");
    int id = 0;
    const std::string& word = words[2];
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), id);
    // from_chars stops at the first character it cannot use, so "3x" yields 3 without an error;
    // comparing end with the word's end refuses it.
    if (error != std::errc{} || end != word.data() + word.size()) {
        throw std::runtime_error(fmt::format("hotel theme: a look's id must be a whole number, not \"{}\"", word));
    }
    PutOnHotelTheme(words[1], id);
}

}  // namespace ink::playtest

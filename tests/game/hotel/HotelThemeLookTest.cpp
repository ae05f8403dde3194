// The hotel's looks as the player sees them: the real game drawn in the corridor and in a room, before a look is put
// on, with it, and after the wing's own look is put back. With INK_SCREENSHOTS naming a folder, the pictures are
// kept there to be looked at.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/image/Image.h"
#include "engine/storage/Files.h"
#include "game/hotel/HotelThemeManager.h"
#include "playtest/Driver.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using playtest::Driver;

/// The share of pixels of two pictures of one size that differ plainly, by more than 10 of 255 in some colour. A look
/// that reaches the picture changes a good part of it.
double Changed(const Image& a, const Image& b) {
    int changed = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Pixel p = a.At(x, y);
            const Pixel q = b.At(x, y);
            const int most = std::max({std::abs(int(p.r) - q.r), std::abs(int(p.g) - q.g), std::abs(int(p.b) - q.b)});
            changed += most > 10;
        }
    }
    return double(changed) / (a.Width() * a.Height());
}

class HotelThemeLookTest : public testing::Test {
protected:
    HotelThemeLookTest() {
        const char* keep = std::getenv("INK_SCREENSHOTS");
        folder = keep ? std::filesystem::path(keep) : pictures.Path();
        driver.emplace(Driver::Headless({320, 180}, {}, data.Path(), 1), out, folder);
        Play("wait 0.5\ntap widget AgeOk\ntap widget SummaryAccept\nwait 0.3\ntap widget Buttons/Start\nwait 0.3");
    }

    void Play(const std::string& script) { driver->Run(playtest::ParseScript(script, "look.play"), "look.play"); }
    /// The picture as it stands, without letting play go on.
    Image Picture(const std::string& name) {
        driver->GetGame().Draw();
        Image picture = driver->GetGame().Capture();
        if (std::getenv("INK_SCREENSHOTS")) (void)WriteFileAtomically(folder / (name + ".png"), picture.EncodePng());
        return picture;
    }

    TempDir data;
    TempDir pictures;
    std::filesystem::path folder;
    std::ostringstream out;
    std::optional<Driver> driver;
};

TEST_F(HotelThemeLookTest, ALookChangesWhatTheCorridorAndARoomShowAndTheWingsOwnLookComesBack) {
    HotelThemeManager& themes = *HotelThemeManager::Instance;
    struct Case {
        const char* name;
        void (HotelThemeManager::*set)(int, bool);
        const char* lookAt;  // where in the corridor the surface fills much of the view
    };
    // Walked into the corridor through the shop and the reception.
    Play(R"(walk to "Door Point" within 1 for 20
walk to "Ceiling/Lamp 9" within 0.3 for 20
aim at "Passage Door/Pivot/Leaf"
tap 160 90
wait 0.4
key w for 1.2
walk to "Hotel Wing/Lamps/Lamp 1" within 0.6 for 20
walk to "Hotel Wing/Lamps/Lamp 4" within 0.5 for 20
walk to "First Floor/Lamps/Lamp 1" within 0.4 for 20)");
    const Case cases[] = {
        {"floor", &HotelThemeManager::SetFloorTheme, "Room 3/HotelClientEnterPoint"},
        {"wall", &HotelThemeManager::SetWallTheme, "Room 5/RoomPriceLabel"},
        {"ceiling", &HotelThemeManager::SetCeilingTheme, "First Floor/Lamps/Lamp 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(fmt::format("aim at \"{}\"", c.lookAt));
        const Image own = Picture(fmt::format("corridor-{}-0", c.name));
        for (int id = 1; id <= 3; ++id) {
            (themes.*c.set)(id, true);
            EXPECT_GT(Changed(own, Picture(fmt::format("corridor-{}-{}", c.name, id))), 0.04) << "id " << id;
        }
        (themes.*c.set)(0, true);
        EXPECT_EQ(Changed(own, Picture(fmt::format("corridor-{}-back", c.name))), 0);
    }

    // Into room 1, looking at its back wall over the bed.
    Play(R"(aim at "Room 1/Entrance Door/Pivot/Leaf"
tap 160 90
wait 0.4
walk to "Room 1/HotelClientEnterPoint" within 0.3 for 20
walk to "Room 1/HotelClientInRoomPoint" within 0.4 for 20
aim at "Room 1/upgradedRoomWall")");
    const Image room = Picture("room");
    for (int id = 1; id <= 3; ++id) {
        themes.SetRoomsWallTheme(id, true);
        EXPECT_GT(Changed(room, Picture(fmt::format("room-rooms-wall-{}", id))), 0.04) << "id " << id;
    }
    themes.SetRoomsWallTheme(0, true);
    EXPECT_EQ(Changed(room, Picture("room-back")), 0);
}

}  // namespace
}  // namespace ink

/*
 * Puts a wall theme on through a "hotel theme" line in the main scene and checks that the wall
 * material's texture changes, then checks that malformed lines are refused with a message naming
 * the problem.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/render/Material.h"
#include "game/hotel/HotelThemeManager.h"
#include "playtest/HotelCommands.h"
#include "support/HotelTest.h"

namespace ink {
namespace {

/// A script's "hotel theme" lines on the game's own scene.
class HotelThemesCommandsTest : public WorldTest {
protected:
    HotelThemesCommandsTest() {
        Instantiate(Load<const Template>("scene/main"));
        RunFrames(2);
    }
};

TEST_F(HotelThemesCommandsTest, ALinePutsTheLookOnAndABadLineSaysWhatIsWrong) {
    const Material& walls = *HotelThemeManager::Instance->HotelMainMaterial();
    // Kept before the line runs, because walls refers to the live material and would show only the
    // new texture afterwards.
    const Texture* own = walls.texture;
    playtest::RunHotelCommand({"theme", "wall", "2"});
    EXPECT_NE(walls.texture, own);

    struct Case {
        std::vector<std::string> words;
        const char* says;
    };
    // A floor needs exactly one id, while "page" refuses the 2 after it. "1.5" is turned down
    // rather than cut to 1.
    const Case cases[] = {
        {{"theme"}, "a kind and an id"},
        {{"theme", "floor"}, "a kind and an id"},
        {{"theme", "floor", "1", "2"}, "a kind and an id"},
        {{"theme", "roof", "1"}, "not \"roof\""},
        {{"theme", "floor", "one"}, "whole number, not \"one\""},
        {{"theme", "floor", "1.5"}, "whole number, not \"1.5\""},
        {{"theme", "page", "2"}, "did not expect \"2\""},
    };
    for (const auto& c : cases) ExpectHotelLineRefused(c.words, c.says);
}

}  // namespace
}  // namespace ink

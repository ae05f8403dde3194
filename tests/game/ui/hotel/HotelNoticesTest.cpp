/*
 * Checks the hotel's rent surcharge and two of its notices: the surcharge is a static function
 * tried from a table, while the free-room note and the cleaning counter run on the spawned
 * screens. The tests of the notices read the label as drawn, and the note's test steps time by
 * hand, so its seconds add up from line to line.
 */
#include <gtest/gtest.h>

#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/Label.h"
#include "game/core/LocalizationManager.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/hotel/CleaningProgress.h"
#include "game/ui/hotel/EditRoomPriceScreen.h"
#include "game/ui/hotel/RoomFreeScreen.h"

namespace ink {
namespace {

// The rent editor's surcharge with the rent manager's defaults: free up to 1.05, 5 premium at most at 1.1.
TEST(RoomPriceSurchargeTest, CostsFollowTheWayAboveTheThresholdAndNeverARoomsOwnMultiplier) {
    struct Case {
        const char* what;
        float from;
        float to;
        int cost;
    };
    const float oneStepUp = 1.05f + EditRoomPriceScreen::multiplierStep;
    // The cost follows the share of the way from 1.05 to 1.1, times 5: 1.0625 is a quarter, so
    // 1.25, and costs 2; half way is 2.5 and costs 3. A whole share counts one more, so 1.09 with
    // its 4 costs 5, and the top's 6 is held at 5.
    const Case cases[] = {
        {"a quarter of the way up", 1.05f, 1.0625f, 2},
        {"half way up", 1.05f, 1.075f, 3},
        {"to the top, clamped from 6", 1.05f, 1.1f, 5},
        {"down below the threshold", 1.05f, 1.03f, 0},
        {"up to the threshold itself", 1.0f, 1.05f, 0},
        {"a hair below a whole cost rounds down", 1.05f, oneStepUp, 1},
        {"just above the threshold", 1.0f, 1.0501f, 1},
        {"down from a paid multiplier", 1.08f, 1.07f, 0},
        {"back to a paid multiplier", 1.08f, 1.08f, 0},
        {"up from a paid multiplier counts from the threshold", 1.08f, 1.09f, 5},
    };
    for (const Case& c : cases) {
        // The target comes before the current multiplier here, the reverse of the table's columns.
        EXPECT_EQ(EditRoomPriceScreen::PremiumCost(c.to, c.from, 1.05f, 1.1f, 5), c.cost) << c.what;
    }
}

/// The game's screens, as the scene has them.
class HotelNoticesTest : public InterfaceTest {
protected:
    HotelNoticesTest() {
        Spawn(R"({ "template": "screens/ui" })");
        ui = FindObject("UI")->GetComponent<MainUIManager>();
        ui->HideBlackFade();
        RunSeconds(0.6f);
    }

    static std::string TextOf(const std::string& path) { return FindObject(path)->GetComponent<Label>()->Text(); }

    MainUIManager* ui = nullptr;
};

TEST_F(HotelNoticesTest, TheFreeRoomNoteKeepsItsRoomUntilItGoesAfterThreeSeconds) {
    RoomFreeScreen& note = *ui->RoomFreeScreen;
    // Rooms are counted from 0 here and from 1 in the text, hence 4 and Room 5.
    note.TryShow(4);
    RunSeconds(1);
    EXPECT_TRUE(note.IsVisible());
    EXPECT_EQ(TextOf("RoomFree/Note/Label"), "Room 5 is free again");

    note.TryShow(9);
    RunSeconds(1);
    EXPECT_EQ(TextOf("RoomFree/Note/Label"), "Room 5 is free again") << "a second room does not replace the first";

    // This ends 3.3 seconds after the first call. Had the refused second one restarted the time,
    // the note would stand until 4.
    RunSeconds(1.3f);
    EXPECT_FALSE(note.IsVisible());

    // The next one stands its own three seconds, whatever the earlier one's timer does.
    note.TryShow(0);
    EXPECT_EQ(TextOf("RoomFree/Note/Label"), "Room 1 is free again");
    RunSeconds(2.5f);
    EXPECT_TRUE(note.IsVisible());
    RunSeconds(0.8f);
    EXPECT_FALSE(note.IsVisible());
}

TEST_F(HotelNoticesTest, TheCleaningCounterFollowsTheLanguageOnlyWhileItShows) {
    CleaningProgress& counter = *ui->CleaningProgress;
    counter.Show();
    counter.UpdateProgress(1, 3);
    EXPECT_EQ(TextOf("CleaningProgress/Pill/Label"), "Cleaned 1/3");

    LocalizationManager::SelectLocale("de");
    EXPECT_EQ(TextOf("CleaningProgress/Pill/Label"), "Gereinigt 1/3");

    // While hidden, the label keeps its old text; the update after Show writes it in the current
    // language.
    counter.Hide();
    LocalizationManager::SelectLocale("en");
    EXPECT_EQ(TextOf("CleaningProgress/Pill/Label"), "Gereinigt 1/3");
    counter.Show();
    counter.UpdateProgress(2, 3);
    EXPECT_EQ(TextOf("CleaningProgress/Pill/Label"), "Cleaned 2/3");
}

}  // namespace
}  // namespace ink

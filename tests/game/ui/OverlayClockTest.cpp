/*
 * Compares the overlay's day and hour with the game clock and plays a queue of timed messages to
 * its end. The constructor runs the clock 3600 times as fast as play, so one second of RunSeconds
 * is an hour of the game. The tests read labels by path and mostly take the expected text from the
 * same helpers that format the clock, with a few fixed values to pin those helpers down.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/core/GameTimeManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/Utils.h"
#include "game/save/DataSaver.h"
#include "game/ui/CalendarView.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/TimedMessageScreen.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// The overlay over a fresh save and a clock that runs an hour each second of play.
class OverlayClockTest : public WorldTest {
protected:
    OverlayClockTest() {
        Spawn(R"({ "children": [
            { "name": "DataSaver", "components": { "DataSaver": { "useCloudSave": false } } },
            { "name": "Clock", "components": { "GameTimeManager": { "_gameData": "data/game-data",
                                                                     "_timeMultiplier": 3600 } } },
            { "name": "UI", "template": "screens/ui" } ] })");
        DataSaver::Instance->LoadData(true);
        // The frames let the overlay write its first texts before a test reads them.
        RunFrames(2);
    }

    static std::string TextOf(const std::string& path) { return FindObject(path)->GetComponent<Label>()->Text(); }
};

TEST_F(OverlayClockTest, TheCalendarShowsTheWeekdayInCapitalsAndTheHourAsItGoes) {
    EXPECT_EQ(CalendarView::DayText(DayType::Monday), "MONDAY");
    EXPECT_EQ(CalendarView::DayText(DayType::Sunday), "SUNDAY");
    // The expected day comes from the clock, so the check does not depend on the weekday a fresh
    // save starts with.
    EXPECT_EQ(TextOf("Days/Day"), CalendarView::DayText(GameTimeManager::Instance->CurrentDayType()));
    const std::string morning = TextOf("Days/Hour");
    EXPECT_EQ(morning, Utils::GetHourTime(GameTimeManager::Instance->CurrentTime()));
    RunSeconds(1);
    EXPECT_EQ(TextOf("Days/Hour"), Utils::GetHourTime(GameTimeManager::Instance->CurrentTime()));
    // The first two characters are the hour; the minutes are left out because the frames run so
    // far have moved them too.
    EXPECT_EQ(TextOf("Days/Hour").substr(0, 2), "09") << "an hour later";

    // The day is noted before the change, since the test asks for a different day and not for a
    // certain one.
    const DayType before = GameTimeManager::Instance->CurrentDayType();
    GameTimeManager::Instance->HandleNextDay();
    RunFrames(1);
    EXPECT_NE(GameTimeManager::Instance->CurrentDayType(), before);
    EXPECT_EQ(TextOf("Days/Day"), CalendarView::DayText(GameTimeManager::Instance->CurrentDayType()));
    // The new day starts again at eight, although the clock had already reached nine.
    EXPECT_EQ(TextOf("Days/Hour").substr(0, 2), "08");

    // No frame runs between the switch and the reads, so the label has to be rewritten during the
    // call itself.
    LocalizationManager::SelectLocale("de");
    EXPECT_EQ(CalendarView::DayText(DayType::Monday), "MONTAG");
    EXPECT_EQ(TextOf("Days/Day"), CalendarView::DayText(GameTimeManager::Instance->CurrentDayType()))
        << "the day follows the language at once";
}

TEST_F(OverlayClockTest, TimedMessagesShowOneAfterAnotherForTheirOwnTime) {
    auto& messages = *FindObject("TimedMessages")->GetComponent<TimedMessageScreen>();
    SceneObject& note = *FindObject("TimedMessages/Note");
    EXPECT_FALSE(note.IsActive());
    // The first message shows at once, without a frame in between; the second has to wait for it.
    messages.Enqueue("Shelf bought", 1);
    messages.Enqueue("Worker hired", 2);
    EXPECT_TRUE(note.IsActive());
    EXPECT_EQ(TextOf("Note/Label"), "Shelf bought");
    // A note only tells: a tap on it goes to what lies beneath.
    RunFrames(1);
    // Goes through whatever lies under the note's centre and fails for a hit that belongs to the
    // message screen.
    for (const InterfaceHit& hit : Service<Interface>().Raycast(note.GetComponent<Widget>()->ScreenRect().Center())) {
        EXPECT_FALSE(hit.object->transform().IsChildOf(FindObject("TimedMessages")->transform()))
            << hit.object->Name() << " takes the tap";
    }
    // A little over 0.9 s has passed, so the first message still shows when the third joins the
    // queue behind the second.
    RunSeconds(0.9f);
    messages.Enqueue("Cleaner hired", 0.5f);
    // Now about 1.1 s: the first message's second is over and the next one has taken its place.
    RunSeconds(0.2f);
    EXPECT_EQ(TextOf("Note/Label"), "Worker hired");
    // The second message runs from about 1 s to 3 s, and this is about 3.1 s. The third then ends
    // near 3.5 s, before the last check at about 3.6 s.
    RunSeconds(2);
    EXPECT_EQ(TextOf("Note/Label"), "Cleaner hired");
    RunSeconds(0.5f);
    EXPECT_FALSE(note.IsActive());
}

}  // namespace
}  // namespace ink

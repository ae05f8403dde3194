/*
 * Runs the game clock frame by frame and checks what it announces, what it hands to the save and
 * how the lights follow it. A test typically puts a day and a time into the saver, raises its
 * loaded event and runs frames, while the fixture's subscriptions collect the clock's events in
 * vectors to compare. Other tests cover date arithmetic, texts and the speed keys. Times are
 * seconds since midnight, and day 0 is a Monday.
 */
#include "engine/input/Input.h"
#include "engine/render/Lights.h"
#include "engine/scene/Time.h"
#include "engine/text/Localization.h"
#include "game/core/DaylightCycle.h"
#include "game/core/GameTimeManager.h"
#include "game/save/DataSaver.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

constexpr float start = 28800;  // 08:00
constexpr float end = 72000;    // 20:00
// Halfway, (28800 + 72000) / 2, which is 14:00 and 360 frames after the start.
constexpr float middle = 50400;

/// A clock over a fresh save, with the sun and the moon that follow it: the day cycle moves the sun and the moon, the
/// environment dims the sun. Its working day runs from 08:00 to 20:00 at an
/// hour for each second of game time: a minute of the clock for each frame.
class GameTimeTest : public WorldTest {
protected:
    GameTimeTest() {
        // These two times must stay equal to `start` and `end`, from which the expected values are
        // worked out.
        content.Write("data/test-day.json",
                      R"({ "type": "GameDataSO", "_dayStartTime": 28800, "_dayEndTime": 72000 })");
        Spawn(R"({ "children": [
            { "name": "DataSaver", "components": { "DataSaver": {} } },
            { "name": "Clock", "components": { "GameTimeManager": { "_gameData": "data/test-day", "_timeMultiplier": 3600 } } },
            { "name": "Daylight", "components": { "DaylightCycle": { "clock": "Clock", "sun": "Sun", "moon": "Moon" } },
              "children": [ { "name": "Sun", "components": { "Light": {} } },
                            { "name": "Moon", "components": { "Light": { "intensity": 0 } } } ] },
            { "name": "Environment", "components": { "Environment": { "MainLight": "Sun" } } }
        ] })");
        // The spawn has to come first, because the saver and the clock are reached through their
        // Instance pointers. Capturing the log comes last, so nothing logged during the setup
        // counts as a write.
        DataSaver::Instance->LoadData(true);
        GameTimeManager::e_OnDayStateChanged.Subscribe(this, [this](DayStateType state) { states.push_back(state); });
        GameTimeManager::DayInHalf.Subscribe(this, [this] { halves.push_back(Clock().CurrentTime()); });
        GameTimeManager::DayEnd.Subscribe(this, [this] { ends.push_back(Clock().CurrentDayNumber()); });
        GameTimeManager::DayBegin.Subscribe(this, [this] { begins.push_back(Clock().CurrentDayNumber()); });
        Clock().OnDayTimeChanged.Subscribe(this, [this](float progress) { progresses.push_back(progress); });
        log.emplace();
    }

    static GameTimeManager& Clock() { return *GameTimeManager::Instance; }

    /// Loads a save that holds this day and time.
    void Load(int day, float time) {
        // The vectors are emptied before the event is raised, so `states` and `progresses` begin
        // with what this load announces. `halves`, `ends` and `begins` keep their contents across
        // loads.
        DataSaver::Instance->SetDayNumber(day);
        DataSaver::Instance->SetDayTime(time);
        states.clear();
        progresses.clear();
        DataSaver::OnDataLoaded.Raise();
    }

    std::vector<DayStateType> states;
    std::vector<float> halves;
    std::vector<int> ends;
    std::vector<int> begins;
    std::vector<float> progresses;
    std::optional<LogCapture> log;

    /// The writes of the save to its files since the clock was set up.
    int Writes() const {
        // Compares whole lines, so this text has to match the saver's message exactly.
        return static_cast<int>(std::count(log->lines.begin(), log->lines.end(), "DATA SAVER : SAVE DATA"));
    }
};

TEST_F(GameTimeTest, TheDayRunsIntoTheNightAndTheClockStandsThereUntilTheNextDay) {
    Load(3, start);
    EXPECT_EQ(states, std::vector{DayStateType::Day});
    EXPECT_EQ(progresses, std::vector{0.0f});

    // 400 frames add 24000 s and bring the clock to about 52800, past the middle but well before
    // the end.
    RunFrames(400);
    ASSERT_EQ(halves.size(), 1u) << "the middle of the day comes once";
    EXPECT_GT(halves[0], middle);
    EXPECT_LE(halves[0], middle + 60) << "in the first frame past the middle";
    EXPECT_EQ(Writes(), 0) << "by day the clock only keeps the save up to date";
    EXPECT_NEAR(DataSaver::Instance->GetDayTime(), Clock().CurrentTime(), 1200);

    // The day is 720 frames long, so about the last 80 of these 800 frames fall in the night.
    RunFrames(400);
    EXPECT_EQ(states, (std::vector{DayStateType::Day, DayStateType::Night}));
    EXPECT_EQ(Clock().CurrentDayState(), DayStateType::Night);
    EXPECT_EQ(Clock().CurrentTime(), end);
    EXPECT_GE(progresses.back(), 1.0f);
    EXPECT_EQ(Writes(), 1) << "nightfall is written at once";
    EXPECT_EQ(DataSaver::Instance->GetDayTime(), end);

    const size_t progressed = progresses.size();
    RunFrames(100);
    EXPECT_EQ(Clock().CurrentTime(), end);
    EXPECT_EQ(progresses.size(), progressed) << "nothing moves at night";
    EXPECT_EQ(halves.size(), 1u);

    // DayEnd is raised while the number is still 3, DayBegin once it is 4. The change of day also
    // writes the save, hence two writes in all.
    Clock().HandleNextDay();
    EXPECT_EQ(ends, std::vector{3}) << "the day ends before its number moves on";
    EXPECT_EQ(begins, std::vector{4});
    EXPECT_EQ(Clock().CurrentDayNumber(), 4);
    EXPECT_EQ(Clock().CurrentDayType(), DayType::Friday);
    EXPECT_EQ(Clock().CurrentTime(), start);
    EXPECT_EQ(states.back(), DayStateType::Day);
    EXPECT_EQ(Writes(), 2);
    EXPECT_EQ(DataSaver::Instance->GetDayNumber(), 4);

    RunFrames(400);
    EXPECT_EQ(halves.size(), 2u) << "the next day has a middle of its own";
}

// A time equal to the end is already night. Nightfall reached by loading writes nothing, unlike
// nightfall reached by running.
TEST_F(GameTimeTest, ASaveAtTheDaysEndLoadsAsNightWithoutWriting) {
    Load(5, end);
    EXPECT_EQ(states, std::vector{DayStateType::Night});
    EXPECT_EQ(progresses, std::vector{1.0f});
    EXPECT_EQ(Writes(), 0);
    RunFrames(10);
    EXPECT_EQ(Clock().CurrentTime(), end);
    EXPECT_EQ(Clock().CurrentDayType(), DayType::Saturday);

    Load(6, end - 1);
    EXPECT_EQ(states, std::vector{DayStateType::Day});
    // One frame adds 60 s, more than the single second that was left.
    RunFrames(1);
    EXPECT_EQ(Clock().CurrentDayState(), DayStateType::Night);
}

TEST_F(GameTimeTest, ADamagedClockInTheSaveStillGivesADayToPlay) {
    struct Case {
        int day;
        float time;
        int expectedDay;
        float expectedTime;
    };
    // Days are held within 0 to 1'000'000'000 and times within the working day, so -50 becomes
    // 08:00 and 1e9 becomes 20:00.
    const Case cases[] = {
        {-3, 30000, 0, 30000},
        {std::numeric_limits<int>::max(), 30000, 1'000'000'000, 30000},
        {2, -50, 2, start},
        {2, 1e9f, 2, end},
    };
    for (const Case& each : cases) {
        Load(each.day, each.time);
        EXPECT_EQ(Clock().CurrentDayNumber(), each.expectedDay) << each.day;
        EXPECT_EQ(Clock().CurrentTime(), each.expectedTime) << each.time;
    }
    // Goes on from the last case, where day 2 stands at its end.
    Clock().HandleNextDay();
    EXPECT_EQ(Clock().CurrentDayNumber(), 3);
}

// 19 frames make 1140 s, short of the 1200 s between two updates, and the 20th completes them. An
// update changes the values the saver holds without writing its files.
TEST_F(GameTimeTest, TheClockKeepsTheSaveUpToDateEveryTwentyMinutes) {
    Load(1, start);
    RunFrames(19);
    EXPECT_EQ(DataSaver::Instance->GetDayTime(), start);
    RunFrames(1);
    EXPECT_FLOAT_EQ(DataSaver::Instance->GetDayTime(), start + 1200);
    RunFrames(19);
    EXPECT_FLOAT_EQ(DataSaver::Instance->GetDayTime(), start + 1200);
    EXPECT_EQ(Writes(), 0);
}

TEST_F(GameTimeTest, WeekdaysRepeatEverySevenDaysAndHaveTheirNames) {
    // 15 leaves 1 when divided by 7, a Tuesday. The C++ remainder of -1 is -1, so negative days
    // have to be wrapped round to 6, a Sunday.
    const std::pair<int, DayType> days[] = {
        {0, DayType::Monday},   {6, DayType::Sunday},  {7, DayType::Monday},
        {15, DayType::Tuesday}, {-1, DayType::Sunday},  // from a damaged save: still a weekday
    };
    for (const auto& [day, weekday] : days) EXPECT_EQ(GameTimeManager::GetDayType(day), weekday) << day;

    EXPECT_EQ(GameTimeManager::GetDayLocalized(DayType::Monday), "Monday");
    EXPECT_EQ(GameTimeManager::GetDayLocalized(DayType::Sunday), "Sunday");
    // Weekday names follow the language, but the time keeps its 12-hour form: 46800 s is 13 hours,
    // shown as 01:00 PM with German selected too.
    Service<Localization>().SelectLocale("de");
    EXPECT_EQ(GameTimeManager::GetDayLocalized(DayType::Sunday), "Sonntag");
    EXPECT_EQ(GameTimeManager::GetTimeLocalized(46800), "01:00 PM");
}

TEST_F(GameTimeTest, AddingTimeCountsOnlyDaytime) {
    struct Case {
        int day;
        float time;
        float added;
        GameTimeSpan expected;
    };
    // What is left over at the day's end carries on from the next 08:00: 70000 + 3600 is 1600 past
    // the end, giving 28800 + 1600 = 30400 on day 6. In the fourth case 2000 s finish day 5, 2 *
    // 43200 s use up days 6 and 7, and 5 s remain for day 8.
    const Case cases[] = {
        {5, 30000, 1000, {5, 31000}},
        {5, 70000, 3600, {6, 30400}},                      // the night is skipped
        {5, 70000, 2000, {6, start}},                      // exactly to the day's end: the next morning
        {5, 70000, 2000 + 2 * 43200 + 5, {8, start + 5}},  // whole days of daytime
        {5, end, 0, {6, start}},                           // at night the next moment is the next morning
    };
    for (const Case& each : cases) {
        Load(each.day, each.time);
        const GameTimeSpan reached = Clock().AddToCurrentGameTime(each.added);
        EXPECT_EQ(reached.Day, each.expected.Day) << each.day << " " << each.time << " + " << each.added;
        EXPECT_FLOAT_EQ(reached.DayTime, each.expected.DayTime) << each.day << " " << each.time << " + " << each.added;
    }
    // This is about 2.3e25 working days, so neither stepping day by day nor a plain conversion to
    // int would do.
    EXPECT_GT(Clock().AddToCurrentGameTime(1e30f).Day, 1000000) << "an absurd span ends at once, far ahead";
}

// A day has its full 24 hours here, not the 12 hours of daytime that AddToCurrentGameTime counts,
// so 26 h is one day and 7200 s. A duration that is not a number becomes Zero.
TEST(GameTimeSpanTest, SpansSplitIntoDaysAndCompareDayFirst) {
    const GameTimeSpan span = ToGameTimeSpan(std::chrono::hours(26));
    EXPECT_EQ(span.Day, 1);
    EXPECT_EQ(span.DayTime, 7200);
    EXPECT_EQ(span.AsTimeSpan(), std::chrono::hours(26));
    EXPECT_GT((GameTimeSpan{2, 10}), (GameTimeSpan{1, 80000}));
    EXPECT_LT((GameTimeSpan{2, 10}), (GameTimeSpan{2, 11}));
    EXPECT_EQ(ToGameTimeSpan(GameTimeSpan::Duration{std::nan("")}), GameTimeSpan::Zero);
}

TEST_F(GameTimeTest, ASpanReadsAsDaysHoursAndMinutes) {
    // The 30 s left over are dropped; rounding up would give 26m.
    EXPECT_EQ((GameTimeSpan{2, 3 * 3600 + 25 * 60 + 30}).ToLocalizedString(), "2d 3h 25m");
    EXPECT_EQ(GameTimeSpan::Zero.ToLocalizedString(), "0d 0h 0m");
}

TEST_F(GameTimeTest, NumberKeysSetTheGameSpeed) {
    Input& input = Service<Input>();
    for (int key = 0; key <= 9; ++key) {
        // The key is down and up again before the frame runs, so even so short a press has to be
        // noticed.
        input.OnKey(std::to_string(key), true);
        input.OnKey(std::to_string(key), false);
        RunFrames(1);
        EXPECT_EQ(Time::Scale(), key == 0 ? 10 : key) << "key " << key;
    }
}

TEST_F(GameTimeTest, TheSunCrossesTheSkyAndTheMoonLightsTheNight) {
    const Light& sun = *FindObject("Daylight/Sun")->GetComponent<Light>();
    const Light& moon = *FindObject("Daylight/Moon")->GetComponent<Light>();
    // Forward is the way the light shines, so it points downwards while the sun is up and the
    // negated y is positive.
    const auto height = [&] { return -sun.transform().Forward().y; };

    Load(1, start);
    RunFrames(1);
    const float morning = height();
    EXPECT_GT(morning, 0.1f) << "the morning sun is up";
    EXPECT_FLOAT_EQ(sun.intensity, Light::fullDaylight);
    // With the frame before, this reaches 50460, just past the middle. The 400 frames further down
    // pass the end.
    RunFrames(360);
    EXPECT_GT(height(), morning + 0.4f) << "high at noon";
    EXPECT_FLOAT_EQ(sun.intensity, Light::fullDaylight);
    EXPECT_EQ(moon.intensity, 0);
    RunFrames(400);
    EXPECT_EQ(Clock().CurrentDayState(), DayStateType::Night);
    EXPECT_EQ(sun.intensity, 0);
    EXPECT_GT(moon.intensity, 0) << "the night is dark but playable";
    EXPECT_LT(sun.colorTemperature, 3500) << "the last light was warm";

    Clock().HandleNextDay();
    RunFrames(1);
    EXPECT_FLOAT_EQ(sun.intensity, Light::fullDaylight) << "the next morning is bright again";
    EXPECT_EQ(moon.intensity, 0);
}

}  // namespace
}  // namespace ink

/*
 * Tests the game manager together with the save, the clock and, where asked for, the screens. Boot
 * spawns a small scene and frames are run until the world has been built from the save; after that
 * the tests call the manager directly and read the outcome from DataSaver, from its events or from
 * what the screens show. Reboot followed by another Boot shows what was really written to disk,
 * while Forget wipes the data directory for a new player. The managers are reached through static
 * instances, so they can be used only after Boot.
 */
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/text/Localization.h"
#include "engine/ui/InterfaceQueries.h"
#include "game/consent/GDPRMain.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/core/PlayerManager.h"
#include "game/save/DataSaver.h"
#include "game/ui/ActionsScreen.h"
#include "game/ui/DayEndScreen.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/StoreLevelView.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::ElementsAre;

/// The save, the clock and the game manager, on a day that lasts two seconds of play.
class GameManagerTest : public WorldTest {
protected:
    /// With the screens, the game manager shows what it does.
    void Boot(std::string_view levels = "[10, 30, 60]", bool screens = false) {
        // Doubled braces come out as single ones in the JSON. The three real placeholders take the
        // consent and main screens, the level table, and the manager's link to the screens;
        // without screens the first and last are empty, so the manager runs with no user interface
        // at all.
        Spawn(fmt::format(R"({{ "name": "Scene", "children": [{}
            {{ "name": "DataSaver", "components": {{ "DataSaver": {{ "useCloudSave": false }} }} }},
            {{ "name": "Clock", "components": {{ "GameTimeManager": {{ "_gameData": "data/game-data",
                                                                         "_timeMultiplier": 25000 }} }} }},
            {{ "name": "PlayerManager", "components": {{ "PlayerManager": {{}} }} }},
            {{ "name": "GameManager", "components": {{ "GameManager": {{ "checkoutsForLevel": {}{} }} }} }} ] }})",
                          screens ? R"({ "name": "GDPR", "template": "screens/consent" },
                                       { "name": "UI", "template": "screens/ui" },)"
                                  : "",
                          levels, screens ? R"(, "mainUIManager": "UI")" : ""));
    }
    /// Until the game may start, two frames after the world has been built.
    void RunUntilReady() {
        RunUntilBuilt();
        RunFrames(2);
    }
    /// Until the world has been built from the save; frames run so far.
    int RunUntilBuilt() {
        // The limit of 600 frames keeps a boot that never finishes from hanging the tests;
        // DataLoaded is then still false, which a caller can check.
        int frames = 0;
        for (; !GameManager::Instance->DataLoaded && frames < 600; ++frames) RunFrames(1);
        return frames;
    }
    DataSaver& Save() { return *DataSaver::Instance; }
    MainUIManager& Screens() { return *FindObject("UI")->GetComponent<MainUIManager>(); }
    // Searches inactive objects as well, because the bar can be asked for while its screen is
    // hidden.
    float LevelFill() { return FindObject("UI")->GetComponentInChildren<ProgressBar>(Inactive::Include)->Value(); }
    GameManager& Game() { return *GameManager::Instance; }
    /// A new player on this device.
    void Forget() {
        // The world goes before its files do, so none is left that still works with the directory
        // being emptied. Reboot then starts on an empty one.
        world.reset();
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) std::filesystem::remove_all(entry);
        Reboot();
    }
    // Looks for the file itself, so it tells whether a save reached the disk and not just what
    // DataSaver holds in memory.
    bool SlotWritten(const char* name) const { return std::filesystem::exists(data.Path() / name); }
};

TEST_F(GameManagerTest, TheWorldIsBuiltFromTheSaveOneStepAFrameAndOnlyOnce) {
    std::vector<std::string> steps;
    // All three subscriptions are made before Boot, as the events come while the scene starts up.
    // Each entry notes the frame, which lets the checks below compare both order and distance.
    DataSaver::OnDataLoaded.Subscribe(this, [&] { steps.push_back(fmt::format("loaded {}", Time::Frame())); });
    GameManager::Initialized.Subscribe(this, [&] { steps.push_back(fmt::format("initialized {}", Time::Frame())); });
    GameManager::PostInitialized.Subscribe(this, [&] {
        steps.push_back(fmt::format("post-initialized {}", Time::Frame()));
        // The last event still comes before the world counts as built; DataLoaded turns true one
        // frame later.
        EXPECT_FALSE(Game().DataLoaded);
    });
    Boot();
    RunFrames(1);
    EXPECT_FALSE(Save().IsDataLoaded()) << "the load waits a moment after the cloud step";
    RunUntilBuilt();
    ASSERT_TRUE(Game().DataLoaded);
    const int built = static_cast<int>(Time::Frame());
    // Time enough for a second, unwanted build to show up as extra entries in steps.
    RunFrames(30);

    // A new game's save is ready twice, a frame apart from nothing: the world is built once all the same.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0], steps[1]);
    // The shop's own steps come between the load and the two events, one a frame.
    const int loaded = std::stoi(steps[0].substr(7));
    ASSERT_THAT(steps[2], testing::StartsWith("initialized "));
    // Skips the 12 characters of "initialized " to reach the frame number, as the 7 above skip
    // "loaded ".
    const int initialized = std::stoi(steps[2].substr(12));
    EXPECT_GT(initialized, loaded);
    EXPECT_THAT(steps, ElementsAre(steps[0], steps[1], steps[2], fmt::format("post-initialized {}", initialized + 1)));
    // The post-initialized event is one frame after the initialized one, and DataLoaded follows in
    // the frame after that.
    EXPECT_EQ(built, initialized + 2);
}

TEST_F(GameManagerTest, TheLevelIsWorkedTowardsOneAtATimeAndKeptAcrossBoots) {
    const struct {
        int level, experience;
        int afterOne, afterTwo;  // the level after one check and after another
    } cases[] = {
        {0, 5, 0, 0},    // halfway to the first threshold
        {0, 35, 1, 2},   // past two thresholds: one level a check
        {1, 20, 1, 1},   // 20 of 10..30
        {1, 30, 2, 2},   // exactly the threshold
        {4, 119, 4, 4},  // beyond the table its last step repeats: 90..120
        {4, 120, 5, 5}, {6, 1000, 7, 8},
    };
    for (const auto& c : cases) {
        // Every case starts from an empty data directory, or the level and experience of the case
        // before would be loaded and added to.
        Forget();
        Boot();
        RunUntilBuilt();
        int raised = 0;
        Trackable listener;
        GameManager::StoreLevelChanged.Subscribe(&listener, [&] { ++raised; });
        // A new game stands at level 0 with no experience, and the start-up check has been made.
        for (int i = 0; i < c.level; ++i) Save().IncreaseStoreLevel();
        for (int i = 0; i < c.experience; ++i) Save().IncreaseExperience(false);
        // Adding experience to the save does not raise the level by itself; this check does, by
        // one level at most. With 35 points at level 0 the first check passes 10 and gives level
        // 1, the second passes 30 and gives level 2.
        Game().HandleStoreLevelIncrease();
        EXPECT_EQ(Save().GetStoreLevel(), c.afterOne) << c.level << " " << c.experience;
        Game().HandleStoreLevelIncrease();
        EXPECT_EQ(Save().GetStoreLevel(), c.afterTwo) << c.level << " " << c.experience;
        // The event comes once for each level gained, and not at all when a check changes nothing.
        EXPECT_EQ(raised, c.afterTwo - c.level);
    }
    EXPECT_EQ(Game().GetCheckoutsForLevel(0), 10);
    // The table ends at 60 with a last step of 30, so the levels after it need 90, 120 and so on.
    // By the same rule level 6 needs 180, which is why 1000 points carry it to 7 and then to 8.
    EXPECT_EQ(Game().GetCheckoutsForLevel(3), 90);
    EXPECT_EQ(Game().GetCheckoutsForLevel(4), 120);
    const int level = Save().GetStoreLevel();
    Game().HackStoreLevel();
    EXPECT_EQ(Save().GetStoreLevel(), level + 1) << "the hidden aid";

    Forget();
    Boot();
    RunUntilBuilt();
    for (int i = 0; i < 35; ++i) Save().IncreaseExperience(false);
    Game().AddExp(true);  // 36: past 10 and 30
    EXPECT_EQ(Save().GetStoreLevel(), 1);
    Game().AddExp(true);
    EXPECT_EQ(Save().GetStoreLevel(), 2) << "the surplus goes with the next point";
    Game().AddExp(true);
    EXPECT_EQ(Save().GetStoreLevel(), 2) << "38 is short of 60";
    Reboot();
    Boot();
    RunUntilBuilt();
    // The start-up check finds 38 points short of the 60 that level 2 needs, so the loaded level
    // stays.
    EXPECT_EQ(Save().GetStoreLevel(), 2);
    EXPECT_EQ(Save().GetExperience(), 38);
}

TEST_F(GameManagerTest, MoneyIsSavedAtOnceNeverGoesBelowNothingAndABonusOnlyAdds) {
    Boot();
    RunUntilBuilt();
    std::vector<float> added;
    Game().OnMoneyChanged.Subscribe(this, [&](float amount) { added.push_back(amount); });
    const float start = Save().GetDollars();
    const struct {
        float amount, extra, credited;
    } cases[] = {{10, 0.2f, 12}, {5, -0.5f, 5}, {2.5f, 0, 2.5f}, {1, 1, 2}};
    // The bonus is a share of the amount: 10 with 0.2 credits 12, and 1 with 1 credits 2. A
    // negative share counts as none, so 5 with -0.5 still credits 5.
    float expected = start;
    for (const auto& c : cases) {
        Game().IncreaseDollars(c.amount, true, c.extra);
        expected += c.credited;
        EXPECT_FLOAT_EQ(Save().GetDollars(), expected) << c.amount << " " << c.extra;
    }
    // Listeners hear the credited sum, bonus included, not the amount passed in.
    EXPECT_THAT(added, ElementsAre(12, 5, 2.5f, 2));
    // The cast drops the cents, so the whole number is covered by the balance and one dollar more
    // is not.
    EXPECT_TRUE(Game().HasEnoughDollars(static_cast<int>(expected)));
    EXPECT_FALSE(Game().HasEnoughDollars(static_cast<int>(expected) + 1));

    const int premium = Save().GetPremium();
    Game().IncreasePremium(3);
    // Having exactly the price is enough.
    EXPECT_TRUE(Game().HasEnoughPremium(premium + 3));
    EXPECT_FALSE(Game().HasEnoughPremium(premium + 4));

    Reboot();
    Boot();
    RunUntilBuilt();
    EXPECT_FLOAT_EQ(Save().GetDollars(), expected) << "every change is written at once";
    EXPECT_EQ(Save().GetPremium(), premium + 3);
    // Both amounts ask for 100 more than there is, and the balances stop at 0 instead of turning
    // negative.
    Game().DecreaseDollars(expected + 100);
    Game().DecreasePremium(premium + 100);
    EXPECT_EQ(Save().GetDollars(), 0);
    EXPECT_EQ(Save().GetPremium(), 0);
}

TEST_F(GameManagerTest, AStoreLevelAndExperienceFromADamagedSaveAreTakenAsTheyAre) {
    // A new game's save with values that no play reaches.
    auto save = nlohmann::json::parse(Service<Content>().ReadFile("save.json"));
    // Walks through every entry of every table and changes only those that hold the field, so the
    // test need not know which table it is in.
    for (auto& table : save) {
        for (auto& entry : table["Value"]["entries"]) {
            auto& values = entry["Value"]["data"];
            if (values.contains("StoreLevel"))
                values["StoreLevel"]["IntType"]["_int"] = std::numeric_limits<int>::max();
            if (values.contains("Experience")) values["Experience"]["IntType"]["_int"] = -5;
        }
    }
    // Has to be in place before Boot, because the save is read while that scene starts.
    data.Write("save", save.dump());
    Boot("[10, 30, 60]", true);
    RunUntilReady();
    EXPECT_EQ(Save().GetStoreLevel(), std::numeric_limits<int>::max());
    // The screen normally shows the level being worked towards, one above the stored one. At the
    // largest int there is no next number, so it shows the stored level itself.
    EXPECT_EQ(Screens().StoreLevel->Level(), std::numeric_limits<int>::max());
    for (int i = 0; i < 3; ++i) Game().AddExp(true);
    EXPECT_EQ(Save().GetStoreLevel(), std::numeric_limits<int>::max()) << "the top level is the last";
    // The three points are added to the damaged -5 as to any other value.
    EXPECT_EQ(Save().GetExperience(), -2);
}

TEST_F(GameManagerTest, ACheckoutPaysWithTheIncomeBonusAndCountsOnce) {
    Boot();
    RunUntilBuilt();
    std::vector<float> earned;
    std::vector<int> sold;
    int done = 0;
    Game().OnMoneyEarn.Subscribe(this, [&](float raw) { earned.push_back(raw); });
    Game().OnProductsSell.Subscribe(this, [&](int count) { sold.push_back(count); });
    Game().OnCheckoutDone.Subscribe(this, [&] { ++done; });
    const float start = Save().GetDollars();

    // The bonus is given in percent: 20 turns 10 into 12, 4 into 4.8 and the job's 5 into 6.
    PlayerManager::Instance->EnableIncomeBonus(600, 20);
    // The first number is what OnMoneyEarn reports, the second is what gets paid with the bonus,
    // and the third is the count of goods sold. The first two differ here so that a mix-up would
    // show.
    Game().OnCheckoutCompleted(9, 10, 3, {});
    EXPECT_FLOAT_EQ(Save().GetDollars(), start + 12) << "a fifth more";
    Game().OnCheckoutCompleted(4, 4, 0, {});
    EXPECT_FLOAT_EQ(Save().GetDollars(), start + 12 + 4.8f);
    Game().OnJobCompleted(5);
    EXPECT_FLOAT_EQ(Save().GetDollars(), start + 12 + 4.8f + 6);

    EXPECT_THAT(earned, ElementsAre(9, 4, 5)) << "before any bonus";
    EXPECT_THAT(sold, ElementsAre(3)) << "nothing for a checkout without goods";
    // A finished job raises the same event as a checkout and earns a point of experience too, but
    // the saved number of checkouts leaves it out.
    EXPECT_EQ(done, 3);
    EXPECT_EQ(Save().GetCheckouts(), 2) << "a job is no checkout";
    EXPECT_EQ(Save().GetExperience(), 3);
    Reboot();
    Boot();
    RunUntilBuilt();
    EXPECT_EQ(Save().GetExperience(), 3) << "written at once";
}

TEST_F(GameManagerTest, LosingTheFocusSavesOnlyOnceTheWorldIsBuiltAndTheFirstSecondsArePast) {
    RunSeconds(6);  // the boot itself was long ago
    Boot();
    while (!Save().IsDataLoaded()) RunFrames(1);
    ASSERT_FALSE(Game().DataLoaded);
    ASSERT_TRUE(SlotWritten("save")) << "the new game";
    // The world is still being built: what the scene holds is not yet the player's.
    world->SetFocused(false);
    // Focus is lost and regained while DataLoaded is still false, and no second slot may come of
    // it.
    world->SetFocused(true);
    RunUntilBuilt();
    EXPECT_FALSE(SlotWritten("save_1"));
    world->SetFocused(false);
    // The same loss of focus now saves, into a slot of its own beside the first.
    EXPECT_TRUE(SlotWritten("save_1"));
    world->SetFocused(true);

    Reboot();
    Boot();
    RunUntilBuilt();
    // The world is built again, but this time no seconds were run before Boot, so the loss of
    // focus comes too early to save.
    world->SetFocused(false);
    EXPECT_FALSE(SlotWritten("save_2")) << "too soon after the boot";
    world->SetFocused(true);
}

TEST_F(GameManagerTest, TheDayEndsAtTheButtonAndTheNextBeginsAMomentLater) {
    Boot();
    RunUntilBuilt();
    const GameTimeManager& clock = *GameTimeManager::Instance;
    const int day = clock.CurrentDayNumber();
    // Outlasts the two-second day, so the clock has reached the night.
    RunSeconds(3);
    ASSERT_EQ(clock.CurrentDayState(), DayStateType::Night);
    Game().EndDay();
    RunSeconds(0.25f);
    EXPECT_EQ(clock.CurrentDayNumber(), day) << "the day-end screen stands a moment";
    // The next day has to begin between 0.25 and 0.35 seconds after EndDay.
    RunSeconds(0.1f);
    EXPECT_EQ(clock.CurrentDayNumber(), day + 1);
    EXPECT_EQ(clock.CurrentDayState(), DayStateType::Day);
}

TEST_F(GameManagerTest, TheLevelShownIsTheOneWorkedTowardsWithTheWayThere) {
    const struct {
        int level, experience;
        int shown;
        float fill;
    } cases[] = {
        {0, 5, 1, 0.5f},    // 5 of 0..10
        {1, 20, 2, 0.5f},   // 20 of 10..30
        {4, 105, 5, 0.5f},  // beyond the table: 105 of 90..120
    };
    for (const auto& c : cases) {
        Forget();
        Boot("[10, 30, 60]", true);
        RunUntilBuilt();
        for (int i = 0; i < c.level; ++i) Save().IncreaseStoreLevel();
        for (int i = 0; i < c.experience; ++i) Save().IncreaseExperience(false);
        // Nothing is gained in these cases; the check is called to bring the screen up to date
        // with the points added behind its back. The bar shows the share of the current step: at
        // level 1 with 20 points that is (20 - 10) / (30 - 10), or a half.
        Game().HandleStoreLevelIncrease();
        EXPECT_EQ(Screens().StoreLevel->Level(), c.shown) << c.level << " " << c.experience;
        EXPECT_FLOAT_EQ(LevelFill(), c.fill) << c.level << " " << c.experience;
    }

    // Reaching a threshold shows the level just reached full, and the next one from empty a moment later.
    Forget();
    Boot("[10, 30, 60]", true);
    RunUntilBuilt();
    // Nine points leave the player one short of the first threshold, so the next AddExp reaches
    // exactly 10.
    for (int i = 0; i < 9; ++i) Save().IncreaseExperience(false);
    Game().AddExp(true);
    EXPECT_EQ(Save().GetStoreLevel(), 1);
    EXPECT_EQ(Screens().StoreLevel->Level(), 1);
    EXPECT_FLOAT_EQ(LevelFill(), 1);
    RunSeconds(0.35f);
    EXPECT_EQ(Screens().StoreLevel->Level(), 2);
    // Ten points are the very start of the step from 10 to 30.
    EXPECT_FLOAT_EQ(LevelFill(), 0);
}

TEST_F(GameManagerTest, AtNightTheEndDayButtonComesAndTheDayEndScreenStandsUntilTheNextDay) {
    Boot("[10, 30, 60]", true);
    RunUntilBuilt();
    const SceneObject& endDay = *Screens().ActionsScreen->EndDayAction;
    EXPECT_FALSE(endDay.IsActiveSelf());
    RunSeconds(3);
    ASSERT_EQ(GameTimeManager::Instance->CurrentDayState(), DayStateType::Night);
    // The button is there as soon as night has come because this scene has no customers to wait
    // for.
    EXPECT_TRUE(endDay.IsActiveSelf()) << "nobody is left shopping";
    EXPECT_THAT(VisibleTexts(), testing::Contains(Service<Localization>().Get("HINT_NO_NEW_CUSTOMERS")));

    Game().EndDay();
    // It goes in the same call that ends the day, so the day cannot be ended twice from the
    // screen.
    EXPECT_FALSE(endDay.IsActiveSelf());
    EXPECT_EQ(Screens().Current(), static_cast<BaseUIScreen*>(Screens().DayEndScreen));
    RunSeconds(0.35f);
    EXPECT_EQ(Screens().Current(), static_cast<BaseUIScreen*>(Screens().ActionsScreen));
    EXPECT_EQ(GameTimeManager::Instance->CurrentDayState(), DayStateType::Day);
    EXPECT_THAT(VisibleTexts(), testing::Not(testing::Contains(Service<Localization>().Get("HINT_NO_NEW_CUSTOMERS"))))
        << "morning has come";
}

TEST_F(GameManagerTest, ANewPlayerIsWelcomedOnceAndEveryStartIsCounted) {
    // Answered beforehand, or the game would wait for the consent panel and no welcome would come.
    GDPRMain::StoreConsents(true, true, true);
    Boot("[10, 30, 60]", true);
    RunUntilReady();
    EXPECT_EQ(Screens().Current(), Screens().WelcomeScreen.get());
    EXPECT_EQ(Save().GetGameRuns(), 0);
    Game().CofirmWelcomeMessage();
    EXPECT_EQ(Screens().Current(), static_cast<BaseUIScreen*>(Screens().ActionsScreen));
    // On the first start the run is counted when the welcome is confirmed, not when the screen
    // appears.
    EXPECT_EQ(Save().GetGameRuns(), 1);

    // Later starts have no welcome to confirm and are counted as soon as the game is ready, going
    // on from the 1 saved above.
    for (const int runs : {2, 3}) {
        Reboot();
        Boot("[10, 30, 60]", true);
        RunUntilReady();
        EXPECT_EQ(Screens().Current(), static_cast<BaseUIScreen*>(Screens().ActionsScreen)) << "no welcome";
        EXPECT_EQ(Save().GetGameRuns(), runs);
    }
}

TEST_F(GameManagerTest, TheGameStartsOnceAtTheLaterOfTheSaveAndTheConsent) {
    for (const bool answeredBefore : {true, false}) {
        Forget();
        if (answeredBefore) GDPRMain::StoreConsents(true, false, true);
        Boot("[10, 30, 60]", true);
        RunUntilBuilt();
        RunFrames(1);
        // Whether or not the answers are known, the start is pending one frame after the build.
        // The next frame clears it if they are; otherwise it waits for them.
        EXPECT_TRUE(Game().ShouldStart);
        RunFrames(1);
        EXPECT_EQ(Game().ShouldStart, !answeredBefore) << "at the end of the start-up";
        if (!answeredBefore) {
            // Hands over the answers directly, without clicking through the panel.
            FindObject("GDPR")->GetComponent<GDPRMain>()->HandleConsents(true, false, true);
            EXPECT_FALSE(Game().ShouldStart) << "with the answer";
        }
        EXPECT_EQ(Screens().Current(), Screens().WelcomeScreen.get());
        Game().CofirmWelcomeMessage();
        // Asks for the start a second time, which must not count another run.
        Game().OnInitializationDone();
        EXPECT_EQ(Save().GetGameRuns(), 1) << "once a run";
    }

    // Changing the answers from the settings tells whoever listens.
    std::vector<std::pair<bool, bool>> changes;
    Game().OnAnalyticsAdsConsentChanged.Subscribe(
        this, [&](bool analytics, bool ads) { changes.emplace_back(analytics, ads); });
    Game().ShowGDPRFromOptions();
    FindObject("GDPR")->GetComponent<GDPRMain>()->HandleConsents(false, true, true);
    // The event carries the analytics and advertising answers; the age answer is not part of it.
    EXPECT_THAT(changes, ElementsAre(std::pair{false, true}));
    EXPECT_EQ(Save().GetGameRuns(), 1);
}

TEST_F(GameManagerTest, ScreensUpToSeventeenByNineSeeWiderAndOthersKeepTheScenesView) {
    const struct {
        IVec2 screen;
        float fieldOfView;
    } cases[] = {{{1700, 900}, 70}, {{1280, 960}, 70}, {{1701, 900}, 60}, {{2520, 1080}, 60}};
    for (const auto& c : cases) {
        Reboot();
        // Set before the spawn, because the manager fits its cameras to the screen as it starts.
        world->SetScreenSize(c.screen);
        Spawn(R"({ "children": [
            { "name": "DataSaver", "components": { "DataSaver": { "useCloudSave": false } } },
            { "name": "View", "components": { "Camera": { "fieldOfView": 60 } } },
            { "name": "Hands", "components": { "Camera": { "fieldOfView": 60, "overlay": true } } },
            { "name": "GameManager", "components": { "GameManager": {
                "checkoutsForLevel": [10, 30], "VirtualCams": ["View"], "toolCam": "Hands" } } } ] })");
        RunFrames(1);
        EXPECT_EQ(FindObject("View")->GetComponent<Camera>()->fieldOfView, c.fieldOfView) << c.screen.x;
        EXPECT_EQ(FindObject("Hands")->GetComponent<Camera>()->fieldOfView, c.fieldOfView) << c.screen.x;
    }
}

TEST_F(GameManagerTest, DelayedActionsWaitTheirTimeOrTheirFrames) {
    Boot();
    std::vector<std::string> ran;
    // A delay of no frames runs the action inside the call, before anything else happens.
    Game().DelayedFrameAction(0, [&] { ran.push_back("now"); });
    EXPECT_THAT(ran, ElementsAre("now"));
    Game().DelayedFrameAction(3, [&] { ran.push_back("three frames"); });
    Game().DelayedAction(0.5f, [&] { ran.push_back("half a second"); });
    // An action that is null must be passed over when its time comes.
    Game().DelayedAction(0.1f, nullptr);
    RunFrames(2);
    EXPECT_THAT(ran, ElementsAre("now"));
    RunFrames(1);
    EXPECT_THAT(ran, ElementsAre("now", "three frames"));
    // At double speed the 0.2 seconds below pass as 0.4 of game time, still short of the half
    // second even with the three frames before. Another 0.1 adds 0.2 and takes it past.
    Time::SetScale(2);  // game time
    RunSeconds(0.2f);
    EXPECT_THAT(ran, ElementsAre("now", "three frames"));
    RunSeconds(0.1f);
    EXPECT_THAT(ran, ElementsAre("now", "three frames", "half a second"));
}

}  // namespace
}  // namespace ink

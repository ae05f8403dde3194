/*
 * Checks the income bonus, the rescue of a falling player and the control lock, first with a bare
 * player manager and then with the offer screen of a whole started game. The saver keeps a bonus
 * as an end date and a percentage, so a test ends one by moving the wall clock or by storing
 * another date. Waiting for an offer depends on running time instead, which RunSeconds moves on.
 */
#include "engine/scene/Time.h"
#include "engine/storage/DateTime.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/player/PlayerObject.h"
#include "game/save/DataSaver.h"
#include "game/ui/IncomeBonusScreen.h"
#include "game/ui/MainUIManager.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using namespace std::chrono_literals;

/// A player manager with the player over a fresh save, under a wall clock that the test moves.
class PlayerManagerTest : public WorldTest {
protected:
    PlayerManagerTest() {
        // With the clock stopped, the tests can hit an end date to the second.
        StopWallClock();
        Spawn(R"({ "children": [
            { "name": "DataSaver", "components": { "DataSaver": {} } },
            { "name": "Player", "template": "templates/player", "position": [0, 0, 0] },
            { "name": "Spawn", "position": [1, 0.5, 2], "rotation": [0, 90, 0] },
            { "name": "PlayerManager", "components": { "PlayerManager": {
                "_playerObject": "Player", "_playerSpawnPos": "Spawn", "_incomeBonusTimeout": 60 } } }
        ] })");
        DataSaver::Instance->LoadData(true);
        PlayerManager::IncomeBonusEnabled.Subscribe(this, [this] { events.push_back("enabled"); });
        PlayerManager::IncomeBonusDisabled.Subscribe(this, [this] { events.push_back("disabled"); });
        RunFrames(1);  // the manager starts
    }

    static PlayerManager& Manager() { return *PlayerManager::Instance; }

    /// A bonus that ended, or ends, so many seconds from now.
    static void StoreBonusEnding(double seconds, float percentage = 5) {
        // Negative seconds put the end in the past. The cast turns fractional seconds into the
        // ticks of DateTime.
        DataSaver::Instance->SetIncomeBonus(
            DateTime::Now() + std::chrono::duration_cast<DateTime::Ticks>(std::chrono::duration<double>(seconds)),
            percentage);
    }

    std::vector<std::string> events;
};

// The end date itself no longer belongs to the bonus: it runs at 599 s of 600 and is over at 600
// s. The percentage is 0 as soon as the clock has moved, before a frame runs, and the three frames
// after that bring a single "disabled". The multiplier is the added share, 5 / 100 = 0.05, not
// 1.05.
TEST_F(PlayerManagerTest, ABonusCountsUntilItsEndInRealTimeAndItsEndIsAnnouncedOnce) {
    GameManager::Initialized.Raise();
    EXPECT_EQ(events, std::vector<std::string>{"disabled"}) << "the start tells that no bonus runs";
    EXPECT_EQ(Manager().GetIncomeBonusPercentage(), 0);

    Manager().EnableIncomeBonus(600, 5);
    EXPECT_EQ(events.back(), "enabled");
    EXPECT_EQ(Manager().GetIncomeBonusPercentage(), 5);
    EXPECT_FLOAT_EQ(Manager().GetIncomeBonusMultiplier(), 0.05f);
    RunFrames(1);

    wallClock += 599s;
    RunFrames(1);
    EXPECT_TRUE(Manager().IsBonusActive());
    wallClock += 1s;
    EXPECT_EQ(Manager().GetIncomeBonusPercentage(), 0) << "a bonus ends at its end date";
    RunFrames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"disabled", "enabled", "disabled"}));
}

TEST_F(PlayerManagerTest, TheStartAnnouncesARunningBonus) {
    StoreBonusEnding(100, 10);
    GameManager::Initialized.Raise();
    EXPECT_EQ(events, std::vector<std::string>{"enabled"});
    EXPECT_EQ(Manager().GetIncomeBonusData().BonusPercentage, 10);
}

TEST_F(PlayerManagerTest, AnotherOfferWaitsADayAfterTheLastBonusAndFiveMinutesIntoTheRun) {
    EXPECT_TRUE(Manager().CheckIfCanShowIncomeBoost()) << "no bonus was ever taken";
    // The bonus that ended 25 hours ago meets the wait of a day and is refused because the run is
    // too young.
    const std::pair<double, bool> early[] = {{-23 * 3600.0, false}, {-25 * 3600.0, false}, {100, false}};
    for (const auto& [end, allowed] : early) {
        StoreBonusEnding(end);
        EXPECT_EQ(Manager().CheckIfCanShowIncomeBoost(), allowed) << "ended at " << end << " in the first minutes";
    }
    Time::SetScale(10);
    RunSeconds(31);  // 310 s of game time
    // The run is now past 300 s, so the end date alone decides. Exactly 24 hours is enough, and a
    // bonus with 100 s still to run rules out an offer.
    const std::pair<double, bool> later[] = {{-23 * 3600.0, false}, {-24 * 3600.0, true}, {100, false}};
    for (const auto& [end, allowed] : later) {
        StoreBonusEnding(end);
        EXPECT_EQ(Manager().CheckIfCanShowIncomeBoost(), allowed) << "ended at " << end;
    }
}

TEST_F(PlayerManagerTest, APlayerWhoFallsThroughTheFloorIsPutBackOnTheSpawnPoint) {
    GameManager::Initialized.Raise();
    Transform& player = Manager().PlayerObject()->transform();
    // The limit lies between -0.9 and -1.5: the first height leaves the player exactly in place,
    // the second brings back both the position and the rotation of the spawn point.
    player.SetPosition({3, -0.9f, 3});
    RunFrames(1);
    EXPECT_EQ(player.Position(), (Vec3{3, -0.9f, 3})) << "just above the limit is no fall";

    player.SetPosition({3, -1.5f, 3});
    RunFrames(1);
    EXPECT_EQ(player.Position(), (Vec3{1, 0.5f, 2}));
    EXPECT_NEAR(player.EulerAngles().y, 90, 0.01f);
}

TEST_F(PlayerManagerTest, LockingTheControlsStopsThePlayer) {
    const ink::PlayerObject& player = *Manager().PlayerObject();
    Manager().SetLockControls(true);
    EXPECT_TRUE(player.IsInputLocked());
    Manager().SetLockControls(false);
    EXPECT_FALSE(player.IsInputLocked());
    // The controls were unlocked just before, so the lock seen here comes from this call.
    Manager().MovePlayerToFixedPosition(FindObject("Spawn")->transform(), true);
    EXPECT_TRUE(player.IsInputLocked());
}

/// The whole start of a game with its screens, so that the offer has somewhere to appear.
class IncomeBonusOfferTest : public WorldTest {
protected:
    /// `bonusEnd` is when the last bonus ended, if one was ever taken.
    void Boot(std::optional<DateTime> bonusEnd = std::nullopt) {
        Spawn(R"({ "name": "Scene", "children": [
            { "name": "UI", "template": "screens/ui" },
            { "name": "DataSaver", "components": { "DataSaver": { "useCloudSave": false } } },
            { "name": "Clock", "components": { "GameTimeManager": { "_gameData": "data/game-data" } } },
            { "name": "GameManager", "components": { "GameManager": { "checkoutsForLevel": [10], "mainUIManager": "UI" } } },
            { "name": "PlayerManager", "components": { "PlayerManager": { "_incomeBonusTimeout": 60 } } } ] })");
        // Loading takes some frames, and the cap of 600 keeps a load that never finishes from
        // hanging the test. The bonus is stored afterwards, so that loaded data cannot replace it.
        for (int frames = 0; !(GameManager::Instance->DataLoaded) && frames < 600; ++frames) RunFrames(1);
        ASSERT_TRUE(GameManager::Instance->DataLoaded);
        if (bonusEnd) DataSaver::Instance->SetIncomeBonus(*bonusEnd, 5);
    }

    static bool Offered() { return GameManager::Instance->mainUIManager->IncomeBonusScreen->IsVisible(); }

    // Steps up to 15 count as the basics, so the loop leaves the tutorial at step 16 or later.
    static void FinishTeaching() {
        while (DataSaver::Instance->GetTutorialStep() <= 15) DataSaver::Instance->IncreaseTutorialStep();
    }
};

TEST_F(IncomeBonusOfferTest, TheOfferComesOnceARunAfterTheTutorialsFirstStepsAndItsTimeout) {
    Boot();
    // Twice the timeout of 60 s passes, so it is the tutorial that holds the offer back. Once that
    // is done, 59 s are too few and 61 s are enough. No bonus was taken, so the five minutes do
    // not apply.
    RunSeconds(120);
    EXPECT_FALSE(Offered()) << "not while the tutorial teaches the basics";

    FinishTeaching();
    RunSeconds(59);
    EXPECT_FALSE(Offered()) << "the timeout counts from the end of the basics";
    RunSeconds(2);
    EXPECT_TRUE(Offered());

    GameManager::Instance->mainUIManager->IncomeBonusScreen->Hide();
    RunSeconds(600);
    EXPECT_FALSE(Offered()) << "one offer a run";
}

TEST_F(IncomeBonusOfferTest, NoOfferWithinADayOfTheLastBonus) {
    Boot(DateTime::Now());
    FinishTeaching();
    // This makes 600 s of game time, past the first five minutes, which leaves the bonus that has
    // just ended as the reason for no offer.
    Time::SetScale(10);
    RunSeconds(60);
    EXPECT_FALSE(Offered());
}

}  // namespace
}  // namespace ink

/*
 * Taps the free and the paid offer of an income bonus and checks the bonus, the balance, the
 * overlay's line and the recorded analytics events. The constructor stops the wall clock, spawns
 * the managers with the screens, loads a save and ties the screens to the game manager. The tests
 * then open the offer, tap a button and read the outcome. The countdown follows wallClock, not
 * play time, so the seconds spent on animations do not shorten it.
 */
#include <gmock/gmock.h>

#include "engine/storage/DateTime.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/save/DataSaver.h"
#include "game/ui/IncomeBonusScreen.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/shop/ShopScreen.h"
#include "providers/AnalyticsSdk.h"
#include "providers/ServiceRecord.h"

namespace ink {
namespace {

using namespace std::chrono_literals;

/// The offer and the overlay's bonus line over a fresh save, under a wall clock that the test moves.
class IncomeBonusScreenTest : public InterfaceTest {
protected:
    IncomeBonusScreenTest() {
        StopWallClock();
        Spawn(R"({ "children": [
            { "name": "DataSaver", "components": { "DataSaver": { "useCloudSave": false } } },
            { "name": "GameManager", "components": { "GameManager": { "checkoutsForLevel": [10] } } },
            { "name": "PlayerManager", "components": { "PlayerManager": { "_premiumIncomeBoostCost": 40 } } },
            { "name": "UI", "template": "screens/ui" } ] })");
        // The save is loaded through the instance that the spawn has just made, so these two steps
        // cannot change places.
        DataSaver::Instance->LoadData(true);
        ui = FindObject("UI")->GetComponent<MainUIManager>();
        // The spawned game manager is given no screens in its description, so they are handed to
        // it here.
        GameManager::Instance->mainUIManager = ui;
        ui->HideBlackFade();
        ui->ShowInGame();
        // The tests look for analytics events in the service record, so the service is started
        // before the first tap.
        Service<AnalyticsSdk>().Initialize();
        RunSeconds(0.5f);
    }

    // The half second lets the screen come in before a test aims at its buttons.
    void Offer() {
        ui->IncomeBonusScreen->Show();
        RunSeconds(0.5f);
    }
    /// Taps a button and lets its release bounce play.
    void Click(const std::string& path) {
        Tap(CenterOf(path));
        RunSeconds(0.3f);
    }
    static std::string TextOf(const std::string& path) { return FindObject(path)->GetComponent<Label>()->Text(); }

    MainUIManager* ui = nullptr;
};

TEST_F(IncomeBonusScreenTest, TheFreeBonusRunsAndTheOverlayCountsItDown) {
    Offer();
    // The label's raw text is compared, sprite tag included; 40 is the cost set in the
    // constructor.
    EXPECT_EQ(TextOf("Premium/Buy/Label"), "<sprite index=1> 40");
    Click("Free/Buy");
    EXPECT_FLOAT_EQ(PlayerManager::Instance->GetIncomeBonusPercentage(), 5);
    EXPECT_FALSE(ui->IncomeBonusScreen->IsVisible());
    EXPECT_THAT(Service<ServiceRecord>().TextsOf("analytics"), testing::Contains("design INCOME_BONUS_FREE"));
    ASSERT_TRUE(FindObject("Bonus")->IsActive());
    EXPECT_EQ(TextOf("Bonus"), "+5% | 10:00");
    // 10:00 less 65 s is 8 min 55 s. The frame after it gives the overlay the chance to write the
    // new time.
    wallClock += 65s;
    RunFrames(1);
    EXPECT_EQ(TextOf("Bonus"), "+5% | 08:55");
}

TEST_F(IncomeBonusScreenTest, ThePremiumBonusIsPaidForOrTheOfferStays) {
    DataSaver& save = *DataSaver::Instance;
    // Emptying the balance first makes it exactly 30 afterwards, which is 10 short of the cost.
    save.DecreasePremium(save.GetPremium());
    save.IncreasePremium(30);
    Offer();
    Click("Premium/Buy");
    EXPECT_TRUE(ui->IncomeBonusScreen->IsVisible()) << "too little premium currency";
    EXPECT_TRUE(ui->ShopScreen->IsVisible()) << "the bank opens to buy more";
    // A refused purchase must leave no trace: no event, the same 30 and no running bonus.
    EXPECT_THAT(Service<ServiceRecord>().TextsOf("analytics"),
                testing::Not(testing::Contains("design INCOME_BONUS_PREMIUM")));
    EXPECT_EQ(save.GetPremium(), 30);
    EXPECT_FALSE(PlayerManager::Instance->IsBonusActive());

    // The bank is closed so that the next tap can reach the offer, which has stayed open and needs
    // no second Show.
    ui->ShopScreen->Hide();
    RunSeconds(0.5f);
    // 30 and 15 make 45, and the cost of 40 leaves 5.
    save.IncreasePremium(15);
    Click("Premium/Buy");
    EXPECT_EQ(save.GetPremium(), 5);
    EXPECT_FLOAT_EQ(PlayerManager::Instance->GetIncomeBonusPercentage(), 10);
    EXPECT_EQ(TextOf("Bonus"), "+10% | 15:00");
    EXPECT_THAT(Service<ServiceRecord>().TextsOf("analytics"), testing::Contains("design INCOME_BONUS_PREMIUM"));
    EXPECT_FALSE(ui->IncomeBonusScreen->IsVisible());
}

}  // namespace
}  // namespace ink

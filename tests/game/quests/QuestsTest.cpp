/*
 * Boots the game's main scene on a prepared save, raises the events of the shop and checks that
 * the running quest, the saved record and the message panel agree. BootWith comes first in each
 * test, since the managers are reached through instances that the scene sets up. Events take
 * effect within Raise, so the record and texts can be checked at once, while the panel's appearing
 * and vanishing needs time to pass.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/content/Template.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Database.h"
#include "engine/storage/Files.h"
#include "engine/ui/Group.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/core/LocalizationManager.h"
#include "game/quests/QuestBase.h"
#include "game/quests/QuestMessageScreen.h"
#include "game/quests/QuestsManager.h"
#include "game/save/DataSaver.h"
#include "game/save/SaveRecords.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattooingClient.h"
#include "game/tattoo/TattooingManager.h"
#include "game/ui/MainUIManager.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

// The save entry with the player's fields; BootWith adds the field name to reach the quest record.
constexpr EntryKey player{"PlayerData", "Player"};

/// The game's own scene on a new game's save whose quest record the test sets, booted until the world is built.
class QuestsTest : public WorldTest {
protected:
    /// A new world on a data folder that holds only a save with that record, booted.
    void BootWith(const QuestRecord& record) {
        // The old world has to go before the folder is emptied, so that it can no longer write
        // into it.
        world.reset();
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) std::filesystem::remove_all(entry);
        Reboot();
        // Starting from the game's own initial save gives every other field the value of a new
        // game; only the quest record differs between tests.
        const std::string initial = *ReadWholeFile(SharedDataDir() / "content" / DataSaver::initialSave);
        Database database = Database::FromJson(initial, DataSaver::Types());
        // Replaces the whole record, so members that a test does not name take their defaults and
        // not the initial save's values.
        database.Get<QuestRecord>({player, "QUESTS"}) = record;
        data.Write(std::string(DataSaver::saveNames[0]), database.ToJson());
        Boot();
    }
    /// Boots the scene on whatever the data folder holds.
    void Boot() {
        Instantiate(Load<const Template>("scene/main"));
        // Loading spreads over frames. The limit of 600 ends the wait if the data never arrives,
        // and the check after it reports that.
        for (int frames = 0; !GameManager::Instance->DataLoaded && frames < 600; ++frames) RunFrames(1);
        ASSERT_TRUE(GameManager::Instance->DataLoaded);
    }

    GameManager& Game() { return *GameManager::Instance; }
    QuestsManager& Quests() { return *QuestsManager::Instance; }
    // Asks the current instance at each call. A reference kept over a reboot would belong to the
    // world that is gone.
    const QuestRecord& Record() { return DataSaver::Instance->GetQuestsData(); }
    QuestMessageScreen& Panel() { return *Game().mainUIManager->QuestScreen; }
    std::string PanelText(std::string_view path) {
        return Panel().transform().Find(path)->object().GetComponent<Label>()->Text();
    }
    // The completion part stays in the tree and is shown by its opacity, so finding it proves
    // nothing. A half faded one does not count as shown.
    bool ShowsCompletion() {
        return Panel().transform().Find("Panel/Completed")->object().GetComponent<Group>()->alpha == 1;
    }
};

void ExpectRecord(const QuestRecord& record, const std::string& active, float progress, const std::string& last) {
    EXPECT_EQ(record.ActiveQuestId, active);
    EXPECT_FLOAT_EQ(record.QuestProgress, progress);
    EXPECT_EQ(record.LastCompletedQuestId, last);
}

TEST_F(QuestsTest, ASavedQuestResumesAndOneMoreSaleCompletesItAndPaysOnce) {
    BootWith({.ActiveQuestId = "sell-products", .QuestProgress = 19});
    ASSERT_NE(Quests().ActiveQuest(), nullptr);
    EXPECT_EQ(Quests().ActiveQuest()->Id, "sell-products");
    EXPECT_TRUE(Panel().IsVisible());
    EXPECT_EQ(PanelText("Panel/Active/Text/Goal/Content"), "Sell goods: 19/20");
    EXPECT_FALSE(ShowsCompletion());
    const float dollars = DataSaver::Instance->GetDollars();

    // 19 + 1 reaches the 20 required. The record is cleared at once, whereas the panel keeps the
    // final count for the player to read.
    Game().OnProductsSell.Raise(1);
    EXPECT_FLOAT_EQ(DataSaver::Instance->GetDollars(), dollars + 50);
    EXPECT_EQ(Quests().ActiveQuest(), nullptr);
    ExpectRecord(Record(), "", 0, "sell-products");
    EXPECT_EQ(PanelText("Panel/Active/Text/Goal/Content"), "Sell goods: 20/20");
    EXPECT_TRUE(ShowsCompletion());

    // The quest has stopped listening: later sales count for nothing and pay nothing.
    Game().OnProductsSell.Raise(4);
    EXPECT_FLOAT_EQ(DataSaver::Instance->GetDollars(), dollars + 50);
    ExpectRecord(Record(), "", 0, "sell-products");
    // The panel has to outlast 1.5 s and be gone by 2.5 s, which leaves its exact closing time
    // open.
    RunSeconds(1.5f);
    EXPECT_TRUE(Panel().IsVisible()) << "the completion stays for a moment";
    RunSeconds(1);
    EXPECT_FALSE(Panel().IsVisible());
}

// No frame runs between the sale and the reboot, so the payment and the quest's end must reach the
// save together. If the money were stored first, the restart would find the quest at 19 and the
// next sale would pay a second time.
TEST_F(QuestsTest, ARestartRightAfterThePaymentFindsTheQuestEndedAndPaysNothingMore) {
    BootWith({.ActiveQuestId = "sell-products", .QuestProgress = 19});
    const float dollars = DataSaver::Instance->GetDollars();
    // The payment's own save is the only one: the world goes down at once, as in a crash.
    Game().OnProductsSell.Raise(1);
    Reboot();
    Boot();
    EXPECT_FLOAT_EQ(DataSaver::Instance->GetDollars(), dollars + 50);
    ExpectRecord(Record(), "", 0, "sell-products");
    EXPECT_EQ(Quests().ActiveQuest(), nullptr);
    EXPECT_FALSE(Panel().IsVisible());
    Game().OnProductsSell.Raise(1);
    EXPECT_FLOAT_EQ(DataSaver::Instance->GetDollars(), dollars + 50);
}

TEST_F(QuestsTest, EachKindCountsItsOwnEventIntoTheSavedProgress) {
    // One row per kind of quest: the progress it is saved with, the events raised, the goal text
    // expected afterwards and whether the quest is then over.
    const struct {
        const char* id;
        float progress;
        std::function<void(GameManager&)> play;
        const char* shownLast;
        bool completes;
    } cases[] = {
        // Progress beyond the requirement is shown as it is, and reset at the completion.
        {"sell-products", 18, [](GameManager& game) { game.OnProductsSell.Raise(3); }, "Sell goods: 21/20", true},
        {"earn-money", 0,
         [](GameManager& game) {
             // 2.40 + 3.35 = 5.75, which the panel shows rounded as 6.
             game.OnMoneyEarn.Raise(2.40f);
             game.OnMoneyEarn.Raise(3.35f);
         },
         "Earn at the till: 6/100", false},
        {"checkout-clients", 8,
         [](GameManager& game) {
             // The five goods must not count for a quest about customers: 8 + 1 stays 9.
             game.OnCheckoutDone.Raise();
             game.OnProductsSell.Raise(5);
         },
         "Check out customers: 9/10", false},
        {"order-products", 3, [](GameManager& game) { game.OnNewOrders.Raise(2); }, "Place orders: 5/5", true},
        {"store-level", 0, [](GameManager&) { GameManager::StoreLevelChanged.Raise(); }, "Reach the next store level",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Boots anew for each row, so no quest or progress is carried over from the row before.
        BootWith({.ActiveQuestId = c.id, .QuestProgress = c.progress});
        ASSERT_NE(Quests().ActiveQuest(), nullptr);
        c.play(Game());
        EXPECT_EQ(PanelText("Panel/Active/Text/Goal/Content"), c.shownLast);
        EXPECT_EQ(ShowsCompletion(), c.completes);
        EXPECT_EQ(Quests().ActiveQuest() == nullptr, c.completes);
        if (c.completes) ExpectRecord(Record(), "", 0, c.id);
    }
}

TEST_F(QuestsTest, WithoutASavedQuestNoneRunsAndTheDaysChangeNothing) {
    const struct {
        const char* active;
        bool logged;  // the id names no quest of the game
    } cases[] = {{"", false}, {"serve-the-mayor", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active);
        // Has to exist before the boot, because the complaint about an unknown quest is logged
        // while the save is being read in.
        LogCapture log;
        BootWith({.ActiveQuestId = c.active, .QuestProgress = 7, .LastCompletedQuestId = "earn-money"});
        EXPECT_EQ(Quests().ActiveQuest(), nullptr);
        EXPECT_FALSE(Panel().IsVisible());
        const bool told = std::any_of(log.lines.begin(), log.lines.end(), [](const std::string& line) {
            return line.find("is none of the game's quests") != std::string::npos;
        });
        EXPECT_EQ(told, c.logged);

        const auto tries = [&] {
            return std::count(log.lines.begin(), log.lines.end(), "TRY ACTIVE NEW RANDOM QUEST");
        };
        // Counted from here, so that attempts logged during the boot are left out. The start and
        // the middle of the day each add one attempt, yet no quest may come of it.
        const auto before = tries();
        GameTimeManager::DayBegin.Raise();
        GameTimeManager::DayInHalf.Raise();
        // More than the 20 goods a selling quest asks for, so one that listened unnoticed would
        // complete and change the record.
        Game().OnProductsSell.Raise(30);
        Game().OnCheckoutDone.Raise();
        EXPECT_EQ(tries() - before, 2);
        EXPECT_EQ(Quests().ActiveQuest(), nullptr);
        EXPECT_FALSE(Panel().IsVisible());
        // An unknown quest's record waits, untouched, for a game that knows it.
        ExpectRecord(Record(), c.active, 7, "earn-money");
    }
}

TEST_F(QuestsTest, ThePanelStandsAsideWhileThePlayerPaintsAndComesBackOnlyWithItsQuest) {
    BootWith({.ActiveQuestId = "sell-products", .QuestProgress = 17});
    // Both passes share one boot, so the counts add up: 17 + 1 = 18 leaves the quest running, and
    // 18 + 2 = 20 completes it during the second painting.
    for (const int sold : {1, 2}) {
        SCOPED_TRACE(sold);
        SceneObject& customer = Spawn(R"({ "name": "Customer", "components": { "TattooingClient": {} } })");
        TattooingClient& client = *customer.GetComponent<TattooingClient>();
        client.WantedTattooData(&Load<TattooData>("data/tattoos/designs/anchor"));
        Game().StartTattooing(client);
        // Bounded by real time and not by a number of frames: the painting gets up to 20 seconds
        // to begin, however fast the frames run.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!TattooingManager::PlayerPaints() && std::chrono::steady_clock::now() < giveUp) RunFrames(1);
        ASSERT_TRUE(TattooingManager::PlayerPaints());
        RunSeconds(0.5f);
        EXPECT_FALSE(Panel().IsVisible());
        // A cashier's sale meanwhile: the first leaves the quest running, the second completes it.
        Game().OnProductsSell.Raise(sold);
        RunSeconds(0.5f);
        EXPECT_FALSE(Panel().IsVisible()) << "the painting is not covered";
        Game().EndTattooing(client.WantedTattooData(), 1, true);
        RunSeconds(0.5f);
        // Only a quest that still runs brings the panel back. After the second pass it stays
        // hidden, although its text has already moved on to the final count.
        EXPECT_EQ(Panel().IsVisible(), sold == 1);
        EXPECT_EQ(PanelText("Panel/Active/Text/Goal/Content"), sold == 1 ? "Sell goods: 18/20" : "Sell goods: 20/20");
    }
}

TEST_F(QuestsTest, ALanguageChangeRewritesThePanel) {
    BootWith({.ActiveQuestId = "sell-products", .QuestProgress = 19});
    // No progress is made after the switch, so the panel has to rewrite the goal and the reward by
    // itself and keep the count of 19.
    LocalizationManager::SelectLocale("de");
    EXPECT_EQ(PanelText("Panel/Active/Text/Goal/Content"), "Verkaufe Waren: 19/20");
    EXPECT_EQ(PanelText("Panel/Active/Text/Reward"), "Belohnung: <color=#129A04>$50</color>");
}

TEST_F(QuestsTest, TheRewardLineShowsTheCurrencyOfTheReward) {
    // With no quest running, nothing but the ShowMessage calls below writes to the panel.
    BootWith({});
    const struct {
        PriceType type;
        int value;
        const char* line;
    } cases[] = {{PriceType::Premium, 5, "Reward: 5 <sprite=1>"},
                 {PriceType::Money, 50, "Reward: <color=#129A04>$50</color>"}};
    for (const auto& c : cases) {
        Panel().ShowMessage("Sell goods: 0/20", c.type, c.value);
        EXPECT_EQ(PanelText("Panel/Active/Text/Reward"), c.line);
        EXPECT_EQ(PanelText("Panel/Completed/Text/Reward"), c.line);
    }
    // Another kind of reward has no line of its own and leaves the last one.
    Panel().ShowMessage("Sell goods: 1/20", static_cast<PriceType>(7), 9);
    EXPECT_EQ(PanelText("Panel/Active/Text/Goal/Content"), "Sell goods: 1/20");
    EXPECT_EQ(PanelText("Panel/Active/Text/Reward"), cases[1].line);
}

TEST_F(QuestsTest, ARandomStartSkipsTheQuestDoneLastAndStartsFromNothing) {
    BootWith({.LastCompletedQuestId = "sell-products"});
    std::set<std::string> drawn;
    // Were the four remaining quests drawn evenly, the chance that 200 draws miss a given one
    // would be 0.75 to the power of 200, practically nothing. The set therefore shows both that
    // each can be drawn and that the last one is left out.
    for (int i = 0; i < 200; ++i) drawn.insert(Quests().GetRandomQuest()->Id);
    EXPECT_EQ(drawn, (std::set<std::string>{"checkout-clients", "earn-money", "store-level", "order-products"}));

    Quests().ActiveNewRandomQuest();
    ASSERT_NE(Quests().ActiveQuest(), nullptr);
    // Kept as a copy, because the completion below leaves no active quest to ask.
    const std::string started = Quests().ActiveQuest()->Id;
    ExpectRecord(Record(), started, 0, "sell-products");
    EXPECT_TRUE(Panel().IsVisible());
    // One at a time: a second start is refused.
    for (const Ref<QuestBase>& quest : Quests().AllQuests()) Quests().StartNewQuest(*quest);
    EXPECT_EQ(Quests().ActiveQuest()->Id, started);

    const int premium = DataSaver::Instance->GetPremium();
    const float dollars = DataSaver::Instance->GetDollars();
    const QuestBase& quest = *Quests().ActiveQuest();
    // The draw decides which currency is paid, so the kind and the amount are read before the
    // quest ends.
    const bool paysPremium = quest.RewardType == PriceType::Premium;
    const int reward = quest.RewardValue;
    Quests().CompleteActiveQuestForTesting();
    ExpectRecord(Record(), "", 0, started);
    // Both balances are checked: one grows by the reward and the other must stay as it was.
    EXPECT_EQ(DataSaver::Instance->GetPremium(), premium + (paysPremium ? reward : 0));
    EXPECT_FLOAT_EQ(DataSaver::Instance->GetDollars(), dollars + (paysPremium ? 0 : reward));
}

}  // namespace
}  // namespace ink

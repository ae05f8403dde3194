/*
 * Plays the services page of the in-game computer and the dialog that hires workers, from a row's
 * button to the money, the active service and the save. The fixture boots a whole scene, waits for
 * the save to load and keeps pointers to the screens and the manager. Tests press buttons by
 * calling the screens' handlers, then read labels, sounds, DataSaver and StoreServicesManager.
 * Screens need some simulated time to open or close, hence the short runs between steps. The crash
 * tests boot a second time on the same folder and check what was written to disk.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Group.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/core/SoundEngine.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/services/RunServiceContext.h"
#include "game/services/StoreServicesManager.h"
#include "game/services/WorkerService.h"
#include "game/services/screens/BuyWorkerScreen.h"
#include "game/shop/Environment.h"
#include "game/shop/ProductData.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/shop/ShopScreen.h"
#include "game/ui/shop/StoreServiceView.h"
#include "game/ui/shop/StoreServicesView.h"
#include "providers/AnalyticsSdk.h"
#include "providers/ServiceRecord.h"

namespace ink {
namespace {

/// The game's screens on a fresh save given $150 and 10 premium, and three services on the computer: a cashier at
/// $100 a day, trainers for good at 15 premium, and the stock runner at $25.
class ServicesScreensTest : public InterfaceTest {
protected:
    // The money is set here and not in Boot(), so that a boot after Crash() shows the amounts read
    // from disk.
    void SetUp() override {
        Boot();
        SetMoney(150, 10);
    }

    void Boot() {
        spawned.clear();
        // The "hidden" service is there to prove that a service marked as not visible gets no row.
        // The stock runner takes its data from a base file and overrides only its display order,
        // which places it after the trainers.
        Spawn(R"({ "name": "Scene", "children": [
            { "name": "DataSaver", "components": { "DataSaver": { "useCloudSave": false } } },
            { "name": "SoundEngine", "template": "templates/core/sound-engine" },
            { "name": "QualityManager", "components": { "QualityManager": {} } },
            { "name": "PlayerInputSystem", "components": { "PlayerInputSystem": {} } },
            { "name": "GameTimeManager", "components": { "GameTimeManager": { "_gameData": "data/game-data", "_timeMultiplier": 60 } } },
            { "name": "StoreServicesManager", "components": { "StoreServicesManager": { "Services": [
              { "type": "CashierWorkerService", "ServiceID": "cashier", "NameKey": "SERVICE_CASHIER_NAME",
                "DescriptionKey": "SERVICE_CASHIER_DESCRIPTION", "DoneKey": "SERVICE_CASHIER_DONE",
                "Price": 100, "ServiceType": "TimeBasedService", "DisplayOrder": 0 },
              "data/services/faster-moving",
              { "base": "data/services/move-boxes", "DisplayOrder": 5 },
              { "type": "CashierWorkerService", "ServiceID": "hidden", "VisibleInServicesList": false } ] } } },
            { "name": "GameManager", "components": { "GameManager": {
              "mainUIManager": "UI", "checkoutsForLevel": [10, 30, 60] } } },
            { "name": "UI", "template": "screens/ui" } ] })");
        // Loading takes a number of frames. The limit of 600 ends the wait if the data never
        // arrives.
        for (int frames = 0; !GameManager::Instance->DataLoaded && frames < 600; ++frames) RunFrames(1);
        ui = GameManager::Instance->mainUIManager.get();
        shop = ui->ShopScreen.get();
        hire = ui->BuyWorkerScreen.get();
        services = StoreServicesManager::Instance.get();
        ASSERT_TRUE(shop && hire && services);
        cashier = dynamic_cast<WorkerService*>(services->GetByID("cashier"));
        ASSERT_NE(cashier, nullptr);
    }

    /// The process ends without a word, as a crash would, and starts again on the same folder.
    void Crash() {
        // Boot() has to follow, since it fetches the screen and service pointers again from the
        // new scene. References that a test took before the crash must not be used after it.
        Reboot();
        Boot();
    }

    DataSaver& Save() { return *DataSaver::Instance; }
    // Takes away all that is there and then adds the wanted amount, so the result does not depend
    // on the earlier balance: 500 becomes 0 and then 150.
    void SetMoney(float dollars, int premium) {
        Save().DecreaseDollars(Save().GetDollars());
        Save().IncreaseDollars(dollars);
        Save().DecreasePremium(Save().GetPremium());
        Save().IncreasePremium(premium);
    }
    StoreServiceView& Row(const char* id) {
        for (const auto& row : shop->StoreServicesView->Views()) {
            if (row->GetStoreService()->ServiceID == id) return *row;
        }
        // Throwing names the missing row in the test's failure, where a null result would have to
        // be checked by each caller.
        throw std::runtime_error(std::string("no row for ") + id);
    }
    /// The part of a row that has that name, however deep.
    static SceneObject& Part(const Transform& root, const std::string& name) {
        // Direct children are compared first, so a part near the root wins over a deeper one of
        // the same name.
        for (Transform* child : root.Children()) {
            if (child->object().Name() == name) return child->object();
        }
        for (Transform* child : root.Children()) {
            if (!child->Children().empty()) {
                // A branch without the part throws, which is caught here so that the search goes
                // on with the next sibling. Only when no branch has it does the exception reach
                // the caller.
                try {
                    return Part(*child, name);
                } catch (const std::out_of_range&) {
                }
            }
        }
        throw std::out_of_range("no part " + name);
    }
    static std::string Text(StoreServiceView& row, const std::string& name) {
        return Part(row.transform(), name).GetComponent<Label>()->Text();
    }
    static bool Shown(StoreServiceView& row, const std::string& name) { return Part(row.transform(), name).IsActive(); }
    static std::string HireText(const char* path) { return FindObject(path)->GetComponent<Label>()->Text(); }
    // Gives null when nothing is playing. Tests compare the clip's address with that from Sound(),
    // so both must come from the same loaded asset.
    const AudioClip* UISound() const {
        const AudioSource* source = SoundEngine::Instance->GetBank(ClipType::UI_EFFECT)->Source();
        return source->IsPlaying() ? source->Clip() : nullptr;
    }
    static const AudioClip* Sound(const char* name) { return &Load<AudioClip>(std::string("sounds/") + name); }
    // Reads the children of the content object, and so the order on screen, not the order in which
    // the view keeps its rows.
    std::vector<std::string> RowOrder() {
        std::vector<std::string> ids;
        for (Transform* child : FindObject("ServicesContent")->transform().Children()) {
            ids.push_back(child->object().GetComponent<StoreServiceView>()->GetStoreService()->ServiceID);
        }
        return ids;
    }
    // Reopening the page also sorts the rows anew, which tests use after a purchase or a hire. The
    // wait lets the screen open.
    void OpenServices() {
        GameManager::Instance->ShowManagementServices();
        RunSeconds(0.4f);
    }

    // Not owned: these point into the scene of the latest Boot().
    MainUIManager* ui = nullptr;
    ShopScreen* shop = nullptr;
    BuyWorkerScreen* hire = nullptr;
    StoreServicesManager* services = nullptr;
    WorkerService* cashier = nullptr;
};

TEST_F(ServicesScreensTest, TheHireDialogPricesTheDaysAndShowsEverySurcharge) {
    hire->Show(
        *cashier, [] {}, [] {});
    struct Case {
        std::function<void()> press;
        std::string days, price;
    };
    const auto minus = [this] { hire->OnMinusClick(); };
    const auto plus = [this] { hire->OnPlusClick(); };
    // The cases build on each other, as the day count carries over. Minus at one day stays at one,
    // and six more presses from three stop at seven. Each day after the first adds 5 premium and
    // 5% discount: two days cost 200 - 10 = 190 and 5 premium, three cost 300 - 30 = 270 and 10,
    // seven cost 700 - 210 = 490 and 30.
    for (const Case& c : {Case{minus, "Days:1", "100 <sprite=0>"},
                          Case{plus, "Days:2", "190<sprite=0> 5<sprite=1> <size=70%>(Discount: 10 <sprite=0>)"},
                          Case{plus, "Days:3", "270<sprite=0> 10<sprite=1> <size=70%>(Discount: 30 <sprite=0>)"},
                          Case{[&] {
                                   for (int i = 0; i < 6; ++i) plus();
                               },
                               "Days:7", "490<sprite=0> 30<sprite=1> <size=70%>(Discount: 210 <sprite=0>)"}}) {
        c.press();
        EXPECT_EQ(HireText("HireWorker/Window/Days/Value"), c.days);
        EXPECT_EQ(HireText("HireWorker/Window/ToPay"), c.price);
    }
    EXPECT_EQ(HireText("HireWorker/Window/Title"), "Cashier");

    // A day so cheap that two earn no discount still shows the premium they cost.
    cashier->Price = 1;
    hire->Show(
        *cashier, [] {}, [] {});
    hire->OnPlusClick();
    // Two days at $1 make 2, and 5% of that is only 0.1, so the discount part is left out while
    // the 5 premium stays. The space at the end belongs to the expected text.
    EXPECT_EQ(HireText("HireWorker/Window/ToPay"), "2<sprite=0> 5<sprite=1> ");
}

TEST_F(ServicesScreensTest, EveryWayOfClosingTheHireDialogAnswersOnceAndOnlyAHirePays) {
    // One way of closing the dialog: the money before, whether the cashier already works, the
    // action, the one answer expected and the money after.
    struct Case {
        const char* what;
        float dollars;
        int premium;
        bool runningAlready;
        std::function<void(BuyWorkerScreen&)> close;
        const char* answer;
        float dollarsAfter;
        int premiumAfter;
    };
    // Two presses make three days, which cost $270 and 10 premium. The short cases below therefore
    // miss by one, with 269 dollars or 9 premium, and a paid hire leaves 500 - 270 = 230 and 20 -
    // 10 = 10.
    const auto hireIt = [](BuyWorkerScreen& s) {
        s.OnPlusClick();
        s.OnPlusClick();
        s.OnHireClick();
    };
    for (const Case& c :
         {Case{"declined", 500, 20, false, [](BuyWorkerScreen& s) { s.OnRejectClick(); }, "cancel", 500, 20},
          Case{"premium short", 500, 9, false, hireIt, "cancel", 500, 9},
          Case{"dollars short", 269, 20, false, hireIt, "cancel", 269, 20},
          Case{"hired meanwhile", 500, 20, true, hireIt, "cancel", 500, 20},
          Case{"hired", 500, 20, false, hireIt, "hire", 230, 10},
          // Hidden by someone else, as when a job seeker leaves while the player makes up his mind.
          Case{"hidden", 500, 20, false, [](BuyWorkerScreen& s) { s.Hide(); }, "cancel", 500, 20},
          // A second caller takes the dialog over: the first one hears that nothing was hired.
          Case{"taken over", 500, 20, false,
               [this](BuyWorkerScreen& s) {
                   s.Show(
                       *cashier, [] {}, [] {});
               },
               "cancel", 500, 20}}) {
        SCOPED_TRACE(c.what);
        // An earlier case may have left the cashier at work, which would turn the next hire into a
        // cancel.
        if (services->IsServiceActive(*cashier)) services->ForceTerminateActiveService(*cashier);
        // Starts the cashier without the dialog. The money is set afterwards, so the case begins
        // with its exact amounts whatever this call does to them.
        if (c.runningAlready) services->RunService(*cashier, RunWorkerServiceContext{1});
        SetMoney(c.dollars, c.premium);
        // Every call adds an entry, so comparing the whole list also catches a second answer. The
        // callbacks hold a reference to this list, so the dialog must be done with them before the
        // loop's next round.
        std::vector<std::string> answers;
        hire->Show(
            *cashier, [&] { answers.push_back("cancel"); }, [&] { answers.push_back("hire"); });
        RunSeconds(0.3f);
        c.close(*hire);
        // The checks below are chosen by the case's label: "short" at the end, exactly "hired", or
        // "taken over". Renaming a case can silently drop its checks.
        if (std::string_view(c.what).ends_with("short")) {
            EXPECT_EQ(UISound(), Sound("ui-wrong")) << "heard over the sound of the bank that opens";
        }
        hire->OnRejectClick();  // a later press of a hidden dialog's button answers no one
        EXPECT_EQ(answers, std::vector<std::string>{c.answer});
        EXPECT_FLOAT_EQ(Save().GetDollars(), c.dollarsAfter);
        EXPECT_EQ(Save().GetPremium(), c.premiumAfter);
        if (std::string(c.what) == "hired") {
            ASSERT_TRUE(services->IsServiceActive(*cashier));
            // No frame has run since the hire, so the full three days are still left.
            EXPECT_EQ(services->GetServiceTimeLeft(*cashier), (GameTimeSpan{3, 0}));
        }
        RunSeconds(0.3f);
        if (std::string(c.what) != "taken over") {
            EXPECT_FALSE(hire->IsVisible());
        }
    }
}

TEST_F(ServicesScreensTest, TheTabListsTheVisibleServicesWithTheirPricesAndSellsThem) {
    // Initialising is itself recorded, which is why "initialise" comes first in the list of
    // analytics entries checked below.
    Service<AnalyticsSdk>().Initialize();
    OpenServices();
    EXPECT_EQ(shop->ManagementToggles()->SelectedIndex(), ShopScreen::servicesPage);
    EXPECT_EQ(RowOrder(), (std::vector<std::string>{"cashier", "faster_moving", "move_boxes_to_warehouse"}));
    EXPECT_EQ(Text(Row("cashier"), "Price"), "$100");
    EXPECT_EQ(Text(Row("faster_moving"), "Price"), "<sprite index=1> 15");
    EXPECT_EQ(Text(Row("faster_moving"), "Name"), "Comfy trainers");
    EXPECT_EQ(Text(Row("faster_moving"), "RequiredLevel"), "Store level 1");

    // Too little premium: the wrong sound and the bank tab, and nothing is taken.
    Row("faster_moving").Buy();
    EXPECT_EQ(UISound(), Sound("ui-wrong"));
    EXPECT_EQ(shop->MainToggles()->SelectedIndex(), ShopScreen::bankTab);
    EXPECT_EQ(Save().GetPremium(), 10);
    EXPECT_FALSE(services->IsServiceActive(*services->GetByID("faster_moving")));

    // With enough it is owned at once, and listed after the rest from the next time the tab opens.
    Save().IncreasePremium(10);
    OpenServices();
    Row("faster_moving").Buy();
    // 10 + 10 - 15 = 5. The failed attempt before took nothing.
    EXPECT_EQ(Save().GetPremium(), 5);
    EXPECT_TRUE(Shown(Row("faster_moving"), "Owned"));
    EXPECT_FALSE(Shown(Row("faster_moving"), "BuyButton"));
    EXPECT_FALSE(Shown(Row("faster_moving"), "Price"));
    EXPECT_THAT(Service<ServiceRecord>().TextsOf("analytics"),
                testing::ElementsAre("initialise", "design SERVICE_BUY_faster_moving"))
        << "only the purchase is reported";
    // Leaving the services page first makes the next opening a real one, which moves the owned
    // trainers to the end.
    shop->ShowManagement(0);
    OpenServices();
    EXPECT_EQ(RowOrder(), (std::vector<std::string>{"cashier", "move_boxes_to_warehouse", "faster_moving"}));
    EXPECT_TRUE(Shown(Row("faster_moving"), "Owned"));

    // Nothing to move: the stock runner cannot run, and only the wrong sound answers.
    const float dollars = Save().GetDollars();
    Row("move_boxes_to_warehouse").Buy();
    EXPECT_EQ(UISound(), Sound("ui-wrong"));
    // With $150 at hand the price of $25 is no obstacle, so the refusal comes from having no boxes
    // to move. That is also why the management tab stays open and the bank does not appear.
    EXPECT_EQ(Save().GetDollars(), dollars);
    EXPECT_EQ(shop->MainToggles()->SelectedIndex(), ShopScreen::managementTab);
}

TEST_F(ServicesScreensTest, AServiceAboveTheStoreLevelIsDrawnFadedAndStillAnswersATap) {
    // Set before the page opens, so that the row is drawn with it. A fresh save's store level lies
    // below 1.
    services->GetByID("move_boxes_to_warehouse")->RequiredStoreLevel = 1;
    OpenServices();
    // Looks the row up on each call and so sees its present state. A button without a Group counts
    // as not faded.
    auto faded = [&](const char* id) {
        const Group* group = Part(Row(id).transform(), "BuyButton").GetComponent<Group>();
        return group && group->alpha < 1;
    };
    EXPECT_TRUE(faded("move_boxes_to_warehouse"));
    EXPECT_FALSE(faded("cashier"));
    Row("move_boxes_to_warehouse").Buy();
    EXPECT_EQ(UISound(), Sound("ui-wrong"));

    GameManager::Instance->HackStoreLevel();
    // The row follows the new level while it is on screen, without the page being opened again.
    EXPECT_FALSE(faded("move_boxes_to_warehouse"));
}

TEST_F(ServicesScreensTest, AServicesBoardInTheShopOpensTheComputerOnItsServicesPage) {
    InteractionSystem& hands =
        *Spawn(R"({ "components": { "InteractionSystem": {} } })").GetComponent<InteractionSystem>();
    auto& board = *Spawn(R"({ "components": { "OpenServicesInteractable": {} } })").GetComponent<Interactable>();
    board.OnInteraction(hands);
    RunSeconds(0.4f);
    EXPECT_TRUE(shop->IsVisible());
    EXPECT_EQ(shop->MainToggles()->SelectedIndex(), ShopScreen::managementTab);
    EXPECT_EQ(shop->ManagementToggles()->SelectedIndex(), ShopScreen::servicesPage);
    EXPECT_TRUE(hands.IsInputLocked()) << "the player does not walk on behind the computer";
}

TEST_F(ServicesScreensTest, AWorkerIsHiredThroughTheDialogAndItsRowCountsDownWhileShown) {
    OpenServices();
    StoreServiceView& row = Row("cashier");
    row.Buy();
    RunSeconds(0.3f);
    ASSERT_TRUE(hire->IsVisible());
    EXPECT_EQ(Save().GetDollars(), 150) << "nothing is taken before the hire";
    // Declining must leave the row as it was, ready for the second attempt below.
    hire->OnRejectClick();
    EXPECT_TRUE(Shown(row, "BuyButton"));
    EXPECT_FALSE(services->IsServiceActive(*cashier));

    row.Buy();
    hire->OnHireClick();
    // The dialog starts at one day again, which costs 150 - 100 = 50 and no premium.
    EXPECT_EQ(Save().GetDollars(), 50);
    EXPECT_FALSE(Shown(row, "BuyButton"));
    EXPECT_TRUE(Shown(row, "Status"));
    EXPECT_FALSE(Shown(row, "RequiredLevel"));
    EXPECT_EQ(Text(row, "Status"), "Time left: 1d 0h 0m");

    // The clock runs a second of the day each frame; the time left is written again every 15 frames.
    RunFrames(StoreServiceView::remainingTimeFrames * 5);
    // 15 * 5 = 75 frames take 75 seconds off the day, which leaves 23:58:45, shown without the
    // seconds. The text was last written within the final 15 frames, when more than a minute had
    // already gone, so it reads 58 minutes and not 59.
    EXPECT_EQ(Text(row, "Status"), "Time left: 0d 23h 58m");
    shop->ShowManagement(1);
    RunSeconds(0.3f);
    EXPECT_FALSE(row.object().IsActive()) << "a hidden tab's rows rest";
    OpenServices();
    // A service that is running is listed last, as an owned one is.
    EXPECT_EQ(RowOrder().back(), "cashier");

    services->ForceTerminateActiveService(*cashier);
    // The same reference is still in use after the page was closed and reopened, so the test
    // relies on the view keeping its rows. Ending the service must update the row at once, while
    // it is shown.
    EXPECT_TRUE(Shown(row, "BuyButton"));
    EXPECT_FALSE(Shown(row, "Status"));
}

TEST_F(ServicesScreensTest, APaidHireSurvivesACrashRightAfterIt) {
    SetMoney(500, 20);
    hire->Show(
        *cashier, [] {}, [] {});
    RunSeconds(0.3f);
    hire->OnPlusClick();
    hire->OnHireClick();
    // Two days cost 190 and 5 premium, which leaves 500 - 190 = 310 dollars and 20 - 5 = 15
    // premium.
    ASSERT_FLOAT_EQ(Save().GetDollars(), 310);
    // These two frames are all the time the game gets to write the hire to disk before it is cut
    // off.
    RunFrames(2);
    Crash();
    EXPECT_FLOAT_EQ(Save().GetDollars(), 310);
    EXPECT_EQ(Save().GetPremium(), 15);
    // By now this pointer is the cashier of the second boot, so the active service can only have
    // come from the save.
    ASSERT_TRUE(services->IsServiceActive(*cashier)) << "the cashier was paid for";
    const ActiveStoreServiceRecord& record = services->ActiveStoreServices().front();
    // The record must keep the length that was paid for: two whole days, ending at the time of day
    // at which it began.
    EXPECT_EQ(record.End.Day - record.Start.Day, 2);
    EXPECT_EQ(record.End.DayTime, record.Start.DayTime);
}

TEST_F(ServicesScreensTest, WhatAnInstantServiceDidSurvivesACrashRightAfterItsPurchase) {
    Spawn(R"({ "components": { "ProductManager": { "LicensedProducts": [
               { "type": "ProductLicenseData", "productId": 1, "licensedProducts": ["data/products/bag"] } ] } } })");
    // The booted scene has no floor of its own, so this one supplies the place where the box below
    // appears.
    Spawn(R"({ "name": "Floor", "components": { "Environment": { "CardboxSpawner": "Boxes" } },
               "children": [ { "name": "Boxes", "components": { "ObjectSpawner": {} } } ] })");
    ProductData& bag = Load<ProductData>("data/products/bag");
    // Copied out before the crash, so that the last check needs no object from the first run.
    const int bagId = bag.ProductId();
    ASSERT_NE(Environment::Instance->SpawnSingleCardbox(bag), nullptr);
    RunFrames(2);
    OpenServices();
    Row("move_boxes_to_warehouse").Buy();
    // The stock runner costs $25, so 150 - 25 = 125. The price and the moved stock must both be on
    // disk after the crash, or the player would have paid for nothing.
    ASSERT_FLOAT_EQ(Save().GetDollars(), 125);
    RunFrames(2);
    Crash();
    EXPECT_FLOAT_EQ(Save().GetDollars(), 125);
    const auto stock = Save().GetWarehouseProducts();
    ASSERT_EQ(stock.size(), 1u) << "the boxes were paid to go to the warehouse";
    EXPECT_EQ(stock.front().ProductId, bagId);
}

}  // namespace
}  // namespace ink

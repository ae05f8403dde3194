/*
 * Follows a cashier from its arrival in a small shop to its way home, and checks the counter, the
 * takings and the worker's state at each stage. The scene is built from JSON, the save is loaded,
 * and then the services and the workers' manager are initialised. One group of tests puts a
 * cashier straight to work and plays customers by hand. The other lets the spawner's timed passes
 * bring job seekers and hires them through the service. Takings are measured as differences in the
 * saved dollars, since the balance carries on within a test.
 */
#include <set>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/navigation/NavSurface.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutClient.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/customers/ClientManager.h"
#include "game/customers/StoreClient.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/services/RunServiceContext.h"
#include "game/services/StoreServicesManager.h"
#include "game/services/WorkerService.h"
#include "game/shop/Environment.h"
#include "game/shop/ProductData.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/Store.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattooScanObject.h"
#include "game/tattoo/TattooingClient.h"
#include "game/workers/WorkerBrainCashier.h"
#include "game/workers/WorkerManager.h"
#include "game/workers/WorkerNPC.h"
#include "game/workers/WorkerSpawner.h"
#include "support/WorldTest.h"

namespace ink {

/// A customer at the cashier's counter, reduced to what the counter asks of it.
class CashierGuest final : public CheckoutClient {
public:
    // The guest jumps to its place and reports that it has arrived, so the queue does not wait for
    // a walk.
    bool MoveInQueue(Transform& place) override {
        transform().SetPosition(place.Position());
        return true;
    }
    // Requests are counted, not just flagged, so a counter that asks twice shows up as 2.
    // StartedPayment follows from the same count.
    void StartPayment() override { ++paymentAsks; }
    bool StartedPayment() const override { return paymentAsks > 0; }
    CheckoutType PaymentKind() const override { return CheckoutType::Cash; }
    void LeaveShop() override {
        ++leaves;
        // The time of leaving is kept here because the tests look only between frames. They
        // compare it with the moment of the last scan.
        leftAt = Time::Now();
    }
    // Paying needs no action from the guest. What the cashier takes is read from the saved dollars
    // instead.
    void PayByCard(Transform&) override {}
    void PayByCash(bool) override {}
    /// A tattooed guest holds its token out where it stands.
    TattooScanObject* StartTattooScanObject(std::function<void()> clicked, bool allowDelayedInteraction) override {
        // The object must carry a TattooingClient beside this component, and its done tattoo must
        // be set before the counter asks for the token, because both are dereferenced here.
        TattooingClient& tattoo = *GetComponent<TattooingClient>();
        SceneObject& token = Instantiate(Load<const Template>("templates/checkout/payment/tattoo-token"));
        // The client is given the token before it is initialised, so HideTattooScanObject can
        // later find it through the client.
        tattoo.TattooScanObject(&token);
        token.GetComponent<TattooScanObject>()->Init(*tattoo.DoneTattooData(), std::move(clicked),
                                                     allowDelayedInteraction);
        return token.GetComponent<TattooScanObject>();
    }
    void HideTattooScanObject() override { GetComponent<TattooingClient>()->HideTattooScanObject(); }

    int paymentAsks = 0;
    int leaves = 0;
    // Stays 0 until the guest leaves, so it means something only once leaves is above 0.
    double leftAt = 0;
};

// Registration makes the type available by name to the JSON from which the tests spawn their
// guests.
INK_REGISTER(CashierGuest);

namespace {

// Product data whose store price is a plain number in memory, so a test can choose what each item
// costs.
class PricedProduct final : public ProductData {
public:
    float MyStorePrice() const override { return price; }
    void MyStorePrice(float value) override { price = value; }
    float price = 0;
};

/// A shop floor 8 m square with the counter in it, the street in front (z < 0) with two spawn points, the cashier's
/// waiting and hired points, the store services with the cashier, and the workers' manager and spawner.
constexpr std::string_view shop = R"({
  "name": "Scene",
  "children": [
    { "name": "DataSaver", "components": { "DataSaver": { "useCloudSave": false } } },
    { "name": "GameManager", "components": { "GameManager": { "checkoutsForLevel": [10] } } },
    { "name": "Interaction", "template": "templates/interactables/interaction" },
    { "name": "Clock", "components": { "GameTimeManager": { "_gameData": "data/game-data", "_timeMultiplier": 60 } } },
    { "name": "Walkable Floor",
      "components": { "NavSurface": { "layers": [11, 12], "walkable": [11], "center": [0, 1, 2], "size": [10, 4, 12],
                                      "buildOnStart": true } } },
    { "name": "Floor", "layer": 11, "components": { "BoxCollider": { "size": [8, 0.2, 10], "center": [0, -0.1, 2] } } },
    { "name": "Store",
      "components": { "Store": { "CupboardsParent": "Cupboards", "CheckoutsParent": "Checkouts",
                                 "DecorationsParent": "Decorations", "OtherParent": "Other", "NavMesh": "Walkable Floor" } },
      "children": [
        { "name": "Cupboards" }, { "name": "Decorations" }, { "name": "Other" },
        { "name": "Checkouts", "children": [
          { "name": "Checkout", "template": "templates/checkout/checkout", "position": [1.5, 0, 3], "rotation": [0, 270, 0] } ] }
      ] },
    { "name": "Environment", "components": { "Environment": { "Store": "Store" } } },
    { "name": "Clients", "components": { "ClientManager": { "allowStoreClientsSpawning": false } } },
    { "name": "Services", "components": { "StoreServicesManager": { "Services": ["data/test/cashier"] } } },
    { "name": "Workers",
      "components": {
        "WorkerManager": { "_workerSpawner": "." },
        "WorkerSpawner": { "_spawnPoints": ["Street 1", "Street 2", "Street 3"], "_cashierWorkerService": "data/test/cashier",
                           "_cashierWorkerPoint": "Wait", "_cashierWorkerHiredPoint": "Hired",
                           "waitForHirePositionsContainer": "Waiting" } },
      "children": [
        { "name": "Street 1", "position": [-3, 0, -2.5] }, { "name": "Street 2", "position": [3, 0, -2.5] },
        { "name": "Street 3", "position": [0, 0, -2.5] },
        { "name": "Waiting", "children": [ { "name": "Wait", "position": [-2, 0, 1], "rotation": [0, 90, 0] } ] },
        { "name": "Hired", "position": [3, 0, 4] }
      ] }
  ]
})";

// The scene refers to this service by path, both in the list of store services and in the spawner,
// so it has to be written to the content before the scene is spawned.
constexpr std::string_view cashierService = R"({
  "type": "CashierWorkerService", "ServiceID": "test_cashier", "NameKey": "SERVICE_CASHIER_NAME",
  "DescriptionKey": "SERVICE_CASHIER_DESCRIPTION", "DoneKey": "SERVICE_CASHIER_DONE", "Price": 100,
  "ServiceType": "TimeBasedService",
  "workerPrefab": "templates/workers/cashier", "brainProvider": "data/workers/cashier-brain"
})";

class WorkersTest : public WorldTest {
protected:
    explicit WorkersTest(bool buildFloor = true) {
        content.Write("data/test/cashier.json", cashierService);
        std::string scene(shop);
        // Switches the floor's collider off by text. The 15 characters replaced are the name entry
        // with its quotes, and the entry for the walkable floor does not match because its value
        // does not begin with Floor. The walkable surface then finds nothing to build on.
        if (!buildFloor) scene.replace(scene.find("\"name\": \"Floor\""), 15, "\"name\": \"Floor\", \"active\": false");
        Spawn(scene);
        // The DataSaver is part of the scene, so the save can be loaded only after the scene is
        // spawned.
        DataSaver::Instance->LoadData(true);
        // Loaded by the path that the scene uses. The tests pass this service to the managers when
        // they hire, lay off or count its workers.
        service = &Service<Content>().Load<WorkerService>("data/test/cashier");
        StoreServicesManager::Instance->Init();
        WorkerManager::Instance->Init();
        RunFrames(2);
    }

    // The scene has exactly one checkout, so the front of the list is the counter that the cashier
    // serves.
    Checkout& Till() { return *Environment::Instance->GetStore()->GetCheckouts().front(); }
    WorkerManager& Manager() { return *WorkerManager::Instance; }
    WorkerSpawner& Spawner() { return *Manager().Spawner(); }

    /// A cashier put straight to work, as a running service's morning brings it.
    WorkerNPC& HireCashier() {
        // Goes past the store services, so the service itself is not started. Tests that need it
        // active hire through RunService instead.
        WorkerNPC* worker = Manager().SpawnWorker(*service->GetWorkerPrefab(), *service->GetBrainProvider(), *service);
        EXPECT_NE(worker, nullptr);
        worker->StartWork();
        return *worker;
    }

    WorkerBrainCashier& BrainOf(WorkerNPC& worker) { return *dynamic_cast<WorkerBrainCashier*>(worker.Brain()); }

    /// Runs until the condition holds, for at most so many seconds of game time; false when it never did.
    template <class Condition>
    bool RunUntil(Condition condition, float seconds = 20) {
        // The condition is called once before each frame, and several tests use that to note times
        // or to check a rule frame by frame. A condition with such side effects must bear the
        // extra call after the loop.
        for (const double end = Time::Now() + seconds; Time::Now() < end;) {
            if (condition()) return true;
            RunFrames(1);
        }
        return condition();
    }

    /// A customer at the front of the queue who lays items at these prices on the counter, as a shopper does.
    CashierGuest& Serve(std::initializer_list<float> prices) {
        CashierGuest& guest = *Spawn(R"({ "components": { "CashierGuest": {} } })").GetComponent<CashierGuest>();
        Till().AddToQueue(guest);
        // The guest has to be in the queue and then at the counter before goods are laid down. An
        // empty price list leaves the guest there with nothing, and LayOnCounter can add goods
        // later.
        Till().StartCheckout(guest);
        for (float price : prices) LayOnCounter(price);
        return guest;
    }

    /// A customer who only queues for now.
    CashierGuest& Queue() {
        CashierGuest& guest = *Spawn(R"({ "components": { "CashierGuest": {} } })").GetComponent<CashierGuest>();
        Till().AddToQueue(guest);
        return guest;
    }

    /// The customer at the counter lays down one more item at this price.
    void LayOnCounter(float price) {
        // The item gets a raw pointer to its data, so the fixture owns the data. Each one has its
        // own allocation and stays where it is when the vector grows.
        auto& data = products.emplace_back(std::make_unique<PricedProduct>());
        data->price = price;
        ShopProduct& item = *Spawn(R"({ "components": { "ShopProduct": {}, "BoxCollider": { "size": 0.1 } } })")
                                 .GetComponent<ShopProduct>();
        item.SetProductData(data.get());
        // The call takes no price, so the item must already have its product data, with the price
        // filled in.
        item.SetCurrentPrice();
        Till().AddProductToCheckout(item);
    }

    WorkerService* service = nullptr;
    std::vector<std::unique_ptr<PricedProduct>> products;
};

using State = WorkerBrainCashier::State;

TEST_F(WorkersTest, TheCashierBooksEveryItemAtItsPriceAndTakesTheMoneyTwoSecondsAfterTheLastScan) {
    WorkerNPC& cashier = HireCashier();
    ASSERT_TRUE(RunUntil([&] { return BrainOf(cashier).GetState() == State::WaitingForClient; }));
    EXPECT_TRUE(Till().IsOccupiedByWorker());
    EXPECT_EQ(Till().WorkerNpc.get(), &cashier);
    // The tolerance of 0.15 allows for a walk that stops close to the worker's place and not
    // exactly on it.
    EXPECT_NEAR(Distance(cashier.transform().Position(), Till().WorkerPosition()->Position()), 0, 0.15f);

    // One item is the case where the first scan comes before the item has settled on the counter.
    const struct {
        std::initializer_list<float> prices;
        float booked;
    } baskets[] = {{{4.0f}, 4.0f}, {{4.0f, 4.0f, 4.0f}, 12.0f}};
    for (const auto& basket : baskets) {
        SCOPED_TRACE(basket.booked);
        // The second basket starts from a balance that holds the first one's 4, so the difference
        // is compared and not the total.
        const float before = DataSaver::Instance->GetDollars();
        CashierGuest& guest = Serve(basket.prices);
        // Zero stands for not seen yet, so the first frame with an empty counter is the one that
        // is kept.
        double lastScan = 0;
        ASSERT_TRUE(RunUntil([&] {
            // The goods were laid down before this loop, so an empty list means that the last one
            // has been scanned, not that none has come yet.
            if (lastScan == 0 && Till().CheckoutedProducts().empty()) lastScan = Time::Now();
            return guest.leaves > 0;
        }));
        EXPECT_NEAR(DataSaver::Instance->GetDollars() - before, basket.booked, 0.001f);
        // One payment request and one departure for each guest: taking the money twice would show
        // here as well as in the dollars.
        EXPECT_EQ(guest.leaves, 1);
        EXPECT_EQ(guest.paymentAsks, 1);
        EXPECT_NEAR(guest.leftAt - lastScan, 2.0, 0.1) << "the money is taken two seconds after the last scan";
        EXPECT_TRUE(RunUntil([&] { return BrainOf(cashier).GetState() == State::WaitingForClient; }, 1));
        EXPECT_FALSE(BrainOf(cashier).IsBusy());
    }
}

TEST_F(WorkersTest, TheCashierScansATattooTokenThatThePlayerCannotTapAndTakesTheMoneyTwoSecondsLater) {
    WorkerNPC& cashier = HireCashier();
    ASSERT_TRUE(RunUntil([&] { return BrainOf(cashier).GetState() == State::WaitingForClient; }));
    TattooData& anchor = Load<TattooData>("data/tattoos/designs/anchor");
    anchor.MyStorePrice(4);
    CashierGuest& guest =
        *Spawn(R"({ "components": { "CashierGuest": {}, "TattooingClient": {} } })").GetComponent<CashierGuest>();
    TattooingClient& tattoo = *guest.GetComponent<TattooingClient>();
    // Half a score on a design priced at 4 is what makes the 2 dollars expected below: 4 x 0.5 =
    // 2.
    tattoo.SetDoneTattoo(&anchor, 0.5f, TattooQuality::Good, ContentPicture(anchor.Icon()), nullptr);
    const float before = DataSaver::Instance->GetDollars();
    Till().AddToQueue(guest);
    Till().StartCheckout(guest);
    // The counter is told that a worker serves it, and the token it then puts out does not react
    // to the player.
    Till().OnTattooingClient(tattoo, Till().IsOccupiedByWorker());
    ASSERT_TRUE(Till().WaitForScanTattooObject());
    // A Ref turns false once its object is gone. That is how the loop below sees the moment of the
    // scan, and why a plain pointer would not do.
    const Ref<TattooScanObject> token = Till().TattooScanObjectOnCheckout();
    EXPECT_FALSE(token->CanInteract());
    double scanned = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (scanned == 0 && !token) scanned = Time::Now();
        return guest.leaves > 0;
    }));
    EXPECT_NEAR(DataSaver::Instance->GetDollars() - before, 2.0f, 0.001f);
    EXPECT_NEAR(guest.leftAt - scanned, 2.0, 0.1) << "the money is taken two seconds after the scan";
    EXPECT_EQ(guest.paymentAsks, 1);
}

TEST_F(WorkersTest, TheCashierWaitsForASeatedPlayerAndTakesTheCounterOnceThePlayerLeaves) {
    // The player sits down before the cashier is hired, so the counter is taken for the whole
    // walk.
    Till().OnInteractionAction(*InteractionSystem::Instance);
    ASSERT_TRUE(Till().PlayerInCheckout());
    WorkerNPC& cashier = HireCashier();
    RunSeconds(8);
    // The cashier keeps the walking state while the seat is taken. This state therefore also
    // covers standing by the counter, not just the way to it.
    EXPECT_EQ(BrainOf(cashier).GetState(), State::WalkingToCheckout);
    EXPECT_FALSE(Till().IsOccupiedByWorker());

    Till().Leave();
    // One second is too short for the way from the street, so the cashier must have been waiting
    // close by.
    EXPECT_TRUE(RunUntil([&] { return Till().IsOccupiedByWorker(); }, 1));
    EXPECT_EQ(BrainOf(cashier).GetState(), State::WaitingForClient);
}

TEST_F(WorkersTest, AtNightAServingCashierFinishesItsCustomerFirstThenGivesUpTheCounterAndGoesHome) {
    WorkerNPC& cashier = HireCashier();
    ASSERT_TRUE(RunUntil([&] { return BrainOf(cashier).GetState() == State::WaitingForClient; }));
    const float before = DataSaver::Instance->GetDollars();
    CashierGuest& guest = Serve({2.5f, 2.5f});
    // Night has to fall in the middle of the scanning, so the test first waits for that state.
    ASSERT_TRUE(RunUntil([&] { return BrainOf(cashier).GetState() == State::ScanningItems; }));

    GameTimeManager::e_OnDayStateChanged.Raise(DayStateType::Night);
    // Checked before another frame runs: the event itself must not send a serving cashier home.
    EXPECT_EQ(cashier.State(), WorkerState::Working) << "it finishes the customer first";
    ASSERT_TRUE(RunUntil([&] { return guest.leaves > 0; }));
    EXPECT_NEAR(DataSaver::Instance->GetDollars() - before, 5.0f, 0.001f);

    EXPECT_TRUE(RunUntil([&] { return cashier.State() == WorkerState::GoingHome; }, 1));
    EXPECT_FALSE(Till().IsOccupiedByWorker());
    EXPECT_EQ(Till().WorkerNpc.get(), nullptr);
    // The reference above dangles once the worker is removed. The Ref shows its removal without
    // touching it.
    const Ref<WorkerNPC> leaving(&cashier);
    EXPECT_TRUE(RunUntil([&] { return !leaving; })) << "removed at its home point";
    EXPECT_EQ(Spawner().SpawnedNPCCount(), 0);
    EXPECT_TRUE(Manager().WorkersOf(*service).empty());
}

TEST_F(WorkersTest, AtNightTheCashierServesWhoeverIsAtItsCounterOrQueuesThereBeforeGoingHome) {
    WorkerNPC& cashier = HireCashier();
    ASSERT_TRUE(RunUntil([&] { return BrainOf(cashier).GetState() == State::WaitingForClient; }));
    const float before = DataSaver::Instance->GetDollars();
    // Night falls as the first customer steps up to the counter, before its goods are down; another queues behind.
    CashierGuest& first = Serve({});
    // This guest joins the queue but has not been called to the counter, so it tests the queue
    // apart from the counter.
    CashierGuest& second = Queue();
    GameTimeManager::e_OnDayStateChanged.Raise(DayStateType::Night);
    // A full second passes with no goods to scan, in which a cashier that looked only at its
    // current job would leave.
    RunSeconds(1);
    EXPECT_EQ(cashier.State(), WorkerState::Working) << "nobody would serve them all night";
    LayOnCounter(3.0f);
    ASSERT_TRUE(RunUntil([&] { return first.leaves > 0; }));
    RunSeconds(1);
    EXPECT_EQ(cashier.State(), WorkerState::Working) << "the second customer still queues";
    // The test itself calls the second guest forward. Its 2 dollars and the first one's 3 make the
    // 5 checked below.
    Till().StartCheckout(second);
    LayOnCounter(2.0f);
    ASSERT_TRUE(RunUntil([&] { return second.leaves > 0; }));
    EXPECT_NEAR(DataSaver::Instance->GetDollars() - before, 5.0f, 0.001f);

    // One more still takes goods from the shelves and will come to the till.
    auto shopper = Ref(Spawn(R"({ "components": { "StoreClient": {} } })").GetComponent<StoreClient>());
    // Being on the list of shopping clients is enough to keep the cashier. This shopper neither
    // queues nor lays anything down.
    ClientManager::Instance->ShoppingClients().push_back(shopper);
    RunSeconds(1);
    EXPECT_EQ(cashier.State(), WorkerState::Working) << "a customer still shops";
    // The test destroys the shopper without taking it off the list, so the cashier can leave only
    // if a shopper that is gone no longer counts.
    Destroy(shopper->object());
    EXPECT_TRUE(RunUntil([&] { return cashier.State() == WorkerState::GoingHome; }, 1));
    EXPECT_FALSE(Till().IsOccupiedByWorker());
}

class WorkersBeforeTheFloorTest : public WorkersTest {
protected:
    // Passing false leaves the floor switched off while the scene starts, and the walkable surface
    // is built then.
    WorkersBeforeTheFloorTest() : WorkersTest(false) {}
};

TEST_F(WorkersBeforeTheFloorTest, ACashierWhoseWalkIsRefusedKeepsTryingUntilTheFloorIsWalkable) {
    // As after a restart: the service starts its worker before the walkable surface is built.
    ASSERT_FALSE(Navigation::SamplePosition({0, 0, 2}, 0.5f)) << "no walkable surface yet";
    WorkerNPC& cashier = HireCashier();
    RunSeconds(2);
    // The refused walk puts the cashier back to Waiting, from where it can try again. It does not
    // stay stuck on the way.
    EXPECT_EQ(BrainOf(cashier).GetState(), State::Waiting);

    // The floor must be active before the rebuild, or the surface would again be built without it.
    // The cashier gets no new order and has to notice the change by itself.
    FindObject("Scene/Floor")->SetActive(true);
    FindObject("Scene/Walkable Floor")->GetComponent<NavSurface>()->Rebuild();
    EXPECT_TRUE(RunUntil([&] { return BrainOf(cashier).GetState() == State::WaitingForClient; }));
    EXPECT_TRUE(Till().IsOccupiedByWorker());
}

/// Live workers of the cashier service, the leaving ones too.
int LiveWorkers(const WorkerSpawner& spawner) {
    int count = 0;
    // Entries whose worker is gone are empty Refs and add nothing: one live worker and one empty
    // entry give 1, although the list holds two.
    for (const Ref<WorkerNPC>& worker : spawner.SpawnedNPCs()) count += worker ? 1 : 0;
    return count;
}

class WorkerPassesTest : public WorkersTest {
protected:
    // This flag is what the fixture adds to the plain setup. With it, the spawner's passes bring
    // job seekers without a test asking for them.
    WorkerPassesTest() { GameManager::Instance->DataLoaded = true; }

    // Gives null for an empty list, for more than one entry, and for a single entry whose worker
    // is already gone. Callers must check it before use.
    WorkerNPC* Only() { return Spawner().SpawnedNPCs().size() == 1 ? Spawner().SpawnedNPCs().front().get() : nullptr; }
    void Hire(int days) { StoreServicesManager::Instance->RunService(*service, RunWorkerServiceContext(days)); }
};

TEST_F(WorkerPassesTest, AJobSeekerComesAtTheFirstPassWaitsAtItsPointAndOnceHiredNoOtherComes) {
    ASSERT_TRUE(Manager().SpawnWorkers()) << "the loaded clock said it is day";
    RunSeconds(0.5f);
    EXPECT_EQ(Spawner().SpawnedNPCCount(), 0) << "the first pass comes a second after the start";
    // Together with the half second above this makes 1.1 seconds, just past the first pass.
    RunSeconds(0.6f);
    ASSERT_NE(Only(), nullptr);
    WorkerNPC& seeker = *Only();
    EXPECT_EQ(seeker.State(), WorkerState::LookingForJob);
    EXPECT_FLOAT_EQ(seeker.WorkSpeed(), 1) << "the speed range is left at (1, 1)";
    EXPECT_FALSE(seeker.CanInteract()) << "tappable only once it stands at its point";
    const Vec3 wait = FindObject("Scene/Workers/Waiting/Wait")->transform().Position();
    ASSERT_TRUE(RunUntil([&] { return seeker.CanInteract(); }));
    EXPECT_NEAR(Distance(seeker.transform().Position(), wait), 0, 0.15f);

    Hire(3);
    EXPECT_EQ(seeker.State(), WorkerState::Working) << "the job seeker is the one put to work";
    // Long enough for further passes to come round, so a second seeker would have turned up by
    // now.
    RunSeconds(25);
    EXPECT_EQ(Spawner().SpawnedNPCCount(), 1);
    EXPECT_EQ(Only(), &seeker);
    EXPECT_TRUE(Till().IsOccupiedByWorker());
}

TEST_F(WorkerPassesTest, ALaidOffWorkerIsReplacedOnlyOnceGoneAndARehireWhileItLeavesDoesNotCallItBack) {
    RunSeconds(1.1f);
    ASSERT_NE(Only(), nullptr);
    Hire(3);
    const Ref<WorkerNPC> first(Only());
    ASSERT_TRUE(RunUntil([&] { return Till().IsOccupiedByWorker(); }));

    // A lay-off takes two steps here: the manager is told which worker goes, then the service is
    // ended. Two frames later the worker is on its way home.
    Manager().RegisterWorkerLayoff(*first);
    StoreServicesManager::Instance->ForceTerminateActiveService(*service);
    RunFrames(2);
    ASSERT_EQ(first->State(), WorkerState::GoingHome);
    EXPECT_FALSE(Till().IsOccupiedByWorker());
    // Bought again from the computer while the other is still on its way out.
    Hire(2);
    // The service counts as active again although its former worker is still leaving, so from here
    // on it runs without anyone at work.
    ASSERT_TRUE(StoreServicesManager::Instance->IsServiceActive(*service));

    bool gone = false;
    WorkerNPC* replacement = nullptr;
    // The condition also serves as a check on each frame, because two workers at once might be
    // seen for a moment only and be missed at the end.
    ASSERT_TRUE(RunUntil(
        [&] {
            EXPECT_LE(LiveWorkers(Spawner()), 1) << "never two of one service";
            if (first) {
                EXPECT_EQ(first->State(), WorkerState::GoingHome) << "a leaving worker is not put back to work";
                EXPECT_EQ(Manager().WorkersOf(*service).size(), 1u) << "it counts until it is gone";
            }
            // Noted before the search for a replacement, so one that appears in the very frame in
            // which the first is gone still passes.
            gone |= !first;
            // Only() gives null while the list has two entries, so a replacement is recognised
            // once it stands alone in the list and is not the first worker.
            if (!replacement && Only() && Only() != first.get()) {
                replacement = Only();
                EXPECT_TRUE(gone);
            }
            return replacement != nullptr;
        },
        30));
    EXPECT_EQ(replacement->State(), WorkerState::Working) << "its service runs, so it comes to work";
    EXPECT_TRUE(RunUntil([&] { return Till().IsOccupiedByWorker(); }));
}

TEST_F(WorkerPassesTest, AtNightJobSeekersLeaveAtOnceNobodyComesAndTheDaysEndRemovesEveryone) {
    RunSeconds(1.1f);
    const Ref<WorkerNPC> seeker(Only());
    ASSERT_TRUE(seeker);
    GameTimeManager::e_OnDayStateChanged.Raise(DayStateType::Night);
    // No frame runs in between: a job seeker has nobody to serve, so the event alone sends it off.
    EXPECT_EQ(seeker->State(), WorkerState::GoingHome);
    EXPECT_FALSE(Manager().SpawnWorkers());
    ASSERT_TRUE(RunUntil([&] { return !seeker; }));
    // Time for several passes, none of which may bring anyone while it is night.
    RunSeconds(15);
    EXPECT_EQ(Spawner().SpawnedNPCCount(), 0) << "nobody comes at night";

    GameTimeManager::e_OnDayStateChanged.Raise(DayStateType::Day);
    WorkerNPC& cashier = HireCashier();
    ASSERT_TRUE(RunUntil([&] { return Till().IsOccupiedByWorker(); }));
    const Ref<WorkerNPC> working(&cashier);
    GameTimeManager::DayEnd.Raise();
    // The counter is free as soon as the event returns. The worker's object is checked one frame
    // later, when it must be gone.
    EXPECT_FALSE(Till().IsOccupiedByWorker()) << "the removed cashier gives the counter up";
    RunFrames(1);
    EXPECT_FALSE(working);
    EXPECT_TRUE(Manager().WorkersOf(*service).empty());
}

TEST_F(WorkerPassesTest, EverySpawnPointIsUsedOnceInARandomOrderBeforeAnyComesAgain) {
    std::set<std::vector<Transform*>> orders;
    for (int round = 0; round < 8; ++round) {
        std::vector<Transform*> order;
        // Three calls for three spawn points make one full round, so the set below has three
        // members only if no point came twice.
        for (int i = 0; i < 3; ++i) order.push_back(Spawner().GetSpawnPoint());
        EXPECT_EQ(std::set<Transform*>(order.begin(), order.end()).size(), 3u);
        orders.insert(order);
    }
    // Three points have six orders. If these were equally likely, eight rounds would all agree by
    // chance about once in 6^7 = 279936 runs, so a failure here points to a fixed order.
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(WorkersTest, TheManagerHearsWhetherTheSaveLoadsIntoTheDayOrTheNight) {
    // Night comes first, so in the second round the day has to be taken from the newly saved time
    // and cannot be left over from the setup.
    for (const bool night : {true, false}) {
        SCOPED_TRACE(night);
        DataSaver::Instance->SetDayTime(night ? 75600 : 40000);
        DataSaver::Instance->SaveData();
        // The reboot ends the running world, so the scene is spawned again before the load, which
        // needs the DataSaver in it.
        Reboot();
        Spawn(shop);
        DataSaver::Instance->LoadData(false);
        RunFrames(2);
        // SpawnWorkers reports whether workers may come, which makes it the opposite of night.
        EXPECT_EQ(Manager().SpawnWorkers(), !night);
    }
}

}  // namespace
}  // namespace ink

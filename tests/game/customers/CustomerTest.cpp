/*
 * Checks how customers are spawned, what they wish for and how they shop, up to the point where
 * they head for the checkout or the door. Two plain tests cover the rules that need no world; the
 * others use a fixture that boots a shop with one shelf and one product. It turns automatic
 * spawning off, so most tests send their customers by hand and step the frames until something
 * happens. The scene has no checkout, so tests look at a customer's destination and not at a
 * payment.
 */
#include <functional>
#include <map>
#include <set>

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/core/LocalizationManager.h"
#include "game/customers/ClientManager.h"
#include "game/customers/ClientSpawner.h"
#include "game/customers/StoreClient.h"
#include "game/save/DataSaver.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/ProductData.h"
#include "game/shop/Shelf.h"
#include "game/shop/ShelvesList.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/Store.h"
#include "support/WorldTest.h"

namespace ink {

/// A customer who has had a tattoo done, and so has something to pay for with an empty bag.
class TattooedCustomer final : public StoreClient {
public:
    bool HasDoneTattoo() const override { return true; }
};

// Makes the type known by name, which lets the tattooed template below list it as a component.
INK_REGISTER(TattooedCustomer);

namespace {

/// A small shop: a floor that people walk on, the plain shelf 4 m in from the door, the save, the clock and the game
/// manager that builds the world from it, and the customer manager with three bodies at one spawn point.
constexpr std::string_view shop = R"({
  "name": "Scene",
  "children": [
    { "name": "DataSaver", "components": { "DataSaver": { "useCloudSave": false } } },
    { "name": "Clock", "components": { "GameTimeManager": { "_gameData": "data/game-data" } } },
    { "name": "GameManager", "components": { "GameManager": { "checkoutsForLevel": [10, 20] } } },
    { "name": "Walkable Floor",
      "components": { "NavSurface": { "layers": [11], "walkable": [11], "center": [0, 1, 3], "size": [12, 4, 12],
                                      "buildOnStart": true } } },
    { "name": "Floor", "layer": 11, "components": { "BoxCollider": { "size": [10, 0.2, 10], "center": [0, -0.1, 3] } } },
    { "name": "Store",
      "components": { "Store": { "CupboardsParent": "Cupboards", "CheckoutsParent": "Checkouts",
                                 "DecorationsParent": "Decorations", "OtherParent": "Other",
                                 "NavMesh": "Walkable Floor" } },
      "children": [
        { "name": "Cupboards", "children": [
          { "name": "Unit", "template": "templates/furniture/shelf", "position": [0, 0, 4], "rotation": [0, 180, 0] } ] },
        { "name": "Checkouts" }, { "name": "Decorations" }, { "name": "Other" } ] },
    { "name": "Environment",
      "components": { "Environment": { "Store": "Store", "InfoPrefab": "templates/building/info-label",
                                       "PricePrefab": "templates/shop/price-tag" } } },
    { "name": "Catalogue", "components": { "ProductManager": { "LicensedProducts": ["data/test/licence"] } } },
    { "name": "Customers",
      "components": { "ClientManager": { "ClientSpawner": "Spawner", "allowStoreClientsSpawning": true } },
      "children": [
        { "name": "Spawner",
          "components": { "ClientSpawner": {
            "ClientPrefabs": ["templates/customers/customer-0", "templates/customers/customer-1", "templates/test/tattooed"],
            "ProhibitedClientPrefabsIndices": [2], "ClientSpawnPoints": ["Entry"], "ClientsParent": "People" } },
          "children": [ { "name": "Entry", "position": [0, 0, 0] }, { "name": "People" } ] } ] }
  ]
})";

/// One product, sold at 2.00 on the market, with nine items to a shelf board; its item is the tests' own can.
void WriteContent(const TempDir& content) {
    content.Write("data/test/juice.json", R"({ "type": "ProductData", "productId": 951,
        "shelfPlacingType": "Rows3xColumns3xHeight1", "cardboxPrefab": "templates/cardboxes/cardbox",
        "boxNumber": 12, "unitPrice": 1, "marketPrice": 2, "productPrefabName": "test/item",
        "productNameLocalizationKey": "PRODUCT_MILK" })");
    content.Write("data/test/licence.json", R"({ "type": "ProductLicenseData", "productId": 950,
        "requiredStoreLevel": 0, "licensedProducts": ["data/test/juice"] })");
    // The null drops the StoreClient inherited from customer-2, so that the derived type is the
    // one StoreClient on the body. Its positions have to be given again, as they went with the
    // dropped component.
    content.Write("templates/test/tattooed.json", R"({ "template": "templates/customers/customer-2",
        "components": { "StoreClient": null, "TattooedCustomer": {
            "HandProductPos": "Hand Product", "BoughtProductParent": "Bought Products", "MoneyPos": "Money",
            "InfoPos": "Info", "Pivot": "Pivot" } } })");
}

class CustomerTest : public WorldTest {
protected:
    CustomerTest() { Boot(std::string(shop)); }

    /// With the screens, and a clock that runs through the day in two seconds.
    void BootWithScreensAndAFastDay() {
        // Works on a copy of the scene text. Each piece searched for must occur in it exactly as
        // written: otherwise find() gives npos and replace() throws std::out_of_range. Only the
        // first occurrence is changed.
        std::string scene{shop};
        auto replace = [&](std::string_view from, std::string_view to) {
            scene.replace(scene.find(from), from.size(), to);
        };
        replace(R"("_gameData": "data/game-data")", R"("_gameData": "data/game-data", "_timeMultiplier": 25000)");
        replace(R"("GameManager": { "checkoutsForLevel": [10, 20] })",
                R"("GameManager": { "checkoutsForLevel": [10, 20], "mainUIManager": "UI" })");
        replace(R"({ "name": "Walkable Floor",)",
                R"({ "name": "UI", "template": "screens/ui" }, { "name": "Walkable Floor",)");
        // The constructor has already booted the plain shop, so that world is dropped first.
        // Boot() then looks up `unit` and `juice` again in the new one.
        world.reset();
        Boot(scene);
    }

    // Leaves a shop that is open, empty of goods and without automatic customers. The objects can
    // be looked up only after the data has loaded.
    void Boot(const std::string& scene) {
        WriteContent(content);
        Reboot();
        Spawn(scene);
        for (int frames = 0; !GameManager::Instance->DataLoaded && frames < 600; ++frames) RunFrames(1);
        juice = &Load<ProductData>("data/test/juice");
        unit = FindObject("Scene/Store/Cupboards/Unit")->GetComponent<Cupboard>();
        unit->SetFurnitureData(&Load<FurnitureData>("data/furniture/shelf"));
        // The scene itself allows spawning, which some tests need, so it is switched off here for
        // those that count customers or stock.
        Manager().SetAllowStoreClientsSpawning(false);
        // Shopping customers come only after a first finished tattoo, so one is counted in
        // advance.
        Save().IncreaseDoneTattoosCount();
        TheStore().SetOpen(true);
    }

    DataSaver& Save() { return *DataSaver::Instance; }
    Store& TheStore() { return *Environment::Instance->GetStore(); }
    ClientManager& Manager() { return *ClientManager::Instance; }
    ClientSpawner& Spawner() { return *Manager().ClientSpawner(); }
    // The first board is the one that Stock() fills and counts; the others stay empty.
    Shelf& Board() { return *unit->Shelves().front(); }
    int Stock() { return static_cast<int>(Board().Products().size()); }
    /// Takes every item off the shelf, as when the player packs them back into a box.
    void Empty() {
        // RemoveLastProduct() returns null once a shelf is empty, which ends the inner loop. It
        // only takes the item off the shelf, so the item is destroyed separately.
        for (Shelf* shelf : unit->Shelves()) {
            while (ShopProduct* item = shelf->RemoveLastProduct()) Destroy(item->object());
        }
    }

    /// Fills the first board and sets the selling price.
    void Stock(int count, float price) {
        // Adds to what already lies there, so a test that stocks twice has to call Empty() in
        // between to get the same count again.
        unit->AddProducts(juice->ProductId(), count, 0);
        juice->MyStorePrice(price);
    }

    /// A customer of the first body, sent shopping for `visits` visits to the shelf.
    StoreClient& SendShopping(int visits, std::string_view body = "templates/customers/customer-0") {
        // Bypasses the spawner and its conditions, so this works at any hour and with spawning
        // off. The reference returned is good only while the customer exists, and tests that may
        // outlast it keep a Ref.
        SceneObject& object = Instantiate(Load<const Template>(std::string(body)), Vec3{0}, noRotation);
        StoreClient& client = *object.GetComponent<StoreClient>();
        ShelvesList& front = *unit->Groups().front();
        EXPECT_TRUE(client.GoToFirstCupboard(front, visits));
        // Entered by hand because HasShopingClients() and the end of the day depend on this list.
        Manager().ShoppingClients().push_back(&client);
        return client;
    }

    /// Runs frames until the condition holds, for at most `seconds` of play.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // Counts 60 frames to the second, so 10 s are at most 600 frames. The condition is tested
        // before each frame and once more after the last, so one that already holds runs no frame
        // at all.
        for (int frames = 0; frames < static_cast<int>(seconds * 60); ++frames) {
            if (done()) return true;
            RunFrames(1);
        }
        return done();
    }

    /// Every floating text that the customer shows now.
    static std::vector<std::string> Said(StoreClient& client) {
        std::vector<std::string> texts;
        for (WorldLabel* label : client.GetInfoPos()->object().GetComponentsInChildren<WorldLabel>()) {
            texts.push_back(label->Text());
        }
        return texts;
    }

    Ref<Cupboard> unit;
    ProductData* juice = nullptr;
};

TEST(CustomerRules, TheWantedVisitsFollowTheStoreLevelAndTheAffordableProducts) {
    // The levels sit on both sides of each step: 1 and 2, 4 and 5, 9 and 10, 19 and 20.
    const struct {
        int level, most;
    } levels[] = {{0, 4}, {1, 4}, {2, 6}, {4, 6}, {5, 8}, {9, 8}, {10, 10}, {19, 10}, {20, 15}, {60, 15}};
    for (const auto& c : levels) EXPECT_EQ(StoreClient::GetMaxWantedProductsCount(c.level), c.most) << c.level;

    // N is one more than min(types + 1, most) unless that is the most already; the draws 0 and 1 both give 1.
    const struct {
        int types, most;
        float u;
        int visits;
    } draws[] = {
        {1, 4, 0.0f, 1},  {1, 4, 0.5f, 1},   {1, 4, 0.66f, 1}, {1, 4, 0.67f, 2},  {1, 4, 0.99f, 2},  // N = 3
        {10, 4, 0.0f, 1}, {10, 4, 0.49f, 1}, {10, 4, 0.5f, 2}, {10, 4, 0.75f, 3}, {10, 4, 1.0f, 4},  // N = 4
        {0, 4, 0.99f, 1},  // nothing affordable: N = 2
        {3, 6, 0.99f, 4},  // N = 5
    };
    // The expected visits equal u × N rounded down, but at least 1. With 10 types and a most of 4,
    // N stays 4, so 0.49 gives 1.96 and thus 1, while 0.5 gives 2. With 1 type N is 3, and 0.67
    // gives 2.01 and thus 2.
    for (const auto& c : draws) {
        EXPECT_EQ(StoreClient::DrawWantedVisits(c.types, c.most, c.u), c.visits) << c.types << " " << c.u;
    }
}

// In all three cases the result is the largest of ten and the two arguments.
TEST(CustomerRules, TheShopHoldsAtLeastTenCustomersAndOnePerTattooChair) {
    EXPECT_EQ(ClientManager::ClientsCap(12, 5), 12);
    EXPECT_EQ(ClientManager::ClientsCap(2, 5), 10);
    EXPECT_EQ(ClientManager::ClientsCap(0, 15), 15);
}

TEST_F(CustomerTest, TheBagGivesEveryAllowedBodyOnceBeforeAnyAgainAndNeverAProhibitedOne) {
    // Two of the three bodies are allowed, so six draws make three full rounds.
    std::vector<int> drawn;
    for (int i = 0; i < 6; ++i) {
        int index = -1;
        SceneObject* body = Spawner().SpawnNextClient(index);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->transform().Parent(), &FindObject("Scene/Customers/Spawner/People")->transform());
        drawn.push_back(index);
        Destroy(*body);
    }
    // Each pair of draws has to contain both bodies. Their order within a round is left open,
    // which is why sets are compared.
    for (size_t round = 0; round < drawn.size(); round += 2) {
        EXPECT_EQ((std::set<int>{drawn[round], drawn[round + 1]}), (std::set<int>{0, 1}));
    }
    // Asked for by number, a prohibited body still comes.
    SceneObject* tattooed = Spawner().SpawnClient(2);
    ASSERT_NE(tattooed, nullptr);
    EXPECT_NE(tattooed->GetComponent<TattooedCustomer>(), nullptr);
}

TEST_F(CustomerTest, ASpawnerWithNothingToSendSaysSoOnceAndSendsNobody) {
    LogCapture log;
    log.ExpectFaults();
    // The only body in the list is also prohibited, which leaves the draw with nothing to choose
    // from. The spawn point is the object itself.
    ClientSpawner& empty = *Spawn(R"({ "components": { "ClientSpawner": {
        "ClientPrefabs": ["templates/customers/customer-0"], "ProhibitedClientPrefabsIndices": [0],
        "ClientSpawnPoints": ["."] } } })")
                                .GetComponent<ClientSpawner>();
    int index = -1;
    // Three tries but one line in the log: a spawner that is asked again and again must not flood
    // it.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(empty.SpawnNextClient(index), nullptr);
    EXPECT_EQ(std::ranges::count_if(log.lines,
                                    [](const std::string& line) { return line.find("no allowed body") != line.npos; }),
              1);
}

// Opens and shuts one condition at a time while the others allow spawning, so each refusal has a
// single cause.
TEST_F(CustomerTest, CustomersComeOnlyByDayWithTheShopOpenAndSpawningAllowedAndNotBlocked) {
    Stock(9, 2.5f);
    // Runs exactly one frame and reports whether the list grew, so it shows what the manager does
    // at once.
    auto spawnsNow = [&] {
        const size_t before = Manager().ShoppingClients().size();
        RunFrames(1);
        return Manager().ShoppingClients().size() > before;
    };
    // Checks that booting has not used up the start delay already; otherwise the first refusal
    // below would prove nothing.
    ASSERT_LT(Time::Now(), ClientManager::StartDelay);
    Manager().SetAllowStoreClientsSpawning(true);
    EXPECT_FALSE(spawnsNow()) << "the first seconds after the start";
    Manager().SetAllowStoreClientsSpawning(false);
    RunSeconds(3.1f);
    EXPECT_FALSE(spawnsNow()) << "not allowed";
    Manager().SetAllowStoreClientsSpawning(true);
    TheStore().SetOpen(false);
    EXPECT_FALSE(spawnsNow()) << "closed";
    TheStore().SetOpen(true);
    Manager().SetBlockClientSpawning(true);
    EXPECT_FALSE(spawnsNow()) << "blocked";
    Manager().SetBlockClientSpawning(false);
    EXPECT_TRUE(spawnsNow()) << "the first one comes as soon as the gate opens";
    EXPECT_GE(Manager().NextClientSpawnTimeout(), 10);
    EXPECT_LE(Manager().NextClientSpawnTimeout(), 15);
    EXPECT_FALSE(spawnsNow()) << "the next waits for the timer";
    RunSeconds(Manager().NextClientSpawnTimeout());
    // Compares the total instead of calling spawnsNow(), since the second customer may have come
    // during the wait itself.
    EXPECT_TRUE(Manager().ShoppingClients().size() >= 2) << "the timer has run out";
}

TEST_F(CustomerTest, BeforeTheFirstTattooAndWithEmptyShelvesNoShoppingCustomerIsMade) {
    Manager().SetAllowStoreClientsSpawning(true);
    RunSeconds(3.5f);
    EXPECT_TRUE(Manager().ShoppingClients().empty()) << "empty shelves";
    // Having no children here shows that the stock is checked before a body is made, and not
    // after.
    EXPECT_TRUE(FindObject("Scene/Customers/Spawner/People")->transform().Children().empty())
        << "nothing is made and destroyed";
    // The shop is rebuilt by hand because Boot() would count a finished tattoo and switch spawning
    // off. Here spawning stays allowed, as the scene sets it, and the shelf is full, so the
    // missing tattoo is all that holds customers back.
    Reboot();
    Spawn(shop);
    for (int frames = 0; !GameManager::Instance->DataLoaded && frames < 600; ++frames) RunFrames(1);
    unit = FindObject("Scene/Store/Cupboards/Unit")->GetComponent<Cupboard>();
    unit->SetFurnitureData(&Load<FurnitureData>("data/furniture/shelf"));
    juice = &Load<ProductData>("data/test/juice");
    TheStore().SetOpen(true);
    Stock(9, 2.5f);
    ASSERT_EQ(Save().GetDoneTattoosCount(), 0);
    RunSeconds(3.5f);
    EXPECT_TRUE(Manager().ShoppingClients().empty()) << "only tattoo customers come before the first tattoo";
}

// The market price is 2.00, so the limit is 4.00. At 3.99 the item is still bought, and at exactly
// 4.00 it is refused.
TEST_F(CustomerTest, AtTwiceTheMarketPriceTheCustomerComplainsTakesNothingAndLeaves) {
    const struct {
        float price;
        int stockAfter;
        bool complains;
    } cases[] = {{3.99f, 8, false}, {4.0f, 9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        Empty();
        Stock(9, c.price);
        StoreClient& client = SendShopping(1);
        Ref<StoreClient> alive = &client;
        // Waits for whichever comes first, a purchase or a complaint, so both cases share the same
        // steps.
        ASSERT_TRUE(RunUntil([&] { return !client.BoughtProducts().empty() || !Said(client).empty(); }, 10));
        EXPECT_EQ(Stock(), c.stockAfter);
        if (c.complains) {
            EXPECT_THAT(Said(client),
                        testing::ElementsAre("<color=red> " + LocalizationManager::GetLocalizedString("PRODUCT_MILK") +
                                             " is too expensive </color> here"));
            // RunUntil() looks at every frame, so this is within a frame of the moment the
            // complaint appeared.
            const double complained = Time::Now();
            ASSERT_TRUE(RunUntil([&] { return client.CurrentDestination() == ClientDestionation::Exit; }, 5));
            EXPECT_NEAR(Time::Now() - complained, 3, 0.1) << "sent out 3 s later";
            EXPECT_TRUE(client.BoughtProducts().empty());
            EXPECT_EQ(Stock(), 9);
            EXPECT_FALSE(Manager().HasShopingClients());
        } else {
            EXPECT_TRUE(Said(client).empty());
            ASSERT_EQ(client.BoughtProducts().size(), 1u);
            EXPECT_FLOAT_EQ(client.BoughtProducts().front()->GetCurrentPrice(), 3.99f);
            ShopProduct& item = *client.BoughtProducts().front();
            EXPECT_TRUE(RunUntil([&] { return item.transform().Parent() == client.GetBoughtProductParent(); }, 3))
                << "from the hand into the bag";
        }
        // The customer may have walked out by itself, so it is destroyed only if it still exists.
        // The frame after it lets the removal take effect before the next case.
        if (alive) Destroy(alive->object());
        RunFrames(1);
    }
}

TEST_F(CustomerTest, AShelfEmptiedPackedOrCarriedOffOnTheWayIsAVisitWithoutAPurchaseAndNoComplaint) {
    enum class Change { Emptied, CarriedOff, Packed };
    constexpr const char* names[] = {"emptied", "carried off", "packed"};
    // Packed has to come last: it destroys the shelf unit, which the other rounds need for
    // stocking and for sending a customer.
    for (const Change change : {Change::Emptied, Change::CarriedOff, Change::Packed}) {
        SCOPED_TRACE(names[static_cast<size_t>(change)]);
        Stock(9, 2.5f);
        // Two visits are planned, yet with no other shelf to go to the customer leaves after the
        // first one fails.
        StoreClient& client = SendShopping(2);
        Ref<StoreClient> alive = &client;
        RunSeconds(0.5f);
        // Makes sure the change happens on the way; after the arrival the test would be checking
        // something else.
        ASSERT_EQ(client.NextCupboard(), unit->Groups().front().get()) << "still on the way";
        switch (change) {
            case Change::Emptied:
                Empty();
                break;
            case Change::CarriedOff:
                unit->SetPlacingState(true);
                break;
            case Change::Packed:
                // The store is told to let go of the unit before the object is destroyed.
                TheStore().RemoveFurniture(*unit);
                Destroy(unit->object());
                break;
        }
        bool said = false;
        EXPECT_TRUE(RunUntil(
            [&] {
                // Collected on every frame, because a text that has vanished again by the end
                // would otherwise go unnoticed.
                said = said || !Said(client).empty();
                return client.CurrentDestination() == ClientDestionation::Exit;
            },
            12))
            << "nothing left to visit: out";
        EXPECT_FALSE(said);
        EXPECT_TRUE(client.BoughtProducts().empty());
        if (change == Change::CarriedOff) {
            EXPECT_EQ(Stock(), 9);
            // Puts the unit down and clears its nine items, so the next round can stock it afresh.
            unit->SetPlacingState(false);
            Empty();
        }
        if (alive) Destroy(alive->object());
        RunFrames(1);
    }
}

// At 4.00 the juice costs twice the market price, so the bag stays empty and the tattoo alone is
// the reason to go to the checkout. The customer also stays among the shopping customers, unlike
// one that is sent out.
TEST_F(CustomerTest, ACustomerWithAFinishedTattooAndNothingToBuyGoesToTheCheckoutNotOut) {
    Stock(9, 4.0f);
    StoreClient& client = SendShopping(1, "templates/test/tattooed");
    EXPECT_TRUE(RunUntil([&] { return client.CurrentDestination() == ClientDestionation::Checkout; }, 12));
    EXPECT_TRUE(Manager().HasShopingClients());
}

TEST_F(CustomerTest, ANewCustomersWishIsItsOwnDrawWhichOtherDrawsDoNotMove) {
    Stock(9, 2.5f);
    // The same seed and name give the manager's sequence; whatever else the game draws in between leaves it.
    Random::Stream reference("customers.wishes");
    const int most = StoreClient::GetMaxWantedProductsCount();
    for (int i = 0; i < 12; ++i) {
        (void)Random::Value();
        // One value is taken from the reference for each customer, in the same order as the
        // manager takes its own. A second draw by either side would put all later comparisons out
        // of step.
        SceneObject& object = Instantiate(Load<const Template>("templates/customers/customer-0"), Vec3{0}, noRotation);
        ASSERT_TRUE(Manager().TryStartClientMoveToProducts(object, 0));
        // The 1 is the number of affordable products: juice at 2.50 is the only one, and it is
        // below the limit of 4.00.
        EXPECT_EQ(object.GetComponent<StoreClient>()->MaxWents(),
                  StoreClient::DrawWantedVisits(1, most, reference.Value()))
            << "customer " << i;
    }
}

// Three visits take one item each, so the board goes from nine to six.
TEST_F(CustomerTest, ACustomerTakesOneItemAVisitIntoTheBagAndThenMakesForTheCheckout) {
    Stock(9, 2.5f);
    StoreClient& client = SendShopping(3);
    ASSERT_TRUE(RunUntil([&] { return client.CurrentDestination() == ClientDestionation::Checkout; }, 30));
    EXPECT_EQ(client.BoughtProducts().size(), 3u);
    EXPECT_EQ(Stock(), 6);
    EXPECT_EQ(client.DoneWents(), 3);
    for (const Ref<ShopProduct>& item : client.BoughtProducts()) {
        EXPECT_EQ(item->GetLocation(), ShopProduct::Location::InClientBag);
    }
    EXPECT_EQ(client.CurrentDestination(), ClientDestionation::Checkout);
}

TEST_F(CustomerTest, TwoCustomersAtOneShelfBothTakeAnItemSideBySideFacingTheGoods) {
    Stock(9, 2.5f);
    StoreClient& first = SendShopping(1);
    // Sent a third of a second apart, so the two are at the shelf at about the same time and have
    // to share the room in front of it.
    RunFrames(20);
    StoreClient& second = SendShopping(1, "templates/customers/customer-1");
    ASSERT_TRUE(
        RunUntil([&] { return first.BoughtProducts().size() == 1 && second.BoughtProducts().size() == 1; }, 30));
    EXPECT_EQ(Stock(), 7);
    RunFrames(30);  // the step aside ends
    const Vec3 apart = first.transform().Position() - second.transform().Position();
    EXPECT_GT(glm::length(Vec2{apart.x, apart.z}), 0.45f);
    for (const StoreClient* client : {&first, &second}) {
        const Vec3 toShelf = unit->transform().Position() - client->transform().Position();
        // Flattened to the floor plane, so height plays no part. A result above 0.8 means the
        // customer faces within about 37 degrees of the middle of the shelf.
        EXPECT_GT(glm::dot(Normalized(Vec3{toShelf.x, 0, toShelf.z}), client->transform().Forward()), 0.8f);
        // Measured along the shelf's own width, so stepping aside must not carry a customer past
        // 0.6 to either side of its middle.
        EXPECT_LT(std::abs(unit->transform().InverseTransformPoint(client->transform().Position()).x), 0.6f);
    }
}

TEST_F(CustomerTest, NightFallsWhileACustomerShopsAndTheDayMayEndOnlyOnceItHasGone) {
    BootWithScreensAndAFastDay();
    const SceneObject& endDay = *FindObject("EndDay");
    // A price of 5 is above the limit of 4.00, so the customer buys nothing and ends up at the
    // exit, which this scene without a checkout needs.
    Stock(9, 5);
    StoreClient& client = SendShopping(1);
    ASSERT_TRUE(RunUntil([] { return GameTimeManager::Instance->CurrentDayState() == DayStateType::Night; }, 5));
    // Allowed again and past the start delay, so that only the night can be what keeps new
    // customers away.
    Manager().SetAllowStoreClientsSpawning(true);
    RunSeconds(1.5f);
    ASSERT_GT(Time::Now(), ClientManager::StartDelay);
    EXPECT_EQ(Manager().ShoppingClients().size(), 1u) << "nobody new comes at night";
    EXPECT_FALSE(endDay.IsActive()) << "a customer is still in the shop";
    ASSERT_TRUE(RunUntil([&] { return client.CurrentDestination() == ClientDestionation::Exit; }, 12));
    // Checked right after the destination changes: being sent out is enough for the day to end,
    // and the customer need not have reached the door.
    EXPECT_TRUE(endDay.IsActive()) << "the last customer has been sent out";
}

}  // namespace
}  // namespace ink

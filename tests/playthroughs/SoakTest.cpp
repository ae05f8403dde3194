// Ten days of a busy shop with a hired cashier, played at the game's fastest speed through the real game: the player
// hires the cashier by tapping the job seeker, rehires when the hire runs out, and picks up a shelf and a wall
// decoration while customers walk to them. A watcher in the world checks every sale as it is booked. And three days
// of the tattoo parlour left to a tattoo artist, a cleaner and a cashier.

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/content/Template.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/storage/Files.h"
#include "game/checkout/Checkout.h"
#include "game/core/GameTimeManager.h"
#include "game/core/PlayerManager.h"
#include "game/customers/ClientManager.h"
#include "game/customers/StoreClient.h"
#include "game/customers/WalkingClient.h"
#include "game/save/DataSaver.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/Shelf.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/Store.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "game/workers/WorkerNPC.h"
#include "playtest/Driver.h"
#include "playtest/NewGameSave.h"
#include "support/WorldTest.h"

namespace ink::playtest {

/// Watches the shop every frame: which items leave the counter scanned, and what each booked sale adds to the
/// dollars. A sale must add exactly its scanned items' prices with the decorations' bonus, each rounded to the cent,
/// and the timed income bonus on top; nothing else may add dollars.
class SaleWatch final : public Component {
public:
    void Update() override {
        Store* store = Environment::Instance ? Environment::Instance->GetStore() : nullptr;
        if (!store || store->GetCheckouts().empty() || !DataSaver::Instance) return;
        Checkout& checkout = *store->GetCheckouts().front();
        const float dollars = DataSaver::Instance->GetDollars();

        // Items that lay on the counter last frame and are gone from it, still alive, were scanned.
        const float decorations = 1 + static_cast<float>(store->GetDecorationsIncomeBonus()) / 100;
        for (const auto& [product, price] : onCounter) {
            const bool still = std::ranges::any_of(checkout.CheckoutedProducts(),
                                                   [&](const Ref<ShopProduct>& p) { return p.get() == product.get(); });
            if (!still && product) {
                due[lastClient] += std::round(price * decorations * 100) / 100;
                ++scanned[lastClient];
            }
        }

        if (started) {
            const float gained = dollars - lastDollars;
            if (gained > 0.0005f) {
                const float income =
                    1 + (PlayerManager::Instance ? PlayerManager::Instance->GetIncomeBonusMultiplier() : 0);
                const float expected = due[lastClient] * income;
                ++sales;
                if (std::abs(gained - expected) > 0.005f || scanned[lastClient] == 0) {
                    ADD_FAILURE() << "sale " << sales << " on day " << Day() << " added " << gained << " dollars for "
                                  << scanned[lastClient] << " scanned items worth " << expected;
                }
                gainedTotal += gained;
                dueTotal += expected;
                paidItems += scanned[lastClient];
                due.erase(lastClient);
                scanned.erase(lastClient);
            }
        }

        // Items off the shelves, into customers' hands; a restock between frames is not counted.
        const int shelved = OnShelves();
        if (started && shelved < lastShelved) taken += lastShelved - shelved;
        lastShelved = shelved;

        onCounter.clear();
        for (const Ref<ShopProduct>& product : checkout.CheckoutedProducts()) {
            if (product) onCounter.emplace_back(product, product->GetCurrentPrice());
        }
        lastClient = checkout.CurrentClient();
        lastDollars = dollars;
        started = true;
    }

    /// Items in the bags of the customers still shopping.
    static int Carried() {
        int count = 0;
        for (const Ref<StoreClient>& client : ClientManager::Instance->ShoppingClients()) {
            if (client)
                count += static_cast<int>(
                    std::ranges::count_if(client->BoughtProducts(), [](const Ref<ShopProduct>& p) { return p.get(); }));
        }
        return count;
    }

    /// Where each customer still shopping is and what it is about, for a day that does not end.
    static std::string Shoppers() {
        std::ostringstream text;
        for (const Ref<StoreClient>& client : ClientManager::Instance->ShoppingClients()) {
            if (!client) continue;
            const Vec3 at = client->transform().Position();
            text << client->object().Name() << " at " << at.x << " " << at.y << " " << at.z << ", going to "
                 << static_cast<int>(client->CurrentDestination()) << ", moving "
                 << (client->WalkingClient() && client->WalkingClient()->IsMoving()) << ", "
                 << client->BoughtProducts().size() << " of " << client->ProductsToBuy() << " items, visits "
                 << client->DoneWents() << ", next shelf " << client->NextCupboard() << ", checkout "
                 << client->CurrentCheckout() << ", paying " << client->StartedPayment() << " as " << client.get()
                 << "\n";
        }
        const Checkout& checkout = *Environment::Instance->GetStore()->GetCheckouts().front();
        text << "day " << Day() << ", checkout: queue " << checkout.GetQueueLength() << ", serving "
             << checkout.CurrentClient() << ", cashier " << checkout.IsOccupiedByWorker() << " "
             << (checkout.WorkerNpc ? checkout.WorkerNpc->brainState() : "none") << ", on the counter "
             << checkout.CheckoutedProducts().size() << ", payment open " << checkout.IsPaymentOpen() << ", due "
             << checkout.CurrentPayment() << "\n";
        if (SceneObject* found = FindObject("Cashier Worker")) {
            const WorkerNPC* worker = found->GetComponent<WorkerNPC>();
            const Vec3 at = found->transform().Position();
            text << "cashier at " << at.x << " " << at.y << " " << at.z << ", state "
                 << (worker ? static_cast<int>(worker->State()) : -1) << ", brain "
                 << (worker ? worker->brainState() : "") << "\n";
        }
        return text.str();
    }

    static int Day() { return GameTimeManager::Instance ? GameTimeManager::Instance->CurrentDayNumber() : -1; }

    /// Items on every shelf of the shop now.
    static int OnShelves() {
        int count = 0;
        for (const Ref<Cupboard>& cupboard : Environment::Instance->GetStore()->GetCupboards()) {
            if (!cupboard) continue;
            for (const Ref<Shelf>& shelf : cupboard->Shelves()) {
                if (shelf) count += static_cast<int>(shelf->Products().size());
            }
        }
        return count;
    }

    int sales = 0;
    int paidItems = 0;
    double gainedTotal = 0;
    double dueTotal = 0;
    int taken = 0;

    /// The shelves were filled up between frames.
    void Restocked() { lastShelved = OnShelves(); }

private:
    std::vector<std::pair<Ref<ShopProduct>, float>> onCounter;
    std::map<const CheckoutClient*, float> due;
    std::map<const CheckoutClient*, int> scanned;
    const CheckoutClient* lastClient = nullptr;
    float lastDollars = 0;
    int lastShelved = 0;
    bool started = false;
};

/// Watches the parlour every frame: the tattoos that a worker starts in the chairs, the chairs cleaned, the player's
/// hand in neither, and the tattoos sold at the till.
class ParlourWatch final : public Component {
public:
    void OnCreate() override {
        TattooingChairFurniture::OnClean.Subscribe(this, [this] { ++cleanings; });
    }
    void OnDestroy() override { TattooingChairFurniture::OnClean.Unsubscribe(this); }

    void Update() override {
        Store* store = Environment::Instance ? Environment::Instance->GetStore() : nullptr;
        if (!store || store->GetCheckouts().empty() || !DataSaver::Instance) return;
        for (TattooingChairFurniture* chair : store->GetTattooingChairFurniture()) {
            bool& was = byWorker[chair];
            if (chair->IsWorkerDoingTattoo() && !was) ++tattoos;
            was = chair->IsWorkerDoingTattoo();
            if (chair->IsPlayerDoingTattoo()) playerTattooed = true;
        }
        // A sale is booked while its customer is still the one at the counter.
        const float dollars = DataSaver::Instance->GetDollars();
        if (started && dollars > lastDollars + 0.0005f && tattooAtCounter) ++tattooSales;
        const CheckoutClient* client = store->GetCheckouts().front()->CurrentClient();
        tattooAtCounter = client && client->HasDoneTattoo();
        lastDollars = dollars;
        started = true;
    }

    int tattoos = 0;
    int cleanings = 0;
    int tattooSales = 0;
    bool playerTattooed = false;

private:
    std::map<const TattooingChairFurniture*, bool> byWorker;
    bool tattooAtCounter = false;
    float lastDollars = 0;
    bool started = false;
};

namespace fs = std::filesystem;

namespace {

/// The player's part, in the script language, so that it goes through the real input.
constexpr std::string_view start = R"(
wait 0.5
tap widget AgeOk
tap widget SummaryAccept
wait 0.3
tap widget Buttons/Start
walk to "Door Point" within 1 for 20
)";

/// Hires the job seeker by the door as cashier for the longest hire, seven days.
constexpr std::string_view hire = R"(
wait until object "Cashier Worker/Hire Sign" active for 120
wait until object "Cashier Worker" near 4.8 0 1.1 within 0.3 for 60
key 1
walk to "Cashier Waits" within 2 for 20
aim at "Cashier Worker/Hips/Spine/Chest"
wait 0.3
tap 640 360
wait 1
tap widget Plus
wait 0.3
tap widget Plus
wait 0.3
tap widget Plus
wait 0.3
tap widget Plus
wait 0.3
tap widget Plus
wait 0.3
tap widget Plus
wait 0.3
expect text "Days:7" visible
tap widget Hire
wait 0.5
expect not widget Hire shown
key {speed}
wait until object "Cashier Worker" near 4.3 0 2.95 within 0.3 for 60
)";

/// Picks up a shelf by the back wall, with its goods, while customers shop, and sets it down in the open; a long
/// press takes a shelf from anywhere in front of it.
constexpr std::string_view moveShelfOut = R"(
camera at {x} 1.6 8.6 looking {x} 0.9 9.6
wait 0.3
press 640 360
wait 1.7
release
wait 0.5
expect text "Turn left" visible
camera at -3.2 1.6 3.0 looking -3.2 0 5.8
wait 0.3
tap text "Place"
wait 1
expect not text "Turn left" visible
)";

/// Takes that shelf back to the wall.
constexpr std::string_view moveShelfBack = R"(
camera at -3.2 1.6 4.2 looking -3.2 0.9 5.8
wait 0.3
press 640 360
wait 1.7
release
wait 0.5
expect text "Turn left" visible
camera at -0.15 1.6 6.5 looking -0.15 0 9.4
wait 0.3
tap text "Place"
wait 1
expect not text "Turn left" visible
)";

/// Opens the shop computer's services tab.
constexpr std::string_view openServices = R"(
walk to Computer within 1.5 for 20
aim at Computer
tap 640 360
wait 1
tap widget TabManagement
wait 0.3
tap widget TabServices
wait 0.5
)";

/// Hires the worker of a service there for three days.
constexpr std::string_view hireThreeDays = R"(
tap widget "Service {service}/BuyButton"
wait 0.5
tap widget Plus
wait 0.2
tap widget Plus
wait 0.2
tap widget Hire
wait 0.5
)";

/// Closes the computer, with the cashier, the tattoo artist and the cleaner hired, and opens the shop by the sign at
/// the door.
constexpr std::string_view openTheParlour = R"(
expect text "1406.00" visible
tap widget Header/Close
wait 0.5
camera at 1.7 1.5 -2.4 looking 1.7 1.3 -0.75
wait 0.1
tap 640 360
wait 0.5
expect text "Close the shop" visible
key {speed}
)";

/// Ends the night once the button shows, and waits for the morning.
constexpr std::string_view endDay = R"(
wait until widget EndDay shown for 900
tap widget EndDay
wait until not widget EndDay shown for 10
wait 1
)";

/// The cashier is back at the till in the morning while its hire runs.
constexpr std::string_view cashierBack = R"(
wait until object "Cashier Worker" near 4.3 0 2.95 within 0.3 for 120
)";

/// A game speed, by the number key that sets it, and the days played at it.
struct Pace {
    const char* key;
    int days;
};

void PrintTo(const Pace& pace, std::ostream* out) {
    *out << "key " << pace.key << ", " << pace.days << " days";
}

class SoakTest : public testing::TestWithParam<Pace> {
protected:
    static std::string Replaced(std::string_view script, std::string_view mark, std::string_view value) {
        std::string text(script);
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.replace(at, mark.size(), value);
        return text;
    }

    /// Puts the view back on the player's head, after the script placed it elsewhere to look at things, so that
    /// walks start from where the player stands.
    void ViewFromHead() {
        Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        if (!head) head = camera->transform().LocalPosition();
        camera->transform().SetLocalPosition(*head);
    }

    void Play(Driver& driver, std::string_view script) {
        const std::string text = Replaced(script, "{speed}", GetParam().key);
        driver.Run(ParseScript(text, "soak.play"), "soak.play");
    }

    /// Fills every shelf that runs low with the shop's honey corn, as a morning restock from the stockroom would.
    static void Restock() {
        for (const Ref<Cupboard>& cupboard : Environment::Instance->GetStore()->GetCupboards()) {
            if (!cupboard || cupboard->Shelves().size() < 4) continue;
            for (int i = 0; i < 4; ++i) {
                Shelf& shelf = *cupboard->Shelves()[static_cast<size_t>(i)];
                const int held = static_cast<int>(shelf.Products().size());
                if (held < 8) cupboard->AddProducts(1, 8 - held, i);
            }
        }
    }

    /// Runs the game with ads that have no interstitials: a card that nobody closes would stop the days.
    void WithoutInterstitials(GameSetup& setup) {
        setup.world.contentDirs.insert(setup.world.contentDirs.begin(), TestsDir() / "content");
        ChangeServicesSettings(setup, {"applicationKey=quiet"}, quiet.Path());
    }

    std::optional<Vec3> head;
    TempDir data;
    TempDir pictures;
    TempDir quiet;
    std::ostringstream out;
};

TEST_P(SoakTest, DaysWithACashierEndEveryNightAndEveryDollarIsAnItemSold) {
    const int days = GetParam().days;
    const fs::path project = TestsDir().parent_path();
    GameSetup setup = Driver::Headless({1280, 720}, {project / "tests/playthroughs/saves/soak"}, data.Path(), 7);
    setup.scene = "scene/main";
    WithoutInterstitials(setup);
    Driver driver{std::move(setup), out, pictures.Path()};
    try {
        Play(driver, start);
        const std::unique_ptr<Template> watcher = Template::Parse(R"({"name": "Sale Watch"})");
        SaleWatch& watch = Instantiate(*watcher).AddComponent<SaleWatch>();
        ViewFromHead();
        Play(driver, hire);

        const int firstDay = SaleWatch::Day();
        for (int day = 0; day < days; ++day) {
            SCOPED_TRACE("day " + std::to_string(SaleWatch::Day()));
            if (day > 0 && SaleWatch::Day() != firstDay + 7) Play(driver, cashierBack);
            // The right-hand shelf goes out and back, then the left-hand one out.
            if (day == 1) Play(driver, Replaced(moveShelfOut, "{x}", "-0.15"));
            if (day == 4) Play(driver, moveShelfBack);
            if (day == 7) Play(driver, Replaced(moveShelfOut, "{x}", "-2.2"));
            // The seven-day hire runs out on the eighth day; the job seeker is back by the door to be hired again.
            if (SaleWatch::Day() == firstDay + 7) {
                ViewFromHead();
                Play(driver, hire);
            }
            Play(driver, endDay);
            Restock();
            watch.Restocked();
        }
        EXPECT_EQ(SaleWatch::Day(), firstDay + days);

        EXPECT_GT(watch.sales, 20 * days) << "a busy shop sells every day";
        EXPECT_NEAR(watch.gainedTotal, watch.dueTotal, 0.01 * watch.sales);
        // Every item that left a shelf was scanned and paid for, or is carried by a customer of the new morning: with a
        // cashier at the till nobody gives up.
        EXPECT_EQ(watch.taken, watch.paidItems + SaleWatch::Carried());
        std::cout << "soak: " << watch.sales << " sales, " << watch.paidItems << " items paid of " << watch.taken
                  << " taken, $" << watch.gainedTotal << "\n";
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what() << "\n" << out.str() << SaleWatch::Shoppers();
    }
}

// Ten days at the fastest speed, with a rehire on the eighth; two at the normal speed, which takes ten times as long.
INSTANTIATE_TEST_SUITE_P(Speeds, SoakTest, testing::Values(Pace{"0", 10}, Pace{"1", 10}),
                         [](const testing::TestParamInfo<Pace>& info) {
                             return std::string("Speed") + (info.param.key[0] == '0' ? "10" : info.param.key);
                         });

class ParlourSoakTest : public SoakTest {};

TEST_P(ParlourSoakTest, AnArtistACleanerAndACashierRunTheParlourAndEveryTattooIsPaidAtTheTill) {
    const int days = GetParam().days;
    GameSetup setup = Driver::Headless({1280, 720}, {}, data.Path(), 7);
    const TempDir newGame;
    ChangeNewGameSave(setup, {"DoneTattoosCount=1", "StoreLevel=2", "Dollars=2000", "Premium=50"}, newGame.Path());
    WithoutInterstitials(setup);
    Driver driver{std::move(setup), out, pictures.Path()};
    try {
        Play(driver, start);
        const std::unique_ptr<Template> watcher = Template::Parse(R"({"name": "Parlour Watch"})");
        ParlourWatch& watch = Instantiate(*watcher).AddComponent<ParlourWatch>();
        ViewFromHead();
        Play(driver, openServices);
        for (const char* service : {"cashier", "tattoo_maker", "tattoo_cleaner"})
            Play(driver, Replaced(hireThreeDays, "{service}", service));
        Play(driver, openTheParlour);
        const float hired = DataSaver::Instance->GetDollars();

        const int firstDay = SaleWatch::Day();
        // Every night the shop empties and the day can end: nobody is left waiting in the chair or at the till.
        for (int day = 0; day < days; ++day) Play(driver, endDay);
        EXPECT_EQ(SaleWatch::Day(), firstDay + days);

        EXPECT_FALSE(watch.playerTattooed);
        EXPECT_GE(watch.tattoos, 5 * days) << "the artist tattoos all day";
        // Each tattoo is paid at the till, and each leaves the chair dirty for the cleaner; the last of a night may
        // still be in hand.
        EXPECT_GE(watch.tattooSales, watch.tattoos - days);
        EXPECT_LE(watch.tattooSales, watch.tattoos);
        EXPECT_GE(watch.cleanings, watch.tattoos - days);
        EXPECT_GT(DataSaver::Instance->GetDollars(), hired) << "the parlour earns more than the three cost";
        std::cout << "parlour: " << watch.tattoos << " tattoos, " << watch.tattooSales << " paid, " << watch.cleanings
                  << " chairs cleaned, $" << DataSaver::Instance->GetDollars() - hired << " earned\n";
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what() << "\n" << out.str() << SaleWatch::Shoppers();
    }
}

// Three days at the fastest speed.
INSTANTIATE_TEST_SUITE_P(Speeds, ParlourSoakTest, testing::Values(Pace{"0", 3}),
                         [](const testing::TestParamInfo<Pace>&) { return std::string("Speed10"); });

}  // namespace
}  // namespace ink::playtest

/*
 * Follows a purchase from the cart to delivery and through restarts. Confirming a StoreCart
 * empties it and announces its lines through StoreCart::NewOrder, after which they stand in the
 * OrdersManager queue, each with the seconds it has left. DataSaver carries that queue across a
 * restart, so most tests run Boot, buy, Reboot and Boot again, then compare the queue with what
 * was saved. The managers are reached through their static Instance pointers, so a test has to
 * call Boot before it uses Orders(), Product() or Buy(). The last test needs no world and checks
 * only the price of speeding up a delivery.
 */
#include <algorithm>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/ui/Label.h"
#include "game/core/Utils.h"
#include "game/save/DataSaver.h"
#include "game/shop/CartEntry.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "game/shop/OrdersManager.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/ui/shop/CartControll.h"
#include "game/ui/shop/NextDeliveryScreen.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::ElementsAre;
using testing::FloatEq;

/// A save, a catalogue of two products (boxes of 12 at 0.99 and boxes of 6 at 2.00) and the orders manager.
class OrdersTest : public WorldTest {
protected:
    // The order matters: the save is loaded first and both catalogues exist before InitOrders,
    // because saved lines name their products by id and a line whose id is not found is dropped.
    // `orders` is the JSON object of the OrdersManager's fields; the default "{}" leaves them at
    // their own values. After a Reboot this starts the game again on the save left by the previous
    // run.
    void Boot(std::string_view orders = "{}") {
        spawned.clear();
        Spawn(R"({ "components": { "DataSaver": { "useCloudSave": false } } })");
        DataSaver::Instance->LoadData(false);
        Spawn(R"({ "components": { "ProductManager": { "LicensedProducts": [
            { "type": "ProductLicenseData", "productId": 1, "licensedProducts": [
                { "type": "ProductData", "productId": 10, "unitPrice": 0.99, "boxNumber": 12 },
                { "type": "ProductData", "productId": 11, "unitPrice": 2, "boxNumber": 6 } ] } ] } } })");
        Spawn(R"({ "components": { "FurnitureManager": { "AllFurnitureData": [
            { "type": "FurnitureData", "productId": 5, "boxNumber": 1 } ] } } })");
        Spawn(fmt::format(R"({{ "components": {{ "OrdersManager": {} }} }})", orders));
        RunFrames(1);
        Orders().InitOrders();
    }
    OrdersManager& Orders() { return *OrdersManager::Instance; }
    DataSaver& Save() { return *DataSaver::Instance; }
    ProductData& Product(int id) { return *ProductManager::Instance->GetProductData(id); }
    // Seconds left per line, in queue order, so a single matcher can check both the waits and the
    // sequence.
    std::vector<float> Times() {
        std::vector<float> times;
        for (const CartEntry& order : Orders().Orders()) times.push_back(order.RemainingOrderTime());
        return times;
    }
    /// Pays for one box of each product in turn, as the computer's Buy does.
    void Buy(std::vector<int> ids) {
        // Uses a cart of its own and confirms it directly, bypassing the ProductManager's cart. An
        // id given twice merges into one line: {10, 10, 11} becomes two lines, the first with two
        // boxes.
        StoreCart cart;
        for (int id : ids) cart.AddToCart(Product(id), 1);
        cart.ConfirmNewOrders();
    }
};

TEST_F(OrdersTest, TheCartKeepsOneLinePerItemAndItsTotals) {
    Boot();
    StoreCart cart;
    cart.AddToCart(Product(10), 1);
    cart.AddToCart(Product(11), 2);
    cart.AddToCart(Product(10), 1);
    // Product 10 was added twice, before and after product 11, yet it keeps its first place with
    // amount 2. The count is in boxes, 2 + 2 = 4, and the price in items: 2 * 0.99 * 12 + 2 * 2.00
    // * 6 = 47.76.
    ASSERT_EQ(cart.entries.size(), 2u);
    EXPECT_EQ(cart.entries[0].Amount(), 2);
    EXPECT_EQ(cart.GetProductsCount(), 4);
    EXPECT_THAT(cart.GetPrice(), FloatEq(2 * 0.99f * 12 + 2 * 2.0f * 6));

    std::vector<size_t> announced;
    StoreCart::NewOrder.Subscribe(this,
                                  [&](const std::vector<CartEntry>& lines) { announced.push_back(lines.size()); });
    cart.ConfirmNewOrders();
    EXPECT_TRUE(cart.entries.empty());
    EXPECT_THAT(announced, ElementsAre(2u));
    EXPECT_EQ(Orders().Orders().size(), 2u);
    // Counts purchases, not lines: two lines confirmed together are one order done.
    EXPECT_EQ(Save().GetOrdersDone(), 1);
}

TEST_F(OrdersTest, EachLineWaitsBehindTheOneBeforeWithinTheBounds) {
    Boot();
    // The first purchase waits exactly the 5 s of the lower bound per line.
    Buy({10, 11});
    // Waits add up along the queue: the second line gets its own 5 s on top of the first line's 5
    // s.
    EXPECT_THAT(Times(), ElementsAre(FloatEq(5), FloatEq(10)));
    // The bound grows with every purchase up to its cap.
    EXPECT_THAT(Orders().UpperWait(0), FloatEq(5));
    // One purchase lifts the bound from 5 to 35 s; after ten it has reached the cap of 180 s.
    EXPECT_THAT(Orders().UpperWait(1), FloatEq(35));
    EXPECT_THAT(Orders().UpperWait(10), FloatEq(180));
    // These purchases have a range to wait in rather than one fixed time, so only the order of the
    // queue and its longest wait can be checked.
    for (int i = 0; i < 3; ++i) Buy({10});
    const std::vector<float> times = Times();
    EXPECT_TRUE(std::ranges::is_sorted(times));
    EXPECT_LE(times.back(), OrdersManager::longestWait);
}

TEST_F(OrdersTest, NoLineWaitsLessThanThreeOrMoreThanThreeHundredSeconds) {
    // Setting the lower bound, the upper bound and its cap to the same value leaves a single
    // possible wait, here 1 s, which is raised to the minimum of 3 s.
    Boot(R"({ "nextOrderAwaitTimeMin": 1, "orderAwaitTimeMax": 1, "maxAwait": 1 })");
    Buy({10});
    EXPECT_THAT(Times(), ElementsAre(FloatEq(3)));

    // The new lines queue behind the saved one: one line of two boxes 170 s later, then one that would wait 343 s.
    Reboot();
    Boot(R"({ "nextOrderAwaitTimeMin": 170, "orderAwaitTimeMax": 170, "maxAwait": 170 })");
    Buy({10, 10, 11});
    // 3 + 170 = 173, then 173 + 170 = 343, which is cut to 300. The limit applies to the total
    // time left, not to the wait added per line.
    EXPECT_THAT(Times(), ElementsAre(FloatEq(3), FloatEq(173), FloatEq(300)));
}

TEST_F(OrdersTest, PendingOrdersSurviveARestartAndTheTimeAway) {
    Boot(R"({ "nextOrderAwaitTimeMin": 100, "orderAwaitTimeMax": 100 })");
    Buy({10});
    Buy({11});
    Save().PerformTimedSave();  // the timed save takes the lines with it

    Reboot();
    Boot();
    ASSERT_EQ(Orders().Orders().size(), 2u);
    EXPECT_EQ(Orders().Orders()[1].Product(), &Product(11));
    // Takes 61 s off at once, as for time spent away: the first line goes from 100 to 39 s. The
    // second purchase may have drawn a longer wait, so its time is not checked here.
    Orders().UpdateOrders(61);
    EXPECT_EQ(Utils::FormatTime(Orders().GetFirstOrder()->RemainingOrderTime()), "0:39");

    // Away longer than every wait: all are due and all arrive with the next tick, which writes at once.
    Orders().UpdateOrders(1000);
    // UpdateOrders only lowers the times and stops at zero. The lines stay queued until the
    // running countdown delivers them.
    EXPECT_THAT(Times(), ElementsAre(FloatEq(0), FloatEq(0)));
    RunSeconds(1.5f);
    EXPECT_EQ(Orders().GetFirstOrder(), nullptr);
    // A second restart shows that the delivery reached the save too; otherwise the same goods
    // would arrive twice.
    Reboot();
    Boot();
    EXPECT_TRUE(Orders().Orders().empty());
}

TEST_F(OrdersTest, AWriteAtOnceCarriesTheOrdersWithTheTimeTheyHaveLeft) {
    Boot(R"({ "nextOrderAwaitTimeMin": 100, "orderAwaitTimeMax": 100 })");
    Buy({10});
    RunSeconds(20.5f);
    Save().IncreaseStoreEnlargements();  // written at once, long before the timed save

    Reboot();  // as a crash would: nothing more is written
    Boot();
    ASSERT_EQ(Orders().Orders().size(), 1u);
    // 100 s less about 20 s played. The tolerance covers a countdown that moves in whole seconds;
    // a save still holding the time from the purchase would give 100.
    EXPECT_NEAR(Orders().GetFirstOrder()->RemainingOrderTime(), 80, 1.5f);
}

// The process may be killed after any write: none may hold the payment without the order, or the order without it.
TEST_F(OrdersTest, EveryWriteOfAPurchaseHoldsThePaymentAndTheOrderTogether) {
    Boot();
    Save().IncreaseDollars(100);
    const float before = Save().GetDollars();
    std::vector<std::pair<float, size_t>> written;  // dollars and order lines
    // Records dollars and order lines as the save data holds them when each write is announced, so
    // a state between payment and order would show up as a mismatched pair.
    Save().OnBeforeWrite.Subscribe(this,
                                   [&] { written.emplace_back(Save().GetDollars(), Save().LoadOrders().size()); });
    ProductManager& shop = *ProductManager::Instance;
    shop.InitCart();
    shop.AddToCart(Product(10), 2);
    shop.BuyCurrentCart();
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(written.empty());
    // Two boxes of one product make one line, so a write with less money than before must hold
    // exactly one line, and a write with the full amount none.
    for (const auto& [dollars, lines] : written) EXPECT_EQ(lines, dollars < before ? 1u : 0u) << "with $" << dollars;
    EXPECT_THAT(written.back().first, FloatEq(before - 2 * 0.99f * 12));
}

TEST_F(OrdersTest, TheCountdownDeliversDueLinesInOrderAndKeepsTheRest) {
    Boot();
    Buy({10, 11});
    RunSeconds(6.5f);
    // The lines were due after 5 and 10 s, so after 6.5 s the first has arrived and the second has
    // at most 4 s left.
    ASSERT_EQ(Orders().Orders().size(), 1u);
    EXPECT_EQ(Orders().GetFirstOrder()->Product(), &Product(11));
    EXPECT_LE(Orders().GetFirstOrder()->RemainingOrderTime(), 4.0f);
    Orders().SpeedUpCurrentOrder();
    EXPECT_EQ(Orders().GetFirstOrder(), nullptr);
    Orders().SpeedUpCurrentOrder();  // nothing pending: nothing happens
    Reboot();
    Boot();
    EXPECT_TRUE(Orders().Orders().empty()) << "bringing an order now writes at once";
}

TEST_F(OrdersTest, ADamagedSavedLineIsDroppedOrMendedInsteadOfBreakingTheStart) {
    // The damaged lines are in the save before the game starts on it.
    Spawn(R"({ "components": { "DataSaver": { "useCloudSave": false } } })");
    Save().LoadData(false);
    // Each line is type, product id, seconds left and amount. Ids 99 and 77 are in no catalogue
    // and are dropped. The line for product 10 is kept but mended: 5000 s becomes the longest wait
    // and -3 boxes become 0. The other two load unchanged, which leaves three lines in their saved
    // order.
    Save().SaveOrders({{ProductType::StoreProduct, 99, 20, 1},
                       {ProductType::StoreProduct, 10, 5000, -3},
                       {ProductType::StoreProduct, 11, 40, 2},
                       {ProductType::Furniture, 77, 50, 1},
                       {ProductType::Furniture, 5, 60, 1}},
                      true);
    Reboot();
    LogCapture log;
    log.ExpectFaults();
    Boot();
    ASSERT_EQ(Orders().Orders().size(), 3u);
    EXPECT_EQ(Orders().Orders()[0].Amount(), 0);
    EXPECT_THAT(Orders().Orders()[0].RemainingOrderTime(), FloatEq(OrdersManager::longestWait));
    EXPECT_EQ(Orders().Orders()[1].Amount(), 2);
    EXPECT_EQ(Orders().Orders()[2].Product(),
              static_cast<GeneralProduct*>(FurnitureManager::Instance->GetFurnitureDataById(5)));
    EXPECT_EQ(Orders().Orders()[2].ProductType(), ProductType::Furniture);
    EXPECT_TRUE(std::ranges::any_of(
        log.lines, [](const std::string& line) { return line.find("no product with id 99") != std::string::npos; }));
}

TEST_F(OrdersTest, TheCartWidgetPaysOnlyWhatTheDollarsCoverAndShowsTheTotals) {
    Boot();
    Spawn(R"({ "name": "Cart", "components": { "CartControll": { "Amount": "Boxes", "Price": "Total" } },
               "children": [ { "name": "Boxes", "components": { "Label": {} } },
                             { "name": "Total", "components": { "Label": {} } } ] })");
    auto& widget = *FindObject("Cart")->GetComponent<CartControll>();
    ProductManager& products = *ProductManager::Instance;
    products.InitCart();
    // Brings the balance to exactly 100 whatever a new save starts with, so that paying 23.76
    // leaves 76.24.
    Save().DecreaseDollars(Save().GetDollars() - 100);
    products.AddToCart(Product(10), 1);
    products.AddToCart(Product(10), 1);
    widget.UpdateContent(2, products.GetStoreCart()->GetPrice());
    EXPECT_EQ(FindObject("Cart/Total")->GetComponent<Label>()->Text(), "<sprite=0>23.76");
    EXPECT_EQ(FindObject("Cart/Boxes")->GetComponent<Label>()->Text(), "2");
    widget.Buy();
    EXPECT_THAT(Save().GetDollars(), FloatEq(76.24f));
    ASSERT_EQ(Orders().Orders().size(), 1u);
    EXPECT_EQ(Orders().GetFirstOrder()->Amount(), 2);

    // Ten boxes of 6 at 2.00 cost more than is left: nothing changes.
    products.AddToCart(Product(11), 10);
    widget.Buy();
    EXPECT_THAT(Save().GetDollars(), FloatEq(76.24f));
    EXPECT_EQ(Orders().Orders().size(), 1u);
    widget.Clear();
    EXPECT_TRUE(products.GetStoreCart()->entries.empty());
}

TEST(DeliveryPanel, TheSpeedUpCostsOnePremiumPerStartedHalfMinuteUpToTen) {
    // The price is the number of full half minutes plus one, at most 10: 29 s gives 0 + 1 = 1, 30
    // s gives 1 + 1 = 2, 299 s gives 9 + 1 = 10, and 900 s would give 31 but is capped. A
    // remainder as small as 0.005 s counts as nothing left and is free.
    const std::vector<std::pair<float, int>> cases{{0, 0}, {0.005f, 0}, {1, 1}, {29, 1}, {30, 2}, {299, 10}, {900, 10}};
    for (const auto& [seconds, price] : cases) EXPECT_EQ(NextDeliveryScreen::SpeedUpPrice(seconds), price) << seconds;
}

}  // namespace
}  // namespace ink

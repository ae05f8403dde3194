/*
 * Drives a shop counter through whole sales in a small spawned scene and checks queueing,
 * scanning, payment, change, seating and tattoo prices. A sale keeps a fixed order: the guest
 * queues, the checkout starts, products are laid down and settle, they are scanned, a payment
 * opens, and change or a card amount closes it. The helper Sell covers this up to the scans, and
 * the tests take over from there. Steps within a test share one counter and one save, so tests
 * that loop over cases reset balances or wait out the last sale.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Random.h"
#include "engine/scene/World.h"
#include "engine/ui/WorldLabel.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutClient.h"
#include "game/checkout/PaymentObject.h"
#include "game/core/GameManager.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/shop/DecorationFurniture.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/ProductData.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/Store.h"
#include "game/tattoo/TattooData.h"
#include "support/WorldTest.h"

namespace ink {

/// A customer reduced to what the counter asks of it: it pays the way it is told and notes what it was told.
class CounterGuest final : public CheckoutClient {
public:
    void Describe(Fields& fields) override { fields("kind", kind); }
    // Jumps to the place at once instead of walking, so a test can compare positions directly
    // after the queue has moved.
    bool MoveInQueue(Transform& place) override {
        transform().SetPosition(place.Position());
        return true;
    }
    // Counts instead of setting a flag, which lets a test tell a single request for payment from a
    // repeated one.
    void StartPayment() override { ++paymentAsks; }
    bool StartedPayment() const override { return paymentAsks > 0; }
    CheckoutType PaymentKind() const override { return kind; }
    void LeaveShop() override { ++leaves; }
    // Handing over a card calls straight back into the counter and opens the payment there. The
    // till pointer must be set before this runs; Guest does that.
    void PayByCard(Transform&) override { ++handed, till->StartPayment(CheckoutType::Card); }
    void PayByCash(bool) override { ++handed, till->StartPayment(CheckoutType::Cash); }
    // Only counts the news. A payment object attached to this guest is not refreshed from here, so
    // a test has to do that itself.
    void OnCheckoutOccupyByWorkerChanged(bool) override { ++counterChanges; }

    CheckoutType kind = CheckoutType::Cash;
    Checkout* till = nullptr;
    int paymentAsks = 0;
    int leaves = 0;
    int handed = 0;
    int counterChanges = 0;
};

// Makes the class known by name, so that the JSON in Guest can create it as a component.
INK_REGISTER(CounterGuest);

namespace {

/// A product whose selling price the test sets, without a save behind it.
class FixedPriceProduct final : public ProductData {
public:
    // Both accessors work on the plain field below, so a test can price an item at a value such as
    // 0.125 and get it back unrounded.
    float MyStorePrice() const override { return price; }
    void MyStorePrice(float value) override { price = value; }
    float price = 0;
};

/// A counter with five queue places and two spots, its cash panel and display, over a fresh save.
constexpr std::string_view shop = R"({ "children": [
  { "name": "DataSaver", "components": { "DataSaver": { "useCloudSave": false } } },
  { "name": "GameManager", "components": { "GameManager": { "checkoutsForLevel": [10] } } },
  { "name": "Interaction", "template": "templates/interactables/interaction" },
  { "name": "Store", "components": { "Store": { "CheckoutsParent": ".." } } },
  { "name": "Environment", "components": { "Environment": { "Store": "Store" } } },
  { "name": "Till", "components": { "Checkout": {
      "queuePositions": ["Till/Q0", "Till/Q1", "Till/Q2", "Till/Q3", "Till/Q4"],
      "productPositions": ["Till/Spot0", "Till/Spot1"],
      "PlayerPosition": "Till/Seat", "PlayerLeftPosition": "Till/Aisle", "CheckoutBag": "Till/Bag",
      "changeSpawnPoint": "Till/Drawer", "changePoint": "Till/Pile", "PaymentCorrect": "Till/Sign",
      "CashPaymentView": "Till/Cash", "toPayAmount": "Till/Display", "TerminalValue": "Till/Terminal",
      "CardPaymentView": "Till/Card", "Collider": "Till",
      "LeaveAction": "templates/interactables/actions/leave" },
      "BoxCollider": { "size": [2, 1, 1] } },
    "children": [
      { "name": "Q0", "position": [0, 0, -1] }, { "name": "Q1", "position": [0, 0, -2] },
      { "name": "Q2", "position": [0, 0, -3] }, { "name": "Q3", "position": [0, 0, -4] },
      { "name": "Q4", "position": [0, 0, -5] },
      { "name": "Spot0", "position": [-0.3, 1, 0] }, { "name": "Spot1", "position": [0.3, 1, 0] },
      { "name": "Seat", "position": [0, 0, 1] }, { "name": "Aisle", "position": [2, 0, 1] },
      { "name": "Bag", "position": [0.8, 1, 0] }, { "name": "Drawer", "position": [0, 0.9, 0.4] },
      { "name": "Pile", "position": [0, 1, -0.3] }, { "name": "Sign", "position": [0, 2, 0] },
      { "name": "Display", "components": { "WorldLabel": {} } },
      { "name": "Terminal", "components": { "WorldLabel": {} } },
      { "name": "Card" },
      { "name": "Cash", "components": { "ChangeLabels": {
          "Received": "Till/Cash/Received", "Change": "Till/Cash/Change", "Giving": "Till/Cash/Giving" } },
        "children": [ { "name": "Received", "components": { "WorldLabel": {} } },
                      { "name": "Change", "components": { "WorldLabel": {} } },
                      { "name": "Giving", "components": { "WorldLabel": {} } } ] } ] }
] })";

constexpr std::string_view coin = R"({ "name": "Coin" })";

class CheckoutTest : public WorldTest {
protected:
    // The order matters: spawning creates the DataSaver that LoadData is then called on, and the
    // Till object has to exist before it can be looked up. Two frames then pass so the scene has
    // run before the first test step.
    CheckoutTest() {
        Spawn(shop);
        DataSaver::Instance->LoadData(true);
        till = FindObject("Till")->GetComponent<Checkout>();
        coinModel = Template::Parse(coin);
        RunFrames(2);
    }

    // Spawns a guest tied to this counter but does not queue it. Tests that need a place in the
    // queue call AddToQueue themselves.
    CounterGuest& Guest(CheckoutType kind = CheckoutType::Cash) {
        CounterGuest& guest = *Spawn(R"({ "components": { "CounterGuest": {} } })").GetComponent<CounterGuest>();
        guest.kind = kind;
        guest.till = till;
        return guest;
    }

    /// A product on the counter at this price, which the customer took it at.
    ShopProduct& Item(float price) {
        // The fixture owns the product data, because the item is handed only a raw pointer.
        // Growing the vector moves the unique_ptrs and not the products, so pointers given to
        // earlier items stay valid.
        auto& data = products.emplace_back(std::make_unique<FixedPriceProduct>());
        data->price = price;
        ShopProduct& item =
            *Spawn(R"({ "components": { "ShopProduct": {}, "BoxCollider": { "size": [0.1, 0.1, 0.1] } } })")
                 .GetComponent<ShopProduct>();
        item.SetProductData(data.get());
        // Comes after the price and the product data are set, since this is the moment the item
        // takes on the price it will be charged at.
        item.SetCurrentPrice();
        return item;
    }

    /// Queues and serves a customer with items at these prices, and scans them all from the seat.
    CounterGuest& Sell(std::initializer_list<float> prices, CheckoutType kind = CheckoutType::Cash) {
        // On return the guest has been asked to pay but no payment is open yet. A test opens it
        // with StartPayment, or lets AutoProceedWithPayment finish the sale.
        CounterGuest& guest = Guest(kind);
        till->AddToQueue(guest);
        till->StartCheckout(guest);
        std::vector<ShopProduct*> items;
        for (float price : prices) {
            items.push_back(&Item(price));
            till->AddProductToCheckout(*items.back());
        }
        // Items refuse a scan until they have settled on the counter. Without this wait the scans
        // below would fail and the sale would stay at zero.
        RunSeconds(0.6f);
        // Forced scans work with nobody seated, so Sell can be used whether or not the player is
        // at the counter.
        for (ShopProduct* item : items) item->TryForceScanProduct();
        return guest;
    }

    // Adds the amount in pieces of at most one dollar: 3.05 becomes 305 cents, then 1, 1, 1 and
    // 0.05. Rounding to whole cents first keeps float error out of the loop count. Zero or a
    // negative amount adds nothing.
    void GiveChange(float amount) {
        // In cents, as the drawer's coins would.
        for (int cents = static_cast<int>(std::lround(amount * 100)); cents > 0; cents -= std::min(cents, 100))
            till->AddMoreChange(*coinModel, std::min(cents, 100) / 100.0f);
    }

    Checkout* till = nullptr;
    std::unique_ptr<Template> coinModel;
    std::vector<std::unique_ptr<FixedPriceProduct>> products;
};

TEST_F(CheckoutTest, EachScannedItemAddsItsOwnRoundedAmount) {
    // 0.125 is exact in binary, so it is a true tie between 12 and 13 cents and shows that ties go
    // to the even cent.
    CounterGuest& guest = Sell({0.125f, 0.125f, 2.5f});
    EXPECT_FLOAT_EQ(till->CurrentPayment(), 2.74f);  // 0.12 + 0.12 + 2.50, not the rounded sum 2.75
    EXPECT_EQ(guest.paymentAsks, 1) << "the customer is asked to pay once, after the last scan";
    EXPECT_EQ(FindObject("Till/Display")->GetComponent<WorldLabel>()->Text(), "$2.74");
}

TEST_F(CheckoutTest, AnItemThatIsNotOnTheCounterIsNotCharged) {
    CounterGuest& guest = Guest();
    till->StartCheckout(guest);
    ShopProduct& stray = Item(5);
    // Links the item to the counter without laying it down through AddProductToCheckout. The scan
    // therefore has a counter to report to, but one that does not hold the item, and it must
    // neither charge for it nor ask for payment.
    stray.SetCheckout(till);
    stray.TryForceScanProduct();
    EXPECT_FLOAT_EQ(till->CurrentPayment(), 0);
    EXPECT_EQ(guest.paymentAsks, 0);
}

TEST_F(CheckoutTest, ProductsBeyondTheSpotsShareTheLastSpot) {
    CounterGuest& guest = Guest();
    till->StartCheckout(guest);
    // A braced list is evaluated from left to right, so the items are created in index order. With
    // two spots, the third one has to double up on the second.
    std::vector<ShopProduct*> items{&Item(1), &Item(1), &Item(1)};
    for (ShopProduct* item : items) till->AddProductToCheckout(*item);
    RunSeconds(0.6f);
    // Compares parents rather than positions, which shows the item is attached to the spot and not
    // merely lying near it.
    EXPECT_EQ(items[0]->transform().Parent(), &FindObject("Till/Spot0")->transform());
    EXPECT_EQ(items[1]->transform().Parent(), &FindObject("Till/Spot1")->transform());
    EXPECT_EQ(items[2]->transform().Parent(), &FindObject("Till/Spot1")->transform());
    EXPECT_EQ(items[2]->GetCheckout(), till);
    EXPECT_FALSE(items[2]->CanInteract()) << "nobody sits at the counter to scan";
}

TEST_F(CheckoutTest, TheCustomerHandsTheNextMultipleOfANoteOrTheExactAmount) {
    // 13.50 by each note: 0.5 gives 14, 14.5 or 15; 1 gives 14, 15 or 16; 5 gives 15, 20 or 25; 10 gives 20, 30
    // or 40; 50 and 100 give one note.
    const std::set<float> allowed{13.5f, 14, 14.5f, 15, 16, 20, 25, 30, 40, 50, 100};
    std::set<float> seen;
    // Comparing whole sets checks two things at once: no draw falls outside the allowed amounts,
    // and 400 draws are enough to reach each of them. The values are multiples of a half, so the
    // floats compare exactly.
    for (int draw = 0; draw < 400; ++draw) seen.insert(till->GetCashRecieved(13.5f));
    EXPECT_EQ(seen, allowed);
    for (int draw = 0; draw < 200; ++draw) {
        const float received = till->GetCashRecieved(4);
        // With half a dollar as the smallest step, the first amount above 4 is 4.5. Anything
        // between the two would be a wrong rounding.
        EXPECT_TRUE(received == 4 || received >= 4.5f) << received;
    }
}

TEST_F(CheckoutTest, TheNotesFollowTheCountersOwnDrawsWhichOtherDrawsDoNotMove) {
    // A second counter with no scene references is enough, as only its draws are used. It has to
    // produce the same sequence as the first one, payment by payment.
    Checkout& other = *Spawn(R"({ "components": { "Checkout": {} } })").GetComponent<Checkout>();
    for (int i = 0; i < 20; ++i) {
        // The shared generator is advanced between the two counters' draws. If the counters drew
        // from it too, the second would see a shifted sequence and the amounts would soon differ.
        const float handed = till->GetCashRecieved(7.18f);
        (void)Random::Value();  // something else in the game draws in between
        EXPECT_EQ(other.GetCashRecieved(7.18f), handed) << "payment " << i;
    }
}

TEST_F(CheckoutTest, ChangeIsCheckedAgainstWhatIsDue) {
    struct Case {
        const char* name;
        // Relative to the change due, because the due amount depends on which note the customer
        // drew and is not known when the table is written.
        float handedOverDue;  // dollars handed beyond the change due
        float dollars;        // the player's own
        GiveChangeResult result;
    };
    const Case cases[] = {
        {"exact", 0, 150, GiveChangeResult::OK},
        {"a cent short", -0.01f, 150, GiveChangeResult::NOT_ENOUGH},
        {"too much but affordable", 16.5f, 13, GiveChangeResult::OK},
        {"too much to afford", 16.5f, 12.99f, GiveChangeResult::TOO_MUCH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataSaver& saver = *DataSaver::Instance;
        // Empties the balance before setting it, so money earned in earlier cases does not decide
        // whether this one is affordable.
        saver.DecreaseDollars(saver.GetDollars());
        saver.IncreaseDollars(c.dollars);
        Sell({13.5f});
        till->StartPayment(CheckoutType::Cash);
        // Can only be read once the payment is open, since starting it draws the cash the customer
        // hands over.
        const float due = till->RequiredChange();
        GiveChange(due + c.handedOverDue);
        const int checkouts = saver.GetCheckouts();
        // The last two cases sit on the border: with 16.50 too much, 13 dollars are still enough
        // while 12.99 are not.
        EXPECT_EQ(till->ConfirmChange(), c.result);
        if (c.result == GiveChangeResult::OK) {
            // Handing back 16.50 too much of 13.50 costs the player 3.
            EXPECT_NEAR(saver.GetDollars(), c.dollars + 13.5f - c.handedOverDue, 0.01f);
            EXPECT_EQ(saver.GetCheckouts(), checkouts + 1);
        } else {
            // A refused confirmation must move no money. The sale is then finished properly, which
            // proves that the refusal left it usable.
            EXPECT_FLOAT_EQ(saver.GetDollars(), c.dollars);
            EXPECT_TRUE(till->IsPaymentOpen()) << "the payment stays open";
            // Clears the wrong pile first, because AddMoreChange adds to what already lies there.
            till->ResetChange();
            GiveChange(due);
            EXPECT_EQ(till->ConfirmChange(), GiveChangeResult::OK);
        }
        // Lets the paid sign run its course, so the next case starts at a quiet counter.
        RunSeconds(1.1f);
    }
}

TEST_F(CheckoutTest, NoMoreChangeOnceAHundredDollarsLie) {
    Sell({1});
    till->StartPayment(CheckoutType::Cash);
    // 99 lies just under the limit, so one more piece is still welcome.
    till->AddMoreChange(*coinModel, 99);
    EXPECT_TRUE(till->CanGiveMoreChange());
    // The limit looks at what already lies on the pile and not at the new piece. A 50 on top of 99
    // is therefore taken in full and gives 149, and only then is the pile closed.
    till->AddMoreChange(*coinModel, 50);
    EXPECT_FLOAT_EQ(till->CurrentChange(), 149);
    EXPECT_FALSE(till->CanGiveMoreChange());
    till->ResetChange();
    EXPECT_FLOAT_EQ(till->CurrentChange(), 0);
    EXPECT_TRUE(till->CanGiveMoreChange());
}

TEST_F(CheckoutTest, ACardPaysOnlyTheAmountDueAndOnlyOnce) {
    DataSaver& saver = *DataSaver::Instance;
    const float before = saver.GetDollars();
    CounterGuest& guest = Sell({13.5f}, CheckoutType::Card);
    till->StartPayment(CheckoutType::Card);
    // A cent short is refused without ending the payment, so the right amount can follow straight
    // away.
    EXPECT_FALSE(till->TryPayWithCard(13.49f));
    EXPECT_TRUE(till->TryPayWithCard(13.5f));
    EXPECT_EQ(guest.leaves, 1);
    // Paying takes the customer off the counter as well as telling it to leave.
    EXPECT_FALSE(till->ClientExist(guest));
    EXPECT_FALSE(till->TryPayWithCard(13.5f)) << "a completed payment cannot be paid again";
    // With no payment open, confirming change reports NOT_ENOUGH and books nothing, as the single
    // checkout and the single 13.50 below confirm.
    EXPECT_EQ(till->ConfirmChange(), GiveChangeResult::NOT_ENOUGH);
    EXPECT_NEAR(saver.GetDollars(), before + 13.5f, 0.001f);
    EXPECT_EQ(saver.GetCheckouts(), 1);
}

TEST_F(CheckoutTest, ThePaidSignPopsUpStandsAndShrinksAwayBeforeTheDisplayResets) {
    Sell({3}, CheckoutType::Card);
    till->StartPayment(CheckoutType::Card);
    ASSERT_TRUE(till->TryPayWithCard(3));
    const Transform& sign = FindObject("Till/Sign")->transform();
    const struct {
        float at;  // seconds after the payment
        // Bounds on the sign's scale: equal bounds mean it stands still at that size, a range
        // means it is caught while shrinking. At 0.45 seconds it has its full 0.1, at 0.85 it is
        // between 0.01 and 0.09, and at 1.1 it is gone.
        float least, most;
    } moments[] = {{0.45f, 0.1f, 0.1f}, {0.85f, 0.01f, 0.09f}, {1.1f, 0, 0}};
    float now = 0;
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.at);
        // The moments count from the payment, so only the difference is run: 0.45, then 0.40, then
        // 0.25 seconds.
        RunSeconds(moment.at - now);
        now = moment.at;
        EXPECT_GE(sign.LocalScale().x, moment.least - 1e-4f);
        EXPECT_LE(sign.LocalScale().x, moment.most + 1e-4f);
    }
}

TEST_F(CheckoutTest, TheFirstTapOnThePaymentObjectIsTheOnlyOne) {
    for (CheckoutType kind : {CheckoutType::Cash, CheckoutType::Card}) {
        CounterGuest& guest = Sell({2}, kind);
        const char* json = kind == CheckoutType::Card
                               ? R"({ "components": { "PaymentObject": { "PaymentType": "Card" } } })"
                               : R"({ "components": { "PaymentObject": {} } })";
        PaymentObject& payment = *Spawn(json).GetComponent<PaymentObject>();
        // Passing true lets the object become tappable after its delay although nobody sits at the
        // counter. The test with false below ties it to the seated player instead.
        payment.Init(guest, true);
        EXPECT_FALSE(payment.CanInteract());
        RunSeconds(1.1f);
        ASSERT_TRUE(payment.CanInteract());
        payment.OnInteractionAction(*InteractionSystem::Instance);
        // The second tap comes in the same frame, before anything else could have disabled the
        // object. The guest must still hand over only once.
        payment.OnInteractionAction(*InteractionSystem::Instance);
        EXPECT_EQ(guest.handed, 1);
        EXPECT_TRUE(till->IsPaymentOpen());
        const float due = till->RequiredChange();
        // The payment was already opened by the guest when it was tapped. Starting it again as
        // cash must change nothing, even for the card customer, who can still pay by card
        // afterwards.
        till->StartPayment(CheckoutType::Cash);
        EXPECT_FLOAT_EQ(till->RequiredChange(), due) << "a second start does not draw new cash";
        if (kind == CheckoutType::Card) {
            EXPECT_TRUE(till->TryPayWithCard(2));
        } else {
            GiveChange(due);
            EXPECT_EQ(till->ConfirmChange(), GiveChangeResult::OK);
        }
        RunSeconds(1.1f);
    }
    // One checkout for each kind; a double booking from the repeated tap or start would show here.
    EXPECT_EQ(DataSaver::Instance->GetCheckouts(), 2);
}

TEST_F(CheckoutTest, TheQueueFillsItsPlacesAndMovesUp) {
    std::vector<CounterGuest*> guests;
    // Ends when the counter has no place left and returns null. Each guest has to be added before
    // the next query, or the same free place would be offered for good.
    while (Transform* place = till->GetNextQueuePosition()) {
        CounterGuest& guest = Guest();
        guest.MoveInQueue(*place);
        till->AddToQueue(guest);
        guests.push_back(&guest);
        if (guests.size() == 4) {
            // The counter counts as busy at four guests although it has five places, so a fifth
            // who is already on the way still fits.
            EXPECT_TRUE(till->HasMaxQueue()) << "the store sends nobody once four wait";
        }
    }
    ASSERT_EQ(guests.size(), 5u);
    EXPECT_TRUE(till->IsQueueFull());
    EXPECT_TRUE(till->CheckCanCheckout(*guests[0]));
    EXPECT_FALSE(till->CheckCanCheckout(*guests[1]));
    till->RemoveFromQueue(*guests[0]);
    EXPECT_TRUE(till->CheckCanCheckout(*guests[1]));
    // Removing the first guest moves the others up through MoveInQueue: the fifth goes from Q4 to
    // Q3, which leaves Q4 free again.
    EXPECT_EQ(guests[4]->transform().Position(), FindObject("Till/Q3")->transform().Position());
    EXPECT_FALSE(till->IsQueueFull());
}

TEST_F(CheckoutTest, ANewCustomerKeepsItsDisplayThroughTheLastSalesReset) {
    Sell({3}, CheckoutType::Card);
    till->StartPayment(CheckoutType::Card);
    ASSERT_TRUE(till->TryPayWithCard(3));
    // Stops halfway through the paid sign of the first sale, while its reset of the display is
    // still to come.
    RunSeconds(0.5f);
    Sell({4.25f});
    // With the 0.6 seconds spent inside Sell, 1.8 seconds have now passed since the first payment,
    // well beyond the end of its sign. A late reset would have wiped the new amount by now.
    RunSeconds(0.7f);
    EXPECT_FLOAT_EQ(till->CurrentPayment(), 4.25f);
    EXPECT_EQ(FindObject("Till/Display")->GetComponent<WorldLabel>()->Text(), "$4.25");
}

TEST_F(CheckoutTest, TheSeatedPlayerScansAndTheLeaveButtonEndsTheSeat) {
    CounterGuest& guest = Guest();
    till->StartCheckout(guest);
    ShopProduct& item = Item(1.5f);
    till->AddProductToCheckout(item);
    InteractionSystem& hands = *InteractionSystem::Instance;
    // Interacting with the counter is what seats the player; both sides then know of each other,
    // the hands through CurrentCheckout and the till through PlayerInCheckout.
    till->OnInteractionAction(hands);
    EXPECT_EQ(hands.CurrentCheckout(), till);
    EXPECT_FALSE(till->CanInteract());
    // While seated, leaving is the one action on offer. Once the player is up again the list is
    // empty.
    EXPECT_EQ(till->GetAvailableActions(hands).size(), 1u);
    RunSeconds(0.6f);
    EXPECT_TRUE(item.CanInteract()) << "the item becomes tappable once it settled";
    item.OnInteractionAction(hands);
    EXPECT_FLOAT_EQ(till->CurrentPayment(), 1.5f);
    // Leaves through the action the player would press, not by calling the counter directly, so
    // the link from action to counter is tested too.
    hands.PerformAction(ActionType::LEAVE);
    EXPECT_EQ(hands.CurrentCheckout(), nullptr);
    EXPECT_FALSE(till->PlayerInCheckout());
    EXPECT_TRUE(till->CanInteract());
    EXPECT_TRUE(till->GetAvailableActions(hands).empty());
}

TEST_F(CheckoutTest, ACashierTakingTheCounterUnseatsThePlayer) {
    int sat = 0;
    // The event does not tell who sat down. The count reaches two because the player and the
    // cashier each raise it once.
    till->SomeoneStartSitHere.Subscribe(this, [&] { ++sat; });
    till->OnInteractionAction(*InteractionSystem::Instance);
    till->SetOccupiedByWorker(true);
    EXPECT_FALSE(till->PlayerInCheckout());
    EXPECT_FALSE(till->CanInteract());
    EXPECT_EQ(sat, 2);
    Sell({2});
    const int before = DataSaver::Instance->GetCheckouts();
    // A cashier needs no opened payment and nothing handed over by the guest; scanned goods are
    // enough.
    EXPECT_TRUE(till->AutoProceedWithPayment());
    EXPECT_EQ(DataSaver::Instance->GetCheckouts(), before + 1);
}

TEST_F(CheckoutTest, CashOrCardIsTappableOnlyWhileThePlayerServesThisCustomer) {
    CounterGuest& guest = Sell({2});
    PaymentObject& payment = *Spawn(R"({ "components": { "PaymentObject": {} } })").GetComponent<PaymentObject>();
    payment.Init(guest, false);
    // Gets the object's own delay out of the way, so that from here on only the seat decides
    // whether it can be tapped.
    RunSeconds(1.1f);
    InteractionSystem& hands = *InteractionSystem::Instance;
    // Each step changes who is at the counter; the guest passes every change on to its payment object.
    struct Step {
        const char* name;
        // A plain function pointer, which works because none of the lambdas in the table captures
        // anything. Counter and hands are passed in instead.
        void (*act)(Checkout&, InteractionSystem&);
        bool tappable;
    };
    const Step steps[] = {
        {"nobody at the counter", [](Checkout&, InteractionSystem&) {}, false},
        {"the player sits down", [](Checkout& c, InteractionSystem& h) { c.OnInteractionAction(h); }, true},
        {"a cashier takes over", [](Checkout& c, InteractionSystem&) { c.SetOccupiedByWorker(true); }, false},
        {"the cashier leaves mid-customer", [](Checkout& c, InteractionSystem&) { c.SetOccupiedByWorker(false); },
         false},
        {"the player sits down again", [](Checkout& c, InteractionSystem& h) { c.OnInteractionAction(h); }, true},
        {"the player stands up", [](Checkout& c, InteractionSystem&) { c.Leave(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int changes = guest.counterChanges;
        step.act(*till, hands);
        // This guest only counts the changes it hears of, so the refresh a real one would pass on
        // is made by hand.
        payment.RefreshTappable();
        EXPECT_EQ(payment.CanInteract(), step.tappable);
        // The first step changes nothing and serves as the starting state, so no news is expected
        // from it.
        if (&step != &steps[0]) {
            EXPECT_GT(guest.counterChanges, changes) << "the guest hears of it";
        }
    }
    // The last step left the player standing. The tap is sent directly, past the CanInteract
    // check, to show that the object itself turns it down.
    payment.OnInteractionAction(hands);
    EXPECT_EQ(guest.handed, 0) << "a tap from afar hands nothing over";
    EXPECT_FALSE(till->IsPaymentOpen());
}

TEST_F(CheckoutTest, TheCashierCannotTakeThePaymentWhileAnItemLiesUnscanned) {
    CounterGuest& guest = Guest();
    till->AddToQueue(guest);
    till->StartCheckout(guest);
    ShopProduct& item = Item(4);
    till->AddProductToCheckout(item);
    {
        // The cashier asks every tick until the item has settled; the refusal is said once for the item.
        LogCapture log;
        // Five attempts over five frames all fall within the settling time, yet the log may hold
        // only one line about it.
        for (int tick = 0; tick < 5; ++tick) {
            EXPECT_FALSE(item.TryForceScanProduct()) << "the item has not settled on the counter yet";
            RunFrames(1);
        }
        EXPECT_EQ(std::ranges::count_if(
                      log.lines,
                      [](const std::string& line) { return line.find("Cannot scan product") != std::string::npos; }),
                  1);
    }
    // Checkout has started, but the item is still unscanned. Taking payment now would give the
    // goods away, so the call has to refuse and book nothing.
    EXPECT_FALSE(till->AutoProceedWithPayment());
    EXPECT_EQ(DataSaver::Instance->GetCheckouts(), 0);
    RunSeconds(0.6f);
    EXPECT_TRUE(item.TryForceScanProduct());
    const float before = DataSaver::Instance->GetDollars();
    EXPECT_TRUE(till->AutoProceedWithPayment());
    EXPECT_NEAR(DataSaver::Instance->GetDollars(), before + 4, 0.001f);
    EXPECT_FALSE(till->AutoProceedWithPayment()) << "the sale is booked once";
    EXPECT_EQ(DataSaver::Instance->GetCheckouts(), 1);
}

TEST_F(CheckoutTest, ATattooAddsItsPriceTimesTheScoreAndTheDecorationsBonusRoundedToCentsHalfToEven) {
    // Added is price times score times one plus the bonus, rounded at the end. For the fourth case
    // that is 2.99 x 0.875 x 1.1 = 2.877875, so 2.88.
    const struct {
        float price, score;
        int bonus;
        float added;
    } cases[] = {
        {4, 0.5f, 0, 2.00f},                        // half painted, half the price
        {4, 0.5f, 20, 2.40f},                       // the decorations' 20 % on top
        {0.25f, 0.5f, 0, 0.12f},                    // 0.125 ties to the even cent
        {2.99f, 0.875f, 10, 2.88f}, {4, 0, 20, 0},  // nothing painted right earns nothing
    };
    TattooData& tattoo = Load<TattooData>("data/tattoos/designs/anchor");
    Store& store = *Environment::Instance->GetStore();
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << " x " << c.score << " with " << c.bonus << " %");
        // A new name per case, so that no case can pick up the bonus loaded for an earlier one.
        const std::string name = fmt::format("data/test/decoration-{}", file++);
        // Doubled braces are how fmt writes a literal brace; the single pair takes the bonus.
        content.Write(name + ".json", fmt::format(R"({{ "type": "FurnitureData", "IncomeBonus": {} }})", c.bonus));
        SceneObject& decoration = Spawn(R"({ "components": { "DecorationFurniture": {} } })");
        Furniture& piece = *decoration.GetComponent<Furniture>();
        piece.SetFurnitureData(&Load<FurnitureData>(name));
        store.AddNewFurnitureIfNeeded(piece);
        // Stops here if the decoration did not count, since the amounts below would then be wrong
        // for a reason that has nothing to do with tattoos.
        ASSERT_EQ(store.GetDecorationsIncomeBonus(), c.bonus);
        tattoo.MyStorePrice(c.price);

        CounterGuest& guest = Sell({1.25f});  // goods are charged beside it
        till->AddDoneTattooPriceToPay(tattoo, c.score);
        // Goods earn the bonus too, so their share is taken off first. With 20 % the goods come to
        // 1.50 and a total of 3.90 leaves the tattoo's 2.40.
        EXPECT_FLOAT_EQ(till->CurrentPayment() - RoundTo(1.25f * (1 + c.bonus / 100.0f), 2), c.added);
        // Bonuses would otherwise add up from case to case.
        store.RemoveFurniture(piece);
        // The sale is left unpaid, so the guest has to be taken off the counter by hand before the
        // next one is served.
        till->RemoveFromQueue(guest);
    }
}

TEST_F(CheckoutTest, TheAccuracyLineIsColouredByTheQualityAndRoundedHalfToEven) {
    const struct {
        float score;
        TattooQuality quality;
        const char* line;
    } cases[] = {
        {0.875f, TattooQuality::Awesome, "Accuracy: <color=green>88%</color>"},
        {0.625f, TattooQuality::Good, "Accuracy: <color=yellow>62%</color>"},
        {0.125f, TattooQuality::Bad, "Accuracy: <color=red>12%</color>"},
        {1, TattooQuality::Awesome, "Accuracy: <color=green>100%</color>"},
    };
    // 87.5, 62.5 and 12.5 are exact ties and go to 88, 62 and 12. The colour follows the quality
    // passed in.
    for (const auto& c : cases) EXPECT_EQ(Checkout::TattooAccuracyText(c.score, c.quality), c.line);
}

}  // namespace
}  // namespace ink

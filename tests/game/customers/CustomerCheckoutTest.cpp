/*
 * Walks customers through a small simulated shop, from the shelf to the checkout queue, the
 * payment and the way out, and checks their state as simulated seconds pass. The fixture writes
 * its content files, restarts the game, spawns the scene and waits for the data before it stocks
 * the shelf. Tests then tap the checkout, the goods, the money and the tattoo token as the player
 * would. Customers are placed by hand instead of by the spawner, so a test knows who stands where.
 * The set filled by the manager's finished event tells who is done.
 */
#include <memory>
#include <set>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/image/Texture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/WorldLabel.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/PaymentObject.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/customers/ClientManager.h"
#include "game/customers/StoreClient.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/ProductData.h"
#include "game/shop/ShelvesList.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/Store.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattooScanObject.h"
#include "game/tattoo/TattooingClient.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// A floor that people walk on with the shop's checkout on it, facing the shelf 5 m in front of it, and the door
/// 7 m out; the save, the clock, the player's hands and the customer manager round them.
constexpr std::string_view shop = R"({
  "name": "Scene",
  "children": [
    { "name": "DataSaver", "components": { "DataSaver": { "useCloudSave": false } } },
    { "name": "Clock", "components": { "GameTimeManager": { "_gameData": "data/game-data" } } },
    { "name": "GameManager", "components": { "GameManager": { "checkoutsForLevel": [10, 20] } } },
    { "name": "Interaction", "template": "templates/interactables/interaction" },
    { "name": "Walkable Floor",
      "components": { "NavSurface": { "layers": [11], "walkable": [11], "center": [0, 1, 3], "size": [14, 4, 14],
                                      "buildOnStart": true } } },
    { "name": "Floor", "layer": 11, "components": { "BoxCollider": { "size": [12, 0.2, 12], "center": [0, -0.1, 3] } } },
    { "name": "Store",
      "components": { "Store": { "CupboardsParent": "Cupboards", "CheckoutsParent": "Checkouts",
                                 "DecorationsParent": "Decorations", "OtherParent": "Other",
                                 "NavMesh": "Walkable Floor" } },
      "children": [
        { "name": "Cupboards", "children": [
          { "name": "Unit", "template": "templates/furniture/shelf", "position": [3, 0, 6], "rotation": [0, 180, 0] } ] },
        { "name": "Checkouts", "children": [
          { "name": "Checkout", "template": "templates/checkout/checkout", "position": [0, 0, 0] } ] },
        { "name": "Decorations" }, { "name": "Other" } ] },
    { "name": "Environment",
      "components": { "Environment": { "Store": "Store", "InfoPrefab": "templates/building/info-label",
                                       "PricePrefab": "templates/shop/price-tag",
                                       "CashPrefab": "templates/checkout/payment/cash",
                                       "CardPrefabs": ["templates/checkout/payment/card-teal"],
                                       "TattooScanObject": "templates/checkout/payment/tattoo-token" } } },
    { "name": "Catalogue", "components": { "ProductManager": { "LicensedProducts": ["data/test/licence"] } } },
    { "name": "Customers",
      "components": { "ClientManager": { "ClientSpawner": "Spawner" } },
      "children": [
        { "name": "Spawner",
          "components": { "ClientSpawner": { "ClientPrefabs": ["templates/test/customer"],
                                             "ClientSpawnPoints": ["Door"], "ClientsParent": "People" } },
          "children": [ { "name": "Door", "position": [-4, 0, 8] }, { "name": "People" } ] } ] }
  ]
})";

// The files must exist before the scene is spawned, because its catalogue refers to the licence,
// which in turn lists the juice. The customer template names its own children for the hand, bag,
// money and info positions, so those names have to match the children listed below them.
void WriteContent(const TempDir& content) {
    content.Write("data/test/juice.json", R"({ "type": "ProductData", "productId": 951,
        "shelfPlacingType": "Rows3xColumns3xHeight1", "cardboxPrefab": "templates/cardboxes/cardbox",
        "boxNumber": 12, "unitPrice": 1, "marketPrice": 3, "productPrefabName": "test/item",
        "productNameLocalizationKey": "PRODUCT_MILK" })");
    content.Write("data/test/licence.json", R"({ "type": "ProductLicenseData", "productId": 950,
        "requiredStoreLevel": 0, "licensedProducts": ["data/test/juice"] })");
    content.Write("templates/test/customer.json", R"({ "template": "templates/people/person",
        "components": { "NavAgent": { "speed": 3.5 }, "WalkingClient": {}, "ClientModel": {}, "StoreClient": {
            "HandProductPos": "Hand", "BoughtProductParent": "Bag", "MoneyPos": "Money", "InfoPos": "Info",
            "Pivot": "." } },
        "children": [ { "name": "Hand", "position": [0.3, 1, 0.3] }, { "name": "Bag", "position": [-0.3, 0.8, 0] },
                      { "name": "Money", "position": [0, 1.1, 0.4] }, { "name": "Info", "position": [0, 2.1, 0] } ] })");
    // Builds on the customer template and adds one component, so a tattooed customer shops, queues
    // and pays with the same StoreClient setup as a plain one.
    content.Write("templates/test/tattooed.json",
                  R"({ "template": "templates/test/customer", "components": { "TattooingClient": {} } })");
}

class CustomerCheckoutTest : public WorldTest {
protected:
    // The order matters: content first, then the restart, then the scene, and the lookups only
    // after the data has loaded.
    CustomerCheckoutTest() {
        WriteContent(content);
        Reboot();
        Spawn(shop);
        // The bound of 600 frames ends the wait even if the data never reports itself loaded, so a
        // broken load cannot hang the test run.
        for (int frames = 0; !GameManager::Instance->DataLoaded && frames < 600; ++frames) RunFrames(1);
        unit = FindObject("Scene/Store/Cupboards/Unit")->GetComponent<Cupboard>();
        unit->SetFurnitureData(&Load<FurnitureData>("data/furniture/shelf"));
        till = FindObject("Scene/Store/Checkouts/Checkout")->GetComponent<Checkout>();
        DataSaver::Instance->IncreaseDoneTattoosCount();
        Environment::Instance->GetStore()->SetOpen(true);
        ProductData& juice = Load<ProductData>("data/test/juice");
        // Nine items fill the first board, three rows by three columns, which leaves enough for
        // the five customers of the longest queue at one item each.
        unit->AddProducts(juice.ProductId(), 9, 0);
        juice.MyStorePrice(2);
        // The lambda captures the fixture, so the fixture is also given as the subscriber. It
        // records the address of a customer when the manager reports it finished, which happens as
        // it is sent out and not when its object is removed at the door.
        ClientManager::Instance->OnClientFinished.Subscribe(this, [this](StoreClient& c) { finished.insert(&c); });
    }

    /// A customer who takes one item and then heads for the checkout.
    StoreClient& SendShopping() {
        // The start position equals that of the scene's only door, and the quaternion is the
        // identity, with w written first.
        SceneObject& object =
            Instantiate(Load<const Template>("templates/test/customer"), Vec3{-4, 0, 8}, Quat{1, 0, 0, 0});
        StoreClient& client = *object.GetComponent<StoreClient>();
        EXPECT_TRUE(client.GoToFirstCupboard(*unit->Groups().front(), 1));
        // The manager does not know a customer that it did not spawn, so it is entered in the list
        // of shopping customers by hand.
        ClientManager::Instance->ShoppingClients().push_back(&client);
        return client;
    }

    /// Sends customers in one by one, so that they reach the queue in that order.
    std::vector<Ref<StoreClient>> SendQueue(int count) {
        // Held as Ref and not as plain pointers, because a customer that walks out is destroyed
        // while the test still runs.
        std::vector<Ref<StoreClient>> clients;
        for (int i = 0; i < count; ++i) {
            clients.emplace_back(&SendShopping());
            RunSeconds(3);
        }
        // The last customer gets these seconds on top of its 3, so it has 9 to visit the shelf and
        // reach the queue. In a queue of five the first has had 21 by then.
        RunSeconds(6);
        return clients;
    }

    // Compares the positions on the floor plane only, so a difference in height between the
    // customer and the place marker does not count.
    static bool Near(const StoreClient& client, const Transform* place, float within = 0.35f) {
        const Vec3 a = client.transform().Position(), b = place->Position();
        return glm::distance(Vec2{a.x, a.z}, Vec2{b.x, b.z}) < within;
    }

    // Index 0 is the place at the counter and 1 to 4 are the waiting places behind it. The index
    // is not checked, so a caller must stay within 0 to 4.
    Transform* Place(int index) {
        return FindObject("Scene/Store/Checkouts/Checkout")
            ->transform()
            .Find(std::array{"Queue/Pay", "Queue/Wait 1", "Queue/Wait 2", "Queue/Wait 3", "Queue/Wait 4"}[index]);
    }

    /// Serves the customer at the counter from the seat: scans its goods and takes the money without change.
    void ServeFront() {
        // The cast leaves null as null, so an empty counter is caught by the assertion below. A
        // failed ASSERT here returns from this helper only, and the calling test carries on.
        StoreClient* front = static_cast<StoreClient*>(till->CurrentClient());
        ASSERT_NE(front, nullptr);
        InteractionSystem& hands = *InteractionSystem::Instance;
        // The seat is taken only if it is free of the player, so the helper can be called again
        // for the next customer.
        if (!till->PlayerInCheckout()) till->OnInteractionAction(hands);
        RunSeconds(0.6f);
        while (!till->CheckoutedProducts().empty()) till->CheckoutedProducts().back()->OnInteractionAction(hands);
        // Tapping the last of the goods is what starts the payment, so this holds only once the
        // loop has emptied the checkout.
        ASSERT_TRUE(front->StartedPayment());
        ASSERT_TRUE(till->AutoProceedWithPayment());
    }

    /// A customer back from the chair with its tattoo of the anchor, which the player charges 4.00 for; it shops
    /// one item first when `shopping`, else it heads straight for the checkout. A painting of null is none.
    StoreClient& SendTattooed(float score, TattooQuality quality, std::shared_ptr<const Texture> painting,
                              bool shopping) {
        // The design is a shared asset, and the price set on it is the full price. What the
        // customer pays is that price times `score`: 4.00 at 0.5 comes to 2.00.
        TattooData& anchor = Load<TattooData>("data/tattoos/designs/anchor");
        anchor.MyStorePrice(4);
        SceneObject& object =
            Instantiate(Load<const Template>("templates/test/tattooed"), Vec3{-4, 0, 8}, Quat{1, 0, 0, 0});
        // The finished tattoo has to be set before the customer moves on, as it decides what
        // happens at the counter. The painting is moved in, so `painting` is empty from here on.
        object.GetComponent<TattooingClient>()->SetDoneTattoo(&anchor, score, quality, ContentPicture(anchor.Icon()),
                                                              std::move(painting));
        StoreClient& client = *object.GetComponent<StoreClient>();
        if (shopping) {
            EXPECT_TRUE(client.GoToFirstCupboard(*unit->Groups().front(), 1));
            ClientManager::Instance->ShoppingClients().push_back(&client);
        } else {
            // This customer has an empty bag and is not entered among the shopping customers; its
            // tattoo is the one thing it has to pay for.
            client.TryGoToCheckout();
        }
        // The detour to the shelf needs about twice the time of the direct walk to the counter.
        RunSeconds(shopping ? 12 : 6);
        // EXPECT is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_EQ(till->CurrentClient(), &client) << "it is at the counter";
        return client;
    }

    // The board is looked up anew on each call and is found while it is inactive too, which the
    // tests rely on when they check that it is hidden.
    SceneObject& Summary() { return *FindObject("Scene/Store/Checkouts/Checkout/Tattoo Summary"); }
    std::string SummaryText(const char* label) {
        return Summary().transform().Find(label)->object().GetComponent<WorldLabel>()->Text();
    }
    // Returns a bare pointer for comparing identity; the renderer goes on owning its sprite.
    const Texture* SummaryPicture(const char* picture) {
        return Summary().transform().Find(picture)->object().GetComponent<SpriteRenderer>()->sprite.get();
    }

    // Customers whose finished event has been raised. The entries are compared as addresses and
    // not followed, so they may outlive the customer.
    std::set<const StoreClient*> finished;
    Ref<Cupboard> unit;
    Checkout* till = nullptr;
};

// Five customers meet a queue that takes four. The test follows the fifth until it gives up, and
// then serves the first to see the other three each move up one place.
TEST_F(CustomerCheckoutTest, FourQueueTheFifthGivesUpAndServingOneMovesTheRestUp) {
    std::vector<Ref<StoreClient>> clients = SendQueue(5);
    ASSERT_EQ(till->GetQueueLength(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(*clients[i], Place(i))) << "customer " << i;
    EXPECT_EQ(till->CurrentClient(), clients[0].get()) << "the first is at the counter";
    EXPECT_EQ(till->CheckoutedProducts().size(), 1u) << "and its item lies there";

    // The fifth shows its red text every 2 s, ten times, and then gives up.
    StoreClient& fifth = *clients[4];
    EXPECT_GE(fifth.CurrentTries(), 1);
    std::set<std::string> said;
    // Sixty steps of half a second give 30 s, well over the 20 s that ten tries 2 s apart take.
    // Looking every half second gives about four looks at each try.
    for (int step = 0; step < 60 && !finished.contains(&fifth); ++step) {
        for (WorldLabel* label : fifth.GetInfoPos()->object().GetComponentsInChildren<WorldLabel>())
            said.insert(label->Text());
        RunSeconds(0.5f);
    }
    ASSERT_TRUE(finished.contains(&fifth)) << "it has left";
    EXPECT_EQ(fifth.CurrentTries(), 10);
    // The loop stops before it reads the labels of the final step, so they are read once more. The
    // customer still exists here because it has only been sent out and is on its way to the door.
    for (WorldLabel* label : fifth.GetInfoPos()->object().GetComponentsInChildren<WorldLabel>())
        said.insert(label->Text());
    // No checkout takes anyone more, which the customer says with an empty red text; the queue-full wordings
    // belong to a chosen checkout without a free place.
    EXPECT_TRUE(said.contains("<color=red></color>"));
    EXPECT_TRUE(said.contains("<color=red>" + LocalizationManager::GetLocalizedString("CLIENT_INFO_0") + "</color>"));
    for (const char* key : {"CLIENT_INFO_1", "CLIENT_INFO_2"}) {
        EXPECT_FALSE(said.contains("<color=red>" + LocalizationManager::GetLocalizedString(key) + "</color>")) << key;
    }
    EXPECT_EQ(till->GetQueueLength(), 4) << "the four still wait";
    EXPECT_FALSE(finished.contains(clients[0].get()));

    ServeFront();
    EXPECT_TRUE(finished.contains(clients[0].get()));
    // Time for the three to walk up. Afterwards customer 1 stands at place 0, customer 2 at place
    // 1 and customer 3 at place 2.
    RunSeconds(4);
    ASSERT_EQ(till->GetQueueLength(), 3);
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(Near(*clients[i], Place(i - 1))) << "customer " << i;
    EXPECT_EQ(till->CurrentClient(), clients[1].get());
}

// Blocks the place at the counter while the second customer waits for it, then puts it back, to
// show that a failed move up keeps the customer in its old place and is repeated.
TEST_F(CustomerCheckoutTest, AMoveUpRefusedForWantOfAPathIsTriedAgainUntilItIsTaken) {
    std::vector<Ref<StoreClient>> clients = SendQueue(2);
    ASSERT_EQ(till->GetQueueLength(), 2);
    Transform& pay = *Place(0);
    // Copied before the place is moved, since it is needed to put the place back. The walkable
    // area ends at x = 7 and z = 10, so 40, 40 lies far outside it.
    const Vec3 counterSide = pay.Position();
    pay.SetPosition(Vec3{40, 0, 40});  // off the floor: no path leads there
    ServeFront();
    RunSeconds(3);
    EXPECT_TRUE(Near(*clients[1], Place(1))) << "the refused step leaves it standing";
    EXPECT_NE(till->CurrentClient(), clients[1].get());
    pay.SetPosition(counterSide);
    RunSeconds(5);
    EXPECT_TRUE(Near(*clients[1], &pay)) << "a later try took it up";
    EXPECT_EQ(till->CurrentClient(), clients[1].get());
    // The goods are laid down once, on arrival, however many tries the move took.
    EXPECT_EQ(till->CheckoutedProducts().size(), 1u);
}

// Each round serves one customer completely, since the kind of payment follows from the number of
// checkouts already saved: none gives cash and one gives card. The two rounds therefore cannot
// change places.
TEST_F(CustomerCheckoutTest, TheHeldOutMoneyIsTappableOnlyFromTheSeatAndTheFirstPaymentsAreCashThenCard) {
    std::vector<Ref<StoreClient>> clients = SendQueue(2);
    InteractionSystem& hands = *InteractionSystem::Instance;
    for (CheckoutType expected : {CheckoutType::Cash, CheckoutType::Card}) {
        SCOPED_TRACE(static_cast<int>(expected));
        StoreClient& front = *static_cast<StoreClient*>(till->CurrentClient());
        till->OnInteractionAction(hands);
        RunSeconds(0.6f);
        till->CheckoutedProducts().back()->OnInteractionAction(hands);
        ASSERT_TRUE(front.StartedPayment());
        EXPECT_EQ(front.PaymentKind(), expected);
        PaymentObject* payment = front.GetMoneyPos()->object().GetComponentInChildren<PaymentObject>();
        ASSERT_NE(payment, nullptr);
        ASSERT_EQ(payment->GetPaymentType(), expected);
        RunSeconds(1.1f);
        EXPECT_TRUE(payment->CanInteract()) << "the seated player may take it";

        // A cashier comes and goes while the customer holds its money out; the player stood up for it.
        till->SetOccupiedByWorker(true);
        EXPECT_FALSE(payment->CanInteract());
        till->SetOccupiedByWorker(false);
        EXPECT_FALSE(payment->CanInteract()) << "nobody sits at the counter";
        // The tap is sent although CanInteract() is false, which shows that the action checks the
        // seat itself and does not rely on its caller.
        payment->OnInteractionAction(hands);
        EXPECT_FALSE(till->IsPaymentOpen()) << "a tap from afar does nothing";

        till->OnInteractionAction(hands);
        EXPECT_TRUE(payment->CanInteract());
        payment->OnInteractionAction(hands);
        // The second tap must not disturb the payment that the first one opened.
        payment->OnInteractionAction(hands);
        ASSERT_TRUE(till->IsPaymentOpen());
        if (expected == CheckoutType::Card) {
            RunSeconds(0.6f);
            EXPECT_EQ(payment->transform().Parent(), till->CardPos()) << "the card lies at the terminal";
            EXPECT_TRUE(till->TryPayWithCard(till->CurrentPayment()));
        } else {
            // Handing over exactly the required change is what makes ConfirmChange() answer OK.
            till->AddMoreChange(Load<const Template>("templates/checkout/money/bill-1"), till->RequiredChange());
            EXPECT_EQ(till->ConfirmChange(), GiveChangeResult::OK);
        }
        EXPECT_TRUE(finished.contains(&front));
        // The next customer has to walk up and lay its item down before the following round reads
        // CurrentClient().
        RunSeconds(5);
    }
    EXPECT_EQ(DataSaver::Instance->GetCheckouts(), 2);
}

// Covers both ends of a visit without a path: first every place in the queue is out of reach, then
// the only door is.
TEST_F(CustomerCheckoutTest, NoPathToTheQueueIsSaidAndTriedAgainAndAnUnreachableExitIsLeftForAnother) {
    Transform& queue = FindObject("Scene/Store/Checkouts/Checkout/Queue")->transform();
    // The places are children of this object, so moving it takes all of them along.
    queue.SetPosition(Vec3{40, 0, 40});  // every place off the floor
    StoreClient& client = SendShopping();
    // Turns false when the customer is destroyed, which the last check uses as proof that it got
    // out.
    Ref<StoreClient> alive = &client;
    RunSeconds(12);
    EXPECT_GE(client.CurrentTries(), 2);
    EXPECT_EQ(till->GetQueueLength(), 0);
    std::set<std::string> said;
    for (WorldLabel* label : client.GetInfoPos()->object().GetComponentsInChildren<WorldLabel>())
        said.insert(label->Text());
    EXPECT_TRUE(said.contains("<color=red>" +
                              LocalizationManager::GetLocalizedString("CLIENT_INFO_NO_PATH_TO_CHECKOUT") + "</color>"));

    // Sent out through a door that cannot be reached, it tries another every second until one can.
    Transform& door = FindObject("Scene/Customers/Spawner/Door")->transform();
    const Vec3 doorway = door.Position();
    // The scene has a single door, so each new try picks this same one and fails until it is moved
    // back.
    door.SetPosition(Vec3{-40, 0, 40});
    ClientManager::Instance->LeaveShop(client);
    EXPECT_TRUE(finished.contains(&client));
    // Long enough for three tries a second apart, after which the customer must still exist and
    // still want to leave.
    RunSeconds(3.5f);
    ASSERT_TRUE(alive);
    EXPECT_EQ(client.CurrentDestination(), ClientDestionation::Exit);
    door.SetPosition(doorway);
    RunSeconds(12);
    EXPECT_FALSE(alive) << "it walked out at the next try and was removed at the door";
}

// From two saved checkouts on, the kind is random. If both kinds are equally likely, 50 draws miss
// one of them with a chance of 2 × 0.5^50, about 2 in 10^15.
TEST_F(CustomerCheckoutTest, AfterTwoCheckoutsEitherKindIsDrawn) {
    StoreClient& client = SendShopping();
    DataSaver::Instance->IncreaseCheckouts();
    DataSaver::Instance->IncreaseCheckouts();
    std::set<CheckoutType> drawn;
    for (int i = 0; i < 50; ++i) drawn.insert(client.GetCheckoutType());
    EXPECT_EQ(drawn.size(), 2u);
}

// Follows the tattoo payment from start to end: no token without a cashier or a seated player,
// then the token, the summary, the tap, the money and the change.
TEST_F(CustomerCheckoutTest, ATattooedCustomerWaitsForTheSeatAndItsTokenChargesThePriceTimesTheScore) {
    auto painting = std::make_shared<const Texture>(Image(IVec2{4, 4}));
    StoreClient& client = SendTattooed(0.5f, TattooQuality::Good, painting, false);
    RunSeconds(2);
    EXPECT_FALSE(till->WaitForScanTattooObject()) << "nobody sits at the counter to take it";

    InteractionSystem& hands = *InteractionSystem::Instance;
    till->OnInteractionAction(hands);
    ASSERT_TRUE(till->WaitForScanTattooObject());
    Ref<TattooScanObject> token = till->TattooScanObjectOnCheckout();
    EXPECT_EQ(token->transform().Parent(), client.GetMoneyPos()) << "held out like money";
    EXPECT_EQ(token->Design(), &Load<TattooData>("data/tattoos/designs/anchor"));
    EXPECT_TRUE(Summary().IsActive());
    EXPECT_EQ(SummaryText("Header"), LocalizationManager::GetLocalizedString("UI_TATTOO_SUMMARY"));
    EXPECT_EQ(SummaryText("Accuracy"), "Accuracy: <color=yellow>50%</color>");
    EXPECT_EQ(SummaryPicture("Design"), Load<TattooData>("data/tattoos/designs/anchor").Icon());
    EXPECT_EQ(SummaryPicture("Painting"), painting.get()) << "the player's own strokes beside the design";
    // A language chosen while the summary shows writes it again.
    LocalizationManager::SelectLocale("de");
    EXPECT_EQ(SummaryText("Header"), "Tattoo-Übersicht");
    EXPECT_EQ(SummaryText("Accuracy"), "Genauigkeit: <color=yellow>50%</color>");
    // The chosen language outlasts this check, so it is set back before the rest of the test runs.
    LocalizationManager::SelectLocale("en");
    EXPECT_EQ(SummaryText("Header"), "Tattoo summary");

    // The two waits lie on either side of the one second delay: 0.9 s is too early and 1.1 s is
    // enough.
    RunSeconds(0.9f);
    EXPECT_FALSE(token->CanInteract()) << "a second passes before it can be tapped";
    RunSeconds(0.2f);
    ASSERT_TRUE(token->CanInteract());
    till->Leave();
    EXPECT_FALSE(token->CanInteract()) << "only from the seat";
    EXPECT_FALSE(Summary().IsActive());
    // Sitting down again brings the summary back and makes the token tappable with no second
    // delay.
    till->OnInteractionAction(hands);
    EXPECT_TRUE(token->CanInteract());
    EXPECT_TRUE(Summary().IsActive());
    token->OnInteractionAction(hands);
    // Tapped twice on purpose: charging both taps would give 4.00 instead of 2.00.
    token->OnInteractionAction(hands);
    EXPECT_FLOAT_EQ(till->CurrentPayment(), 2.0f) << "4.00 for half of it, charged once";
    EXPECT_FALSE(Summary().IsActive());
    // A destroyed object goes away with the next frame, so the Ref is checked only after one has
    // run.
    RunFrames(1);
    EXPECT_FALSE(token) << "the token is gone";

    ASSERT_TRUE(client.StartedPayment());
    // The save holds no checkout yet, so this first payment is cash and is settled with change.
    PaymentObject* cash = client.GetMoneyPos()->object().GetComponentInChildren<PaymentObject>();
    ASSERT_NE(cash, nullptr);
    RunSeconds(1.1f);
    cash->OnInteractionAction(hands);
    // Read just before the change is confirmed, so the difference is what this one sale brings in:
    // the money taken less the change given.
    const float before = DataSaver::Instance->GetDollars();
    till->AddMoreChange(Load<const Template>("templates/checkout/money/bill-1"), till->RequiredChange());
    ASSERT_EQ(till->ConfirmChange(), GiveChangeResult::OK);
    EXPECT_NEAR(DataSaver::Instance->GetDollars() - before, 2.0f, 0.001f);
    EXPECT_TRUE(finished.contains(&client));
}

// With a worker at the checkout the token is laid at once, but it stays out of the player's reach
// until the player sits down.
TEST_F(CustomerCheckoutTest, ATokenLaidForACashierIsTappableOnlyOnceThePlayerTakesTheSeatAfterTheCashierLeft) {
    till->SetOccupiedByWorker(true);
    SendTattooed(0.875f, TattooQuality::Awesome, nullptr, false);
    ASSERT_TRUE(till->WaitForScanTattooObject()) << "laid at once for the cashier";
    Ref<TattooScanObject> token = till->TattooScanObjectOnCheckout();
    // Longer than the one second delay, so a token that still cannot be tapped is held back by the
    // seat and not by the delay.
    RunSeconds(2);
    EXPECT_FALSE(token->CanInteract()) << "the cashier scans it, not the player";
    EXPECT_FALSE(Summary().IsActive());

    till->SetOccupiedByWorker(false);  // the cashier went home before scanning it
    RunSeconds(2);
    EXPECT_FALSE(token->CanInteract());

    InteractionSystem& hands = *InteractionSystem::Instance;
    till->OnInteractionAction(hands);
    EXPECT_TRUE(token->CanInteract()) << "the seated player takes it at once";
    EXPECT_TRUE(Summary().IsActive());
    // 0.875 is 87.5 %, shown rounded up to 88, while the charge uses the unrounded score: 4.00 ×
    // 0.875 = 3.50.
    EXPECT_EQ(SummaryText("Accuracy"), "Accuracy: <color=green>88%</color>");
    EXPECT_EQ(SummaryPicture("Painting"), &Load<const Texture>("art/checkout/no-painting"))
        << "without a painting the board says so";
    token->OnInteractionAction(hands);
    EXPECT_FLOAT_EQ(till->CurrentPayment(), 3.5f);
}

// The order at the counter is goods, token, money. The customer holds out its money only after the
// token has been tapped, so a single payment covers both sums.
TEST_F(CustomerCheckoutTest, ATattooedShopperPaysForItsGoodsAndItsTattooTogether) {
    StoreClient& client = SendTattooed(1, TattooQuality::Awesome, nullptr, true);
    InteractionSystem& hands = *InteractionSystem::Instance;
    till->OnInteractionAction(hands);
    RunSeconds(0.6f);
    ASSERT_EQ(till->CheckoutedProducts().size(), 1u);
    EXPECT_FALSE(till->WaitForScanTattooObject()) << "the goods come first";
    till->CheckoutedProducts().back()->OnInteractionAction(hands);
    ASSERT_TRUE(till->WaitForScanTattooObject());
    EXPECT_FALSE(client.GetMoneyPos()->object().GetComponentInChildren<PaymentObject>()) << "no money yet";
    RunSeconds(1.1f);
    till->TattooScanObjectOnCheckout()->OnInteractionAction(hands);
    EXPECT_FLOAT_EQ(till->CurrentPayment(), 6.0f) << "2.00 of juice and the whole 4.00 tattoo";
    EXPECT_TRUE(client.GetMoneyPos()->object().GetComponentInChildren<PaymentObject>());
}

}  // namespace
}  // namespace ink

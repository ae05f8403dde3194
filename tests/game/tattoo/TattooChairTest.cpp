/*
 * Plays the tattooing chair of a whole parlour scene against the customer manager, the interaction
 * system and the store. The fixture spawns the scene and waits for the saved data to load, so a
 * test starts with a chair ready for use. Its helpers then stock the shelf, seat a customer or run
 * frames until a condition holds. The main tests follow the chair through its states: free,
 * reserved by a walking customer, occupied, dirty, and free again after cleaning. Others check who
 * is sent to the shop and when. The last test drives the complete game through scripts and a
 * restart.
 */
#include <functional>
#include <sstream>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/Files.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/customers/ClientManager.h"
#include "game/customers/StoreClient.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/Store.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "game/tattoo/TattooingClient.h"
#include "game/tattoo/TattoosManager.h"
#include "playtest/Driver.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// The parlour of the tests' content: one chair, one shelf and customers that come from the street.
class TattooChairTest : public InterfaceTest {
protected:
    // Each test begins with the plain parlour already open; one that needs different content must
    // tear this world down before it calls Open again.
    TattooChairTest() { Open(R"({ "template": "test/parlour" })"); }

    // Spawns a scene and returns once the game can be used. The managers are reached through their
    // static Instance, so they exist only after this.
    void Open(std::string_view scene) {
        Spawn(scene);
        // The limit of 600 frames keeps a load that never ends from hanging the run. Nothing is
        // asserted here, so such a failure shows up in the test's own first checks.
        for (int frames = 0; !GameManager::Instance->DataLoaded && frames < 600; ++frames) RunFrames(1);
        RunFrames(2);
    }

    // The chair is looked up on each call and not kept, so the helper still works after a test has
    // replaced the world.
    TattooingChairFurniture& Chair() {
        return *FindObject("Scene/Store/Other/Chair")->GetComponent<TattooingChairFurniture>();
    }
    ClientManager& Manager() { return *ClientManager::Instance; }
    InteractionSystem& Interaction() { return *InteractionSystem::Instance; }

    /// The customers in the shop, newest last.
    std::vector<StoreClient*> Customers() {
        // The manager's list may hold references whose customer is already destroyed; those are
        // skipped, so every pointer returned can be used. The pointers are plain ones and last no
        // longer than the customers do.
        std::vector<StoreClient*> customers;
        for (const Ref<StoreClient>& client : Manager().ShoppingClients()) {
            if (client) customers.push_back(client.get());
        }
        return customers;
    }

    /// Puts goods on the shelf that a shopper would buy.
    void StockTheShelf() {
        // ASSERT macros need a function that returns void, which this helper does. A failure
        // inside it ends the helper and not the calling test.
        Cupboard& unit = *FindObject("Scene/Store/Cupboards/Unit")->GetComponent<Cupboard>();
        unit.AddProducts(1, 6, 0);
        ASSERT_FALSE(Environment::Instance->GetStore()->GetFullCupboardParts().empty());
    }

    /// A tattoo customer sent to the chair, walked there and seated.
    TattooingClient& SeatedCustomer() {
        // This helper returns a reference, so it can use only EXPECT, which records a failure and
        // goes on. The customer just sent is the last in the list, which is why back() finds it.
        EXPECT_TRUE(Manager().TryGenerateNewTattooingClient());
        TattooingClient& customer = *Customers().back()->TattooingClient();
        EXPECT_TRUE(RunUntil([&] { return Chair().HasSittingPlayer(); }));
        return customer;
    }

    // Checks the condition before each frame and once more after the time is up, so a condition
    // met by the very last frame still counts. The result has to be asserted by the caller.
    bool RunUntil(const std::function<bool()>& done, float seconds = 30) {
        for (const double end = Time::Now() + seconds; Time::Now() < end;) {
            if (done()) return true;
            RunFrames(1);
        }
        return done();
    }

    // The action depends on the chair's state: START_TATTOOING while a customer waits in it, CLEAN
    // while it is dirty.
    ActionType DefaultAction() { return Chair().GetDefaultAction(Interaction())->ActionType(); }

    /// What the customer says over its head now.
    static std::vector<std::string> Said(StoreClient& client) {
        std::vector<std::string> texts;
        // Collects the labels under the customer's info position in the order the search gives
        // them. An empty result means that nothing is being said.
        for (WorldLabel* label : client.GetInfoPos()->object().GetComponentsInChildren<WorldLabel>()) {
            texts.push_back(label->Text());
        }
        return texts;
    }
};

TEST_F(TattooChairTest, AReservedChairTakesNobodyElseCannotBeTappedOrMovedAndSeatsItsCustomerWithTheWishCloud) {
    ASSERT_TRUE(Chair().IsAvailable());
    ASSERT_TRUE(Manager().TryGenerateNewTattooingClient());
    StoreClient& client = *Customers().back();
    TattooingClient& customer = *client.TattooingClient();
    EXPECT_EQ(client.CurrentDestination(), ClientDestionation::TattooingChair);
    // The reservation is made as the customer is sent, long before it arrives: the chair knows its
    // incoming client without a single frame having run.
    EXPECT_EQ(Chair().IncomingClient(), &customer);
    EXPECT_FALSE(Chair().IsAvailable());
    // With nobody seated and nothing to clean, a reserved chair has no action to offer.
    EXPECT_FALSE(Chair().CanBeInteracted(Interaction()));
    EXPECT_FALSE(Manager().TryGenerateNewTattooingClient()) << "one customer to a chair";
    Chair().OnLongClick();
    EXPECT_FALSE(Chair().IsGrabbed()) << "a reserved chair stays where the customer walks to";

    // From here the walk is played for real, so reaching the seat also proves that the chair can
    // be reached in this scene.
    ASSERT_TRUE(RunUntil([&] { return Chair().HasSittingPlayer(); }));
    EXPECT_EQ(Chair().SittingClient(), &customer);
    // Sitting down moves the customer from the incoming place to the sitting one. Were it left in
    // both, the chair would still count as reserved after the customer had gone.
    EXPECT_EQ(Chair().IncomingClient(), nullptr);
    EXPECT_TRUE(Chair().WaitForServe());
    EXPECT_TRUE(Chair().CanBeInteracted(Interaction()));
    EXPECT_EQ(DefaultAction(), ActionType::START_TATTOOING);
    EXPECT_FALSE(Chair().SupportsLongClick()) << "a tap starts the tattoo; nothing moves the chair now";
    EXPECT_LT(Distance(customer.transform().Position(), Chair().GetClientSitPosition()), 0.01f);

    ASSERT_NE(customer.WantedTattooData(), nullptr);
    // The wish has to be a design that the tattoos manager can find by its product id, not just
    // any data object.
    EXPECT_TRUE(TattoosManager::Instance->GetTattooData(customer.WantedTattooData()->ProductId()));
    EXPECT_NE(customer.BodyPartData(), nullptr);
    ASSERT_TRUE(customer.TattooCloud()->IsActive());
    // Compares the pointers: the cloud shows the design's own icon and not a copy of it.
    EXPECT_EQ(customer.WantedTattooCloudImage()->sprite.get(), customer.WantedTattooData()->Icon());
    Chair().StartTattooingByWorker();
    EXPECT_FALSE(customer.TattooCloud()->IsActive()) << "the cloud goes when the tattoo begins";
    // Once the tattoo is under way the chair offers nothing, so a second tap cannot start it
    // again.
    EXPECT_FALSE(Chair().CanBeInteracted(Interaction()));
}

TEST_F(TattooChairTest, AWorkersTattooIsPerfectAndLeavesTheChairDirtyUntilALongPressCleansIt) {
    TattooingClient& customer = SeatedCustomer();
    StoreClient& client = *customer.StoreClient();
    // Start and end follow each other with no frame between, so the checks below see the result
    // itself, before any time has passed.
    Chair().StartTattooingByWorker();
    Chair().OnEndTattoingByWorker();

    EXPECT_TRUE(customer.HasDoneTattoo());
    EXPECT_TRUE(customer.TattooDoneByWorker());
    // A worker always delivers the wished design with a full score of 1, which lies in the Awesome
    // range that starts at 0.75.
    EXPECT_EQ(customer.DoneTattooData(), customer.WantedTattooData());
    EXPECT_FLOAT_EQ(customer.DoneTattooScore(), 1);
    EXPECT_EQ(customer.DoneTattooQuality(), TattooQuality::Awesome);
    // The original and the finished picture are both the design's icon here. After a player's
    // tattoo they differ, since the finished one then holds the player's strokes.
    EXPECT_EQ(customer.OriginalSprite().get(), customer.WantedTattooData()->Icon());
    EXPECT_EQ(customer.DoneSprite().get(), customer.WantedTattooData()->Icon());
    EXPECT_THAT(Said(client),
                testing::ElementsAre(LocalizationManager::GetLocalizedString("CLIENT_AWESOME_TATTOO_INFO")));
    EXPECT_NE(client.transform().Find("Reaction Happy"), nullptr);
    // No frame has run since the end of the tattoo, so the customer is put at the get-up position
    // at once and does not walk there.
    EXPECT_LT(Distance(client.transform().Position(), Chair().GetClientGetUpPosition()), 0.01f);

    // The chair is dirty: it stinks, offers CLEAN and takes no customer.
    EXPECT_FALSE(Chair().HasSittingPlayer());
    // Being empty is not enough to be available: the dirt alone keeps the chair from being offered
    // to the next customer.
    EXPECT_TRUE(Chair().IsDirty());
    EXPECT_TRUE(Chair().StinkEffect()->IsEmitting());
    EXPECT_EQ(DefaultAction(), ActionType::CLEAN);
    EXPECT_FALSE(Chair().IsAvailable());
    EXPECT_FALSE(Manager().TryGenerateNewTattooingClient());
    // 3.9 s leaves 0.4 s after the 3.5 s of the reaction for the label to shrink and go.
    RunSeconds(3.9f);
    EXPECT_THAT(Said(client),
                testing::Not(testing::Contains(LocalizationManager::GetLocalizedString("CLIENT_AWESOME_TATTOO_INFO"))))
        << "the reaction shows for 3.5 s and then shrinks away";

    // A long press cleans it, once, and then it is free again. The press, not the cleaning, asks for an
    // interstitial, which the services library, not started here, turns down with a line.
    Spawn(R"({ "name": "AdvertisingManager", "components": { "AdvertisingManager": {} } })");
    // Counts the cleanings through the chair's static event, which belongs to no single chair.
    int cleaned = 0;
    TattooingChairFurniture::OnClean.Subscribe(this, [&] { ++cleaned; });
    ASSERT_TRUE(Chair().SupportsLongClick());
    // Starts the capture just before the press, so that only lines caused by the cleaning are
    // counted.
    LogCapture log;
    // The long press cleans already. The direct Clean() after it meets a clean chair and must not
    // raise the event again, hence a count of one.
    Chair().HandleLongClick();
    Chair().Clean();
    // The handler holds a reference to the local counter and the event outlives this test, so it
    // has to be removed before the function returns.
    TattooingChairFurniture::OnClean.Unsubscribe(this);
    EXPECT_EQ(cleaned, 1);
    EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("OrvexAdsManager is not initialized!")).Times(1));
    EXPECT_FALSE(Chair().IsDirty());
    // Emission stops at once, but particles already in the air stay until the glints clear them.
    // That is why emitting and particle count are checked apart.
    EXPECT_FALSE(Chair().StinkEffect()->IsEmitting());
    EXPECT_GT(Chair().StinkEffect()->ParticleCount(), 0) << "the haze drifts on a moment";
    RunSeconds(0.4f);
    EXPECT_NE(FindObject("Chair Cleaned"), nullptr) << "the glints come";
    EXPECT_EQ(Chair().StinkEffect()->ParticleCount(), 0) << "and wipe it away";
    EXPECT_FALSE(Chair().IsGrabbed()) << "the press that cleans does not also lift the chair";
    EXPECT_TRUE(Chair().IsAvailable());
    EXPECT_TRUE(Manager().TryGenerateNewTattooingClient());
}

TEST_F(TattooChairTest, ACarriedChairTakesNobodyAndOnlyAFreeOneIsLifted) {
    // The same long press has two meanings: it lifts a free chair and cleans a dirty one. Both are
    // tried here on one chair.
    Chair().HandleLongClick();
    ASSERT_TRUE(Chair().IsGrabbed()) << "a long press lifts a free chair";
    EXPECT_FALSE(Chair().IsAvailable());
    EXPECT_FALSE(Manager().TryGenerateNewTattooingClient());
    // Ending a carry takes two steps, since both sides know of it: the chair is set down, and the
    // interaction system forgets what it was holding.
    Chair().SetOnPlace();
    Interaction().ResetGrabbed();
    EXPECT_TRUE(Chair().IsAvailable());

    // Sets the dirt directly, so that the second half needs no customer and no tattoo.
    Chair().SetDirty(true);
    Chair().HandleLongClick();
    EXPECT_FALSE(Chair().IsGrabbed()) << "a dirty one is cleaned instead";
    EXPECT_FALSE(Chair().IsDirty());
}

TEST_F(TattooChairTest, ACustomerThatGoesBeforeItSitsFreesItsChair) {
    ASSERT_TRUE(Manager().TryGenerateNewTattooingClient());
    ASSERT_FALSE(Chair().IsAvailable());
    // Removes the customer while it is still walking, so the chair is reserved and never sat in.
    // Without a release on this path the chair would stay taken for good.
    Destroy(Customers().back()->object());
    RunFrames(2);
    EXPECT_TRUE(Chair().IsAvailable());
    // Being available is not only a flag: the manager really can reserve the chair again.
    EXPECT_TRUE(Manager().TryGenerateNewTattooingClient());
}

TEST_F(TattooChairTest, BeforeTheFirstTattooOnlyTattooCustomersComeOnePerFreeChairAndThenShoppersToo) {
    StockTheShelf();
    // The rule tested hangs on this count, so the test makes sure that it starts at zero.
    ASSERT_EQ(DataSaver::Instance->GetDoneTattoosCount(), 0);
    ASSERT_TRUE(Manager().TryGenerateNewClient());
    EXPECT_EQ(Customers().back()->CurrentDestination(), ClientDestionation::TattooingChair);
    EXPECT_FALSE(Manager().TryGenerateNewClient()) << "no free chair, and the stocked shelf does not count yet";
    // The refused request must not leave a half-made customer in the list.
    EXPECT_EQ(Customers().size(), 1u);

    DataSaver::Instance->IncreaseDoneTattoosCount();
    // The chair is still reserved by the first customer, so the shelf is the only place left to
    // go. That makes this arrival certain, although a free chair would draw three in four.
    ASSERT_TRUE(Manager().TryGenerateNewClient());
    EXPECT_EQ(Customers().back()->CurrentDestination(), ClientDestionation::Shelf);
}

TEST_F(TattooChairTest, AfterTheFirstTattooThreeArrivalsInFourComeForATattooWhileTheChairIsFree) {
    StockTheShelf();
    DataSaver::Instance->IncreaseDoneTattoosCount();
    int tattoo = 0;
    // 200 arrivals should bring about 150 tattoo customers. The tolerance of 0.08 accepts roughly
    // 134 to 166, about 2.6 standard deviations for independent draws. Fewer arrivals would need a
    // wider tolerance.
    constexpr int arrivals = 200;
    for (int i = 0; i < arrivals; ++i) {
        ASSERT_TRUE(Manager().TryGenerateNewClient());
        StoreClient& client = *Customers().back();
        if (client.CurrentDestination() == ClientDestionation::TattooingChair) ++tattoo;
        // The list is emptied first, so that the next arrival is again the last and only entry,
        // and then the customer itself is destroyed to free the chair.
        Manager().ShoppingClients().clear();
        Destroy(client.object());
        RunFrames(1);
        // Every draw needs a free chair. A reservation left over from the turn before would send a
        // shopper and pull the share down.
        ASSERT_TRUE(Chair().IsAvailable());
    }
    EXPECT_NEAR(tattoo / static_cast<float>(arrivals), 0.75f, 0.08f);
}

TEST_F(TattooChairTest, WithoutADesignToWishForNoTattooCustomerIsSent) {
    // The constructor has already opened the usual parlour. That world has to go and the engine
    // has to start again before the changed scene is spawned, or two sets of managers would meet.
    world.reset();
    Reboot();
    Open(R"({ "template": "test/parlour", "overrides": {
        "TattoosManager": { "components": { "TattoosManager": { "LicensedTattoos": [] } } } } })");
    // These two checks rule out other reasons for a refusal: the override took effect and the
    // chair is free, so only the missing design can be the cause.
    ASSERT_TRUE(TattoosManager::Instance->AvailableTattoos().empty());
    ASSERT_TRUE(Chair().IsAvailable());
    EXPECT_FALSE(Manager().TryGenerateNewClient());
    EXPECT_FALSE(Manager().TryGenerateNewTattooingClient());
    EXPECT_TRUE(FindObject("Scene/Clients/Spawner/People")->transform().Children().empty())
        << "nobody made and dropped";
}

/// Nothing of a chair but its place is kept: after a restart a chair left dirty is clean, stinks no more and is free.
TEST(TattooChairSaveTest, AfterLoadingEveryChairIsCleanAndEmpty) {
    // Declared before the driver, so it is destroyed after it: the directory has to outlive the
    // game that uses it.
    const TempDir data;
    std::ostringstream out;
    playtest::Driver driver{playtest::Driver::Headless({640, 360}, {}, data.Path(), 1), out};
    // Each call continues the same driver, so the game goes on from where the script before it
    // stopped.
    const auto play = [&](const char* script) {
        driver.Run(playtest::ParseScript(script, "chair.play"), "chair.play");
    };
    // Asks the store for the chair each time. The restart builds the game anew, so a pointer kept
    // from before it could not be used afterwards.
    const auto chair = [] { return Environment::Instance->GetStore()->GetTattooingChairFurniture().front(); };
    play("wait 0.5\ntap widget AgeOk\ntap widget SummaryAccept\nwait 3\n");
    chair()->SetDirty(true);
    // The dirt is set before the wait and the loss of focus, so whatever is saved on the way to
    // the restart is saved while the chair is dirty.
    play("wait 4\nfocus lost\nwait 0.2\nfocus gained\nrestart\nwait 3\n");
    EXPECT_FALSE(chair()->IsDirty());
    EXPECT_FALSE(chair()->StinkEffect()->IsEmitting());
    EXPECT_TRUE(chair()->IsAvailable());
}

}  // namespace
}  // namespace ink

/*
 * Drives a tattoo maker and a cleaner through their jobs at one chair, stepping frames and reading
 * what the chair, the customer and the worker's brain report. A test seats a customer or dirties
 * the chair, hires a worker from its service, then runs frames until the brain reaches the wanted
 * state. A finished tattoo leaves the chair dirty, and that is what gives the cleaner its work.
 * Taps, dialog answers and the change to night are sent by direct calls, so the tests decide at
 * which moment of a job they fall.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/core/SoundEngine.h"
#include "game/customers/StoreClient.h"
#include "game/customers/WalkingClient.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/services/StoreServicesManager.h"
#include "game/services/TattooCleanerWorkerService.h"
#include "game/services/TattooMakerWorkerService.h"
#include "game/shop/Environment.h"
#include "game/shop/Store.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "game/tattoo/TattooingClient.h"
#include "game/ui/AcceptOrRejectGenericDialog.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/shop/ShopScreen.h"
#include "game/workers/WorkerBrainTattooCleaner.h"
#include "game/workers/WorkerBrainTattooMaker.h"
#include "game/workers/WorkerManager.h"
#include "game/workers/WorkerNPC.h"
#include "game/workers/WorkerSpawner.h"

namespace ink {
namespace {

using Maker = WorkerBrainTattooMaker::State;
using Cleaner = WorkerBrainTattooCleaner::State;

/// The parlour of the tests' content with the game's tattoo maker and cleaner services, on a fresh save.
class TattooWorkersTest : public InterfaceTest {
protected:
    TattooWorkersTest() {
        Spawn(R"({ "template": "test/parlour" })");
        // Loading goes on over several frames, so up to 600 are stepped until the flag is set. The
        // services are looked up after that.
        for (int frames = 0; !GameManager::Instance->DataLoaded && frames < 600; ++frames) RunFrames(1);
        // GetByID is narrowed by dynamic_cast, so the field stays null when the service is of
        // another type.
        maker = dynamic_cast<TattooMakerWorkerService*>(StoreServicesManager::Instance->GetByID("tattoo_maker"));
        cleaner = dynamic_cast<TattooCleanerWorkerService*>(StoreServicesManager::Instance->GetByID("tattoo_cleaner"));
        RunFrames(2);
    }

    TattooingChairFurniture& Chair() {
        return *FindObject("Scene/Store/Other/Chair")->GetComponent<TattooingChairFurniture>();
    }
    // The position is read anew at each call. A test that moves the chair thus gets the approach
    // points at the new place.
    Vec3 PointOf(const char* name) {
        return FindObject(std::string("Scene/Store/Other/Chair/") + name)->transform().Position();
    }

    /// A customer sitting in the chair and waiting to be served, as one that walked there does.
    TattooingClient& SeatCustomer() {
        SceneObject& body = Spawn(R"({ "template": "templates/customers/customer-0" })");
        body.transform().SetPosition(PointOf("Left"));
        TattooingClient& customer = *body.GetComponent<TattooingClient>();
        // The customer learns its chair and the chair expects the customer before SitClient, so
        // both sides know each other when the seat is taken.
        customer.TargetTattooingChair(&Chair());
        Chair().AddIncomingClient(customer);
        Chair().SitClient(customer);
        return customer;
    }

    /// A worker of the service put straight to work where it stands, as a running service's morning brings it.
    WorkerNPC& Hire(WorkerService& service, Vec3 at) {
        WorkerNPC* worker =
            WorkerManager::Instance->SpawnWorker(*service.GetWorkerPrefab(), *service.GetBrainProvider(), service);
        EXPECT_NE(worker, nullptr);
        // The worker is moved before StartWork, so this spot is where its work begins and the post
        // it walks back to when it has nothing to do.
        worker->Walker()->MoveInstant(at);
        worker->StartWork();
        return *worker;
    }

    // Call this for workers hired from the maker service: for another brain the cast gives null,
    // which is dereferenced at once.
    static WorkerBrainTattooMaker& MakerOf(WorkerNPC& worker) {
        return *dynamic_cast<WorkerBrainTattooMaker*>(worker.Brain());
    }
    static WorkerBrainTattooCleaner& CleanerOf(WorkerNPC& worker) {
        return *dynamic_cast<WorkerBrainTattooCleaner*>(worker.Brain());
    }

    template <class Condition>
    bool RunUntil(Condition condition, float seconds = 40) {
        // The condition is tested before a frame is run, so one that already holds costs no time.
        // The limit is in game time, and the check after the loop catches a condition that came
        // true in the last frame.
        for (const double end = Time::Now() + seconds; Time::Now() < end;) {
            if (condition()) return true;
            RunFrames(1);
        }
        return condition();
    }

    AcceptOrRejectGenericDialog& Dialog() { return *GameManager::Instance->mainUIManager->AcceptOrRejectDialog; }
    void SetPremium(int premium) {
        // Taking off the whole balance first makes the result independent of what was there: with
        // 4 left from an earlier round and 5 asked for, 4 - 4 + 5 gives 5.
        DataSaver::Instance->DecreasePremium(DataSaver::Instance->GetPremium());
        DataSaver::Instance->IncreasePremium(premium);
    }

    TattooMakerWorkerService* maker = nullptr;
    TattooCleanerWorkerService* cleaner = nullptr;
};

TEST_F(TattooWorkersTest,
       TheMakerTattoosTheSeatedCustomerPerfectlyInTenToTwentySecondsAndTheCleanerThenCleansTheChair) {
    ASSERT_TRUE(maker && cleaner);
    TattooingClient& customer = SeatCustomer();
    ASSERT_TRUE(Chair().WaitForServe());
    WorkerNPC& tattooist = Hire(*maker, {-2, 0, 5});
    WorkerNPC& sweeper = Hire(*cleaner, {-3, 0, 6});
    // The chair is still clean, so the cleaner stays at its post until the tattoo is done.
    EXPECT_EQ(CleanerOf(sweeper).GetState(), Cleaner::Waiting);

    ASSERT_TRUE(RunUntil([&] { return MakerOf(tattooist).GetState() == Maker::Making; }));
    // The start is noted at the first check that sees Making, so it can lie up to a frame after
    // the real one. The tolerances on the measured time below allow for this.
    const double started = Time::Now();
    EXPECT_TRUE(Chair().IsWorkerDoingTattoo());
    EXPECT_FALSE(Chair().CanBeInteracted(*InteractionSystem::Instance)) << "the player cannot take over the chair";
    // Either approach point will do for the worker, so the distance to the nearer one counts.
    EXPECT_LT(std::min(Distance(tattooist.transform().Position(), PointOf("Left")),
                       Distance(tattooist.transform().Position(), PointOf("Right"))),
              0.2f);
    EXPECT_GE(MakerOf(tattooist).maxMakingTime(), 10);
    EXPECT_LE(MakerOf(tattooist).maxMakingTime(), 20);

    // The limit of 25 seconds lies above the longest job of 20, so running out of time means that
    // the job did not end.
    ASSERT_TRUE(RunUntil([&] { return customer.HasDoneTattoo(); }, 25));
    const double took = Time::Now() - started;
    EXPECT_GE(took, 10);
    // The longest job of 20 seconds plus 0.2 for noticing its start and end at frame boundaries.
    EXPECT_LE(took, 20.2);
    EXPECT_NEAR(took, MakerOf(tattooist).maxMakingTime(), 0.2);
    EXPECT_FLOAT_EQ(customer.DoneTattooScore(), 1);
    EXPECT_EQ(customer.DoneTattooQuality(), TattooQuality::Awesome);
    EXPECT_EQ(customer.DoneTattooData(), customer.WantedTattooData());
    EXPECT_FALSE(Chair().HasSittingPlayer()) << "the customer stood up";
    EXPECT_TRUE(Chair().IsDirty());
    EXPECT_EQ(MakerOf(tattooist).GetState(), Maker::Waiting);
    EXPECT_TRUE(tattooist.CanInteract());

    int cleaned = 0;
    // The counter tells one cleaning from a repeated one, which the chair's dirty flag alone would
    // not show. The fixture is the key for both subscribing and unsubscribing.
    TattooingChairFurniture::OnClean.Subscribe(this, [&] { ++cleaned; });
    ASSERT_TRUE(RunUntil([&] { return CleanerOf(sweeper).GetState() == Cleaner::Cleaning; }));
    EXPECT_TRUE(Chair().WhileCleaning());
    // The chair stays closed to customers for the whole cleaning, not just until the cleaner
    // arrives.
    EXPECT_FALSE(Chair().IsAvailable());
    ASSERT_TRUE(RunUntil([&] { return !Chair().IsDirty(); }, 25));
    TattooingChairFurniture::OnClean.Unsubscribe(this);
    EXPECT_EQ(cleaned, 1);
    EXPECT_FALSE(Chair().WhileCleaning());
    EXPECT_TRUE(Chair().IsAvailable()) << "the next customer may sit";
    EXPECT_EQ(CleanerOf(sweeper).GetState(), Cleaner::Waiting);
    EXPECT_TRUE(RunUntil([&] {
        return Distance(sweeper.transform().Position(), Vec3{-3, 0, 6}) < 0.2f;
    })) << "back at its post";
}

TEST_F(TattooWorkersTest, AJobTakesTheGameTimeDrawnForItAlsoAtTenTimesTheSpeed) {
    TattooingClient& customer = SeatCustomer();
    // Hired right at an approach point, the maker has no walk that the higher speed could change.
    WorkerNPC& tattooist = Hire(*maker, PointOf("Left"));
    Time::SetScale(10);
    ASSERT_TRUE(RunUntil([&] { return MakerOf(tattooist).GetState() == Maker::Making; }));
    const double started = Time::Now();
    ASSERT_TRUE(RunUntil([&] { return customer.HasDoneTattoo(); }, 40));
    // A frame now spans more than a tick: the job ends within a frame of its drawn time, not a frame per tick later.
    EXPECT_NEAR(Time::Now() - started, MakerOf(tattooist).maxMakingTime(), Time::Delta() + 0.1f);
    Time::SetScale(1);
}

TEST_F(TattooWorkersTest, AMakerStandingAtAnApproachPointStartsAtOnce) {
    SeatCustomer();
    // Five centimetres off the point: near enough to count as arrived, yet far enough to show a
    // correction. A worker snapped onto the point would move 0.05 and miss the limit of 0.01
    // below.
    const Vec3 nearby = PointOf("Right") + Vec3{0.05f, 0, 0};
    WorkerNPC& tattooist = Hire(*maker, nearby);
    RunSeconds(0.15f);
    EXPECT_EQ(MakerOf(tattooist).GetState(), Maker::Making);
    EXPECT_LT(Distance(tattooist.transform().Position(), nearby), 0.01f) << "without a step";
}

TEST_F(TattooWorkersTest, AMakerDropsAChairWhoseCustomerIsGoneOnArrivalAndOneItCannotReach) {
    TattooingClient& customer = SeatCustomer();
    WorkerNPC& tattooist = Hire(*maker, {-2, 0, 5});
    ASSERT_TRUE(RunUntil([&] { return MakerOf(tattooist).GetState() == Maker::Walking; }));
    // The player serves the customer while the tattooist is on the way.
    Chair().GetUpClient();
    // Empty and clean, the chair gives the arriving maker nothing to do.
    Chair().SetDirty(false);
    ASSERT_FALSE(Chair().HasSittingPlayer());
    // Waiting for the end of Walking, and not for Waiting itself, lets a wrong change to Making
    // show up as a wrong state in the next check instead of a timeout.
    ASSERT_TRUE(RunUntil([&] { return MakerOf(tattooist).GetState() != Maker::Walking; }));
    EXPECT_EQ(MakerOf(tattooist).GetState(), Maker::Waiting);
    // Both sides have to let go: the worker forgets the chair, and the chair no longer counts as
    // taken by a worker.
    EXPECT_EQ(MakerOf(tattooist).TargetTattooChair(), nullptr);
    EXPECT_FALSE(Chair().IsWorkerDoingTattoo());
    Destroy(customer.object());

    // A chair out of every way's reach, with a customer in it.
    Chair().transform().SetPosition({1.5f, 0, 30});
    // The approach points move with the chair, so this customer sits at its new place.
    SeatCustomer();
    RunSeconds(0.5f);
    EXPECT_EQ(MakerOf(tattooist).GetState(), Maker::Waiting);
    EXPECT_EQ(MakerOf(tattooist).TargetTattooChair(), nullptr) << "dropped, to be looked for again";
    EXPECT_TRUE(RunUntil([&] {
        return Distance(tattooist.transform().Position(), Vec3{-2, 0, 5}) < 0.2f;
    })) << "it waits at its post";
}

TEST_F(TattooWorkersTest, ACleanerDropsAChairThePlayerCleanedWhileItWasOnTheWay) {
    // The chair is dirty before the cleaner is hired, so there is work to walk to from the start.
    Chair().SetDirty(true);
    WorkerNPC& sweeper = Hire(*cleaner, {-3, 0, 6});
    ASSERT_TRUE(RunUntil([&] { return CleanerOf(sweeper).GetState() == Cleaner::Walking; }));
    Chair().Clean();
    ASSERT_TRUE(RunUntil([&] { return CleanerOf(sweeper).GetState() != Cleaner::Walking; }));
    EXPECT_EQ(CleanerOf(sweeper).GetState(), Cleaner::Waiting);
    EXPECT_EQ(CleanerOf(sweeper).TargetTattooChair(), nullptr);
    EXPECT_FALSE(Chair().WhileCleaning());
    EXPECT_TRUE(Chair().IsAvailable());
}

TEST_F(TattooWorkersTest, TheDaysEndEndsTheJobInHandSoThatNoChairStaysTakenOvernight) {
    TattooingClient& customer = SeatCustomer();
    WorkerNPC& tattooist = Hire(*maker, PointOf("Left"));
    ASSERT_TRUE(RunUntil([&] { return MakerOf(tattooist).GetState() == Maker::Making; }));
    // Removing the worker completes its job on the spot: the customer gets the full score and gets
    // up, though the drawn time has not passed.
    tattooist.DestroyInstant();
    EXPECT_TRUE(customer.HasDoneTattoo());
    EXPECT_FLOAT_EQ(customer.DoneTattooScore(), 1);
    EXPECT_FALSE(Chair().IsWorkerDoingTattoo());
    EXPECT_FALSE(Chair().HasSittingPlayer());
    // The second half needs a dirty chair, so the test stops here without one.
    ASSERT_TRUE(Chair().IsDirty());

    WorkerNPC& sweeper = Hire(*cleaner, PointOf("Right"));
    ASSERT_TRUE(RunUntil([&] { return CleanerOf(sweeper).GetState() == Cleaner::Cleaning; }));
    // The same rule for the cleaner: a cleaning cut short counts as done, which opens the chair
    // again.
    sweeper.DestroyInstant();
    EXPECT_FALSE(Chair().IsDirty());
    EXPECT_FALSE(Chair().WhileCleaning());
    EXPECT_TRUE(Chair().IsAvailable()) << "the next morning's first customer may sit";
}

TEST_F(TattooWorkersTest, AMakerKeptAfterTheLayOffQuestionGoesOnToTheChair) {
    TattooingClient& customer = SeatCustomer();
    WorkerNPC& tattooist = Hire(*maker, {-2, 0, 5});
    // The tap has to come during the walk, because a maker already at work answers it with the
    // speed-up offer instead.
    ASSERT_TRUE(RunUntil([&] { return MakerOf(tattooist).GetState() == Maker::Walking; }));
    tattooist.OnInteractionAction(*InteractionSystem::Instance);
    AcceptOrRejectGenericDialog& layOff = *GameManager::Instance->mainUIManager->LayoffWorkerScreen;
    ASSERT_TRUE(layOff.IsVisible());
    RunSeconds(1);
    EXPECT_EQ(MakerOf(tattooist).GetState(), Maker::Waiting) << "it stands still while asked";
    // Rejecting the lay-off keeps the worker. The handler is called directly, and the maker has to
    // take up the same customer again by itself.
    layOff.GetContext().OnReject();
    ASSERT_TRUE(RunUntil([&] { return MakerOf(tattooist).GetState() == Maker::Making; }));
    EXPECT_TRUE(RunUntil([&] { return customer.HasDoneTattoo(); }, 25));
}

TEST_F(TattooWorkersTest, AtNightAWaitingOrWalkingWorkerGoesHomeAtOnce) {
    // The cleaner on its way to a dirty chair, the tattooist waiting with nobody to serve.
    Chair().SetDirty(true);
    WorkerNPC& sweeper = Hire(*cleaner, {-3, 0, 6});
    WorkerNPC& tattooist = Hire(*maker, {-2, 0, 5});
    ASSERT_TRUE(RunUntil([&] { return CleanerOf(sweeper).GetState() == Cleaner::Walking; }));
    // The event is raised by hand, so the workers hear of the night without the clock having to
    // reach it.
    GameTimeManager::e_OnDayStateChanged.Raise(DayStateType::Night);
    RunFrames(2);
    EXPECT_EQ(sweeper.State(), WorkerState::GoingHome);
    EXPECT_EQ(tattooist.State(), WorkerState::GoingHome);
    // A job that was only being walked to is given up, not finished, so the chair is as dirty as
    // before.
    EXPECT_TRUE(Chair().IsDirty());
}

TEST_F(TattooWorkersTest, AtNightAWorkingMakerFinishesAndServesWhoeverStillSitsBeforeGoingHome) {
    TattooingClient& first = SeatCustomer();
    WorkerNPC& tattooist = Hire(*maker, PointOf("Left"));
    ASSERT_TRUE(RunUntil([&] { return MakerOf(tattooist).GetState() == Maker::Making; }));
    GameTimeManager::e_OnDayStateChanged.Raise(DayStateType::Night);
    RunSeconds(1);
    EXPECT_EQ(MakerOf(tattooist).GetState(), Maker::Making) << "it finishes the tattoo first";
    ASSERT_TRUE(RunUntil([&] { return first.HasDoneTattoo(); }, 25));

    // A second customer still sits down: nobody else would serve it all night.
    Chair().SetDirty(false);
    // RunUntil runs no further frame once the first tattoo is done, so the second customer sits
    // down as early as the test can manage.
    TattooingClient& second = SeatCustomer();
    RunSeconds(1);
    EXPECT_EQ(tattooist.State(), WorkerState::Working);
    ASSERT_TRUE(RunUntil([&] { return second.HasDoneTattoo(); }, 25));
    // With the chair served and nobody seated, one second is enough for the maker to set off.
    EXPECT_TRUE(RunUntil([&] { return tattooist.State() == WorkerState::GoingHome; }, 1));
}

TEST_F(TattooWorkersTest, TheSpeedUpOfferStopsOnlyTheJobsTimeAndFiveBoughtPremiumEndsIt) {
    // The offer costs 5. The first case can pay, the second is one short and is sent to the bank,
    // and the third could pay but declines, so its balance stays at 5.
    const struct {
        int premium;
        bool accept;
        bool ends;
        const char* sound;  // heard once answered, over the sound of the bank that opens
    } cases[] = {{5, true, true, "ui-notification"}, {4, true, false, "ui-wrong"}, {5, false, false, nullptr}};
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.premium << " premium, accept " << each.accept);
        // The tattoo of the round before left the chair dirty, and the next customer needs a clean
        // one.
        Chair().SetDirty(false);
        TattooingClient& customer = SeatCustomer();
        SetPremium(each.premium);
        WorkerNPC& tattooist = Hire(*maker, PointOf("Left"));
        ASSERT_TRUE(RunUntil([&] { return MakerOf(tattooist).GetState() == Maker::Making; }));
        // Two seconds of a job that lasts at least ten: the making time is well above zero, and at
        // least about eight seconds are left to skip or to finish.
        RunSeconds(2);
        ASSERT_FALSE(tattooist.Brain()->CanLayOff()) << "no lay-off while it works";

        tattooist.OnInteractionAction(*InteractionSystem::Instance);
        ASSERT_TRUE(Dialog().IsVisible()) << "the speed-up offer, not the lay-off question";
        EXPECT_FALSE(GameManager::Instance->mainUIManager->LayoffWorkerScreen->IsVisible());
        // The search must not come back empty, so this holds when the message shows the premium
        // sign with the price of 5.
        EXPECT_EQ(Dialog().GetContext().Message.find("<sprite=1> 5") == std::string::npos, false);
        EXPECT_FALSE(tattooist.CanInteract());
        const float stoppedAt = MakerOf(tattooist).makingTime();
        // Game time runs on for three seconds while the offer is open, so a making time that
        // followed the clock would be seen to grow.
        RunSeconds(3);
        EXPECT_FLOAT_EQ(MakerOf(tattooist).makingTime(), stoppedAt) << "the job's time stands still";
        EXPECT_EQ(MakerOf(tattooist).TargetTattooChair(), &Chair()) << "the worker keeps its chair";
        EXPECT_TRUE(Chair().IsWorkerDoingTattoo());

        (each.accept ? Dialog().GetContext().OnAccept : Dialog().GetContext().OnReject)();
        if (each.sound) {
            // Read before another frame runs. The clips are compared by address, so the source
            // must hold the very clip that the content returns for this name.
            const AudioSource* ui = SoundEngine::Instance->GetBank(ClipType::UI_EFFECT)->Source();
            EXPECT_EQ(ui->Clip(), &Load<AudioClip>(std::string("sounds/") + each.sound));
        }
        RunSeconds(0.3f);
        EXPECT_FALSE(Dialog().IsVisible());
        EXPECT_TRUE(tattooist.CanInteract());
        EXPECT_FALSE(InteractionSystem::Instance->IsInputLocked());
        EXPECT_EQ(customer.HasDoneTattoo(), each.ends);
        if (each.ends) {
            EXPECT_EQ(DataSaver::Instance->GetPremium(), 0);
            EXPECT_FLOAT_EQ(customer.DoneTattooScore(), 1);
        } else {
            EXPECT_EQ(DataSaver::Instance->GetPremium(), each.premium);
            // In this branch an accepted offer is the one that could not be paid, so the bank
            // shows for 4 premium and stays shut after a refusal.
            EXPECT_EQ(GameManager::Instance->mainUIManager->ShopScreen->IsVisible(), each.accept) << "the bank opens";
            EXPECT_GT(MakerOf(tattooist).makingTime(), stoppedAt) << "the job goes on where it stopped";
            // Only the 0.3 seconds since the answer may have been added: stopped at 2.0, the job
            // stands near 2.3, under the limit of 2.5. Had the three seconds of the open offer
            // counted, it would be past 5.
            EXPECT_LT(MakerOf(tattooist).makingTime(), stoppedAt + 0.5f);
            ASSERT_TRUE(RunUntil([&] { return customer.HasDoneTattoo(); }, 25));
            GameManager::Instance->mainUIManager->ShopScreen->Hide();
        }
        // The chair is shared by the rounds, so worker and customer both go before the next pair
        // comes.
        tattooist.DestroyInstant();
        Destroy(customer.object());
        RunFrames(2);
    }
}

TEST_F(TattooWorkersTest, AWaitingWorkerCanBeLaidOff) {
    WorkerNPC& sweeper = Hire(*cleaner, {-3, 0, 6});
    // With a clean chair the cleaner finds no job in this half second. It is still waiting, which
    // is the state that allows a lay-off.
    RunSeconds(0.5f);
    ASSERT_TRUE(sweeper.Brain()->CanLayOff());
    sweeper.OnInteractionAction(*InteractionSystem::Instance);
    EXPECT_TRUE(GameManager::Instance->mainUIManager->LayoffWorkerScreen->IsVisible());
    EXPECT_FALSE(Dialog().IsVisible());
}

}  // namespace
}  // namespace ink

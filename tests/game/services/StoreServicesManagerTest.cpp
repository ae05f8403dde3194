/*
 * Drives the store's service manager through purchase, expiry, start-up, morning restarts and
 * early termination, and checks service content, worker matching, the player's speed-up and hire
 * prices. A tracing service and handlers on the manager's two events write into one shared static
 * list, so a test can assert the exact order of calls and events. Time is moved by writing a day
 * and a time into the save and raising its loaded event. The main fixture sets up save, clock and
 * manager in that order but leaves Init to each test, so that a test can fill the save first.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/ContentValue.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/scene/World.h"
#include "game/core/GameTimeManager.h"
#include "game/core/PlayerManager.h"
#include "game/player/PlayerObject.h"
#include "game/save/DataSaver.h"
#include "game/services/RunServiceContext.h"
#include "game/services/StoreService.h"
#include "game/services/StoreServicesManager.h"
#include "game/services/WorkerService.h"
#include "game/workers/IWorkerBrain.h"
#include "game/workers/WorkerBrainProvider.h"
#include "game/workers/WorkerNPC.h"
#include "support/WorldTest.h"

namespace ink {

/// A service that writes down what is done to it.
class TracingService final : public StoreService {
public:
    // Never refuses, so a run that is turned down in these tests is not turned down by this
    // answer.
    bool CanRun() override { return true; }
    void StartService() override { trace.push_back("start " + ServiceID); }
    void StopService() override { trace.push_back("stop " + ServiceID); }
    void PlayUnlockSequence() override {}
    int GetPrice() override { return Price; }

    // Shared by the instances and by the fixture's event handlers, which gives calls and events
    // one common order. It is static and outlives a test, so it has to be emptied before the next
    // one.
    static inline std::vector<std::string> trace;
};
// Lets content name the class in a "type" field, which the JSON of the fixtures and tests below
// relies on.
INK_REGISTER(TracingService);

/// A brain that does nothing, of a kind of its own.
class IdleBrain final : public IWorkerBrain {
public:
    void Initialize() override {}
    void Shutdown() override {}
    void Tick() override {}
    void ResetTimer() override {}
    void StartWantToGoHome() override {}
    void BeforeDestroyed() override {}
    void Pause() override {}
    void Unpause() override {}
    std::string GetStateString() const override { return "Idle"; }
    bool IsBusy() const override { return false; }
    bool CanLayOff() const override { return true; }
    void ElseInteractionWhileWorking() override {}
};

// Gives one of two cashier services a brain of another class, so that matching a brain to its
// service has something to tell apart.
class IdleBrainProvider final : public WorkerBrainProvider {
public:
    // Ignores both arguments and makes a new brain for each call; the caller owns it.
    std::unique_ptr<IWorkerBrain> Get(WorkerNPC&, WorkerService&) const override {
        return std::make_unique<IdleBrain>();
    }
};
INK_REGISTER(IdleBrainProvider);

namespace {

// The clock counts a day in seconds, so 14 * hour is two in the afternoon, 50400.
constexpr float hour = 3600;

/// A save and a clock, and a manager of a time-based, a permanent and an instant service.
class StoreServicesManagerTest : public WorldTest {
protected:
    StoreServicesManagerTest() {
        // The list is static and may still hold the lines of the test that ran before.
        TracingService::trace.clear();
        Spawn(R"({ "components": { "DataSaver": { "useCloudSave": false } } })");
        Spawn(R"({ "components": { "GameTimeManager": { "_gameData": "data/game-data", "_timeMultiplier": 1 } } })");
        DataSaver::Instance->LoadData(false);
        // The third service names no ServiceType and so relies on the default, which the tests
        // below expect to be the instant kind.
        Spawn(R"({ "components": { "StoreServicesManager": { "Services": [
            { "type": "TracingService", "ServiceID": "boost", "ServiceType": "TimeBasedService" },
            { "type": "TracingService", "ServiceID": "forever", "ServiceType": "Permanent" },
            { "type": "TracingService", "ServiceID": "once" } ] } } })");
        manager = StoreServicesManager::Instance.get();
        // The handlers write "started" and "stopped" where the service itself writes "start" and
        // "stop", so a trace shows whether the call or the event came first.
        manager->ServiceDidStarted.Subscribe(
            this, [](StoreService* s) { TracingService::trace.push_back("started " + s->ServiceID); });
        manager->ServiceDidStopped.Subscribe(
            this, [](StoreService* s) { TracingService::trace.push_back("stopped " + s->ServiceID); });
    }

    /// Puts the clock at that moment, as a load would.
    static void SetClock(int day, float seconds) {
        DataSaver::Instance->SetDayNumber(day);
        DataSaver::Instance->SetDayTime(seconds);
        // Raised last, so that whoever listens finds the new day and time already in the save.
        DataSaver::OnDataLoaded.Raise();
    }
    // Dereferences the lookup without a check, so the id must be one of those the fixture put into
    // the manager.
    StoreService& Service(const char* id) { return *manager->GetByID(id); }
    // Reads the records back from the save instead of asking the manager, so a service that is
    // active but was not recorded would show.
    static std::vector<std::string> SavedIds() {
        std::vector<std::string> ids;
        for (const auto& record : DataSaver::Instance->LoadActiveStoreServices()) ids.push_back(record.ServiceID);
        return ids;
    }
    // Hands the lines over and leaves the list empty, so each assertion covers only what happened
    // since the last call. A bare call throws the lines away.
    static std::vector<std::string> Trace() { return std::exchange(TracingService::trace, {}); }

    StoreServicesManager* manager = nullptr;
};

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(StoreServicesManagerTest, AnInstantServiceStartsAndStopsWithinTheCallAndLeavesNoRecord) {
    manager->Init();
    manager->RunService(Service("once"), EmptyServiceContext{});
    // No frame runs before this check: all four lines have to come from the single RunService
    // call.
    EXPECT_THAT(Trace(), ElementsAre("start once", "started once", "stop once", "stopped once"));
    EXPECT_THAT(manager->ActiveStoreServices(), IsEmpty());
    EXPECT_THAT(SavedIds(), IsEmpty());
}

TEST_F(StoreServicesManagerTest, ATimeBasedServiceRunsItsDaysAndStopsOnTheFirstFrameAtItsEnd) {
    manager->Init();
    SetClock(10, 14 * hour);
    // Without the days it is told nothing to run for, and nothing happens.
    manager->RunService(Service("boost"), EmptyServiceContext{});
    EXPECT_THAT(Trace(), IsEmpty());

    manager->RunService(Service("boost"), RunWorkerServiceContext{3});
    EXPECT_THAT(Trace(), ElementsAre("start boost", "started boost"));
    ASSERT_EQ(manager->ActiveStoreServices().size(), 1u);
    // Bought on day 10 at 14:00 for three days, it ends on day 13 at the same time of day, which
    // leaves exactly {3, 0} on the clock.
    EXPECT_EQ(manager->ActiveStoreServices()[0].End, (GameTimeSpan{13, 14 * hour}));
    EXPECT_THAT(SavedIds(), ElementsAre("boost"));
    EXPECT_EQ(manager->GetServiceTimeLeft(Service("boost")), (GameTimeSpan{3, 0}));
    // Bought again while it runs: nothing.
    manager->RunService(Service("boost"), RunWorkerServiceContext{1});
    EXPECT_FALSE(manager->CanRunService(Service("boost")));
    EXPECT_THAT(Trace(), IsEmpty());

    // The two seconds of margin leave room for the time that the frame itself adds to the clock.
    SetClock(13, 14 * hour - 2);
    RunFrames(1);
    EXPECT_THAT(Trace(), IsEmpty());
    SetClock(13, 14 * hour);
    RunFrames(1);
    EXPECT_THAT(Trace(), ElementsAre("stop boost", "stopped boost"));
    EXPECT_THAT(SavedIds(), IsEmpty());
    EXPECT_TRUE(manager->CanRunService(Service("boost")));
}

TEST_F(StoreServicesManagerTest, StartUpStartsWhatStillRunsAndDropsTheRest) {
    // The clock is set before Init, because Init compares the saved ends with the present moment.
    SetClock(5, 10 * hour);
    // The last field is the end. "boost" ends at the very moment the clock shows and already
    // counts as run out. "gone" and "once" would have until day 9, yet go because one is unknown
    // and the other instant.
    DataSaver::Instance->SaveActiveStoreServices({{"gone", {1, 0}, {9, 0}},
                                                  {"boost", {2, 0}, {5, 10 * hour}},
                                                  {"forever", {1, 0}, {2, 0}},
                                                  {"once", {1, 0}, {9, 0}}},
                                                 false);
    manager->Init();
    // Last to first: the instant and the unknown records go, the one that ran out while the game was closed is
    // reported stopped without being stopped, and the permanent one starts whatever its end says.
    EXPECT_THAT(Trace(), ElementsAre("start forever", "started forever", "stopped boost"));
    EXPECT_THAT(SavedIds(), ElementsAre("forever"));
    // Thirty-five days on, the frames still find nothing to stop, though the record's end was day
    // 2.
    SetClock(40, 10 * hour);
    RunFrames(2);
    EXPECT_THAT(Trace(), IsEmpty());
    EXPECT_TRUE(manager->IsServiceActive(Service("forever")));
}

TEST_F(StoreServicesManagerTest, EachMorningBringsBackWhatStillRunsAndALayOffEndsItAtOnce) {
    manager->Init();
    // Two days, so that the service is still running after the one morning that follows.
    manager->RunService(Service("boost"), RunWorkerServiceContext{2});
    manager->RunService(Service("forever"), EmptyServiceContext{});
    Trace();
    GameTimeManager::Instance->HandleNextDay();
    // The permanent service is active as well but is not started a second time.
    EXPECT_THAT(Trace(), ElementsAre("start boost", "started boost"));

    manager->ForceTerminateActiveService(Service("boost"));
    EXPECT_THAT(Trace(), ElementsAre("stop boost", "stopped boost"));
    // Ending a service that is no longer active does nothing and raises no second event.
    manager->ForceTerminateActiveService(Service("boost"));
    EXPECT_THAT(Trace(), IsEmpty());
    EXPECT_THAT(SavedIds(), ElementsAre("forever"));
    GameTimeManager::Instance->HandleNextDay();
    EXPECT_THAT(Trace(), IsEmpty());
}

using ServiceContentTest = WorldTest;

TEST_F(ServiceContentTest, AServiceThatCannotWorkIsRejectedWithItsFile) {
    // The entries have, in turn, no ServiceID, a negative price, a negative duration, and a
    // discount of 0.2 per extra day. By the sums of the price test below, that discount would
    // bring seven days to 1 - 6 * 0.2 = -0.2 of the full price.
    for (std::string_view bad :
         {R"({ "type": "FasterMovingService" })", R"({ "type": "FasterMovingService", "ServiceID": "x", "Price": -1 })",
          R"({ "type": "FasterMovingService", "ServiceID": "x",
                                      "TimeBasedServiceDuration": { "Day": -1 } })",
          R"({ "type": "CashierWorkerService", "ServiceID": "x", "eachExtraDayDiscount": 0.2 })"}) {
        EXPECT_THROW(Service<Content>().CreateAsset(ContentValue::Parse(bad, "test")), ContentError) << bad;
    }
    // Two services under one id would share one saved record.
    EXPECT_THROW(Spawn(R"({ "components": { "StoreServicesManager": { "Services": [
                     { "type": "TracingService", "ServiceID": "twice" },
                     { "type": "TracingService", "ServiceID": "twice" } ] } } })"),
                 ContentError);
}

using ProperWorkerServiceTest = WorldTest;

TEST_F(ProperWorkerServiceTest, AJobSeekerIsHiredThroughTheServiceWhoseBrainsAreOfItsKind) {
    // The first service is no worker service, so the search has to pass over it. The other two
    // share one class and differ only in their brain providers.
    Spawn(R"({ "components": { "StoreServicesManager": { "Services": [
        { "type": "TracingService", "ServiceID": "once" },
        { "type": "CashierWorkerService", "ServiceID": "idler", "brainProvider": { "type": "IdleBrainProvider" } },
        { "type": "CashierWorkerService", "ServiceID": "cashier", "brainProvider": "data/workers/cashier-brain" } ] } } })");
    StoreServicesManager& manager = *StoreServicesManager::Instance;
    WorkerNPC& npc = *Spawn(R"({ "components": { "WorkerNPC": {} } })").GetComponent<WorkerNPC>();
    // The cast to a reference throws if the service is of another kind, so a wrong lookup ends the
    // test here.
    auto& cashier = dynamic_cast<WorkerService&>(*manager.GetByID("cashier"));
    const std::unique_ptr<IWorkerBrain> cashierBrain = cashier.GetBrainProvider()->Get(npc, cashier);
    EXPECT_EQ(manager.GetProperWorkerService(npc, *cashierBrain), &cashier);
    // This brain is made on the spot and came from no provider, so the match can rest only on its
    // class.
    EXPECT_EQ(manager.GetProperWorkerService(npc, IdleBrain{})->ServiceID, "idler");
}

/// The player over a save, and a manager that sells the comfy trainers.
class FasterMovingTest : public WorldTest {
protected:
    // A method and not a constructor, because the restart test has to build the same scene a
    // second time.
    void Boot() {
        Spawn(R"({ "children": [
            { "name": "DataSaver", "components": { "DataSaver": { "useCloudSave": false } } },
            { "name": "GameTimeManager", "components": { "GameTimeManager": { "_gameData": "data/game-data" } } },
            { "name": "Player", "template": "templates/player" },
            { "name": "PlayerManager", "components": { "PlayerManager": { "_playerObject": "Player" } } },
            { "name": "StoreServicesManager", "components": { "StoreServicesManager": {
                "Services": ["data/services/faster-moving"], "FastMovingStoreService": "data/services/faster-moving" } } }
        ] })");
        // The save is loaded before Init, which starts the services recorded in it.
        DataSaver::Instance->LoadData(false);
        StoreServicesManager::Instance->Init();
    }
    // Goes through the instance on each call, since a pointer kept from before a restart would
    // belong to the old world.
    static float Pace() { return PlayerManager::Instance->PlayerObject()->MovementMultiplier(); }
};

TEST_F(FasterMovingTest, TheTrainersSpeedThePlayerUpForGoodAlsoAfterARestart) {
    Boot();
    EXPECT_FLOAT_EQ(Pace(), 1);
    StoreServicesManager& manager = *StoreServicesManager::Instance;
    manager.RunService(*manager.GetByID("faster_moving"), EmptyServiceContext{});
    EXPECT_FLOAT_EQ(Pace(), 1.5f);
    EXPECT_TRUE(manager.IsFastMovingServiceActive());
    // The test asks for no save before this, so the purchase must have recorded itself. The
    // manager reference above must not be used from here on.
    Reboot();
    Boot();
    EXPECT_FLOAT_EQ(Pace(), 1.5f);
    EXPECT_TRUE(StoreServicesManager::Instance->IsFastMovingServiceActive());
}

TEST(WorkerServicePrice, LongerHiresCostLessPerDayAndAPremiumSurchargeForEachExtraDay) {
    struct Case {
        int days, dollars, discount, premium;
    };
    CashierWorkerService service;
    service.Price = 100;
    // Only the dollars stop at seven days; none or one day is one day's price.
    for (const Case c : {Case{0, 100, 0, 5}, Case{1, 100, 0, 0}, Case{2, 190, 10, 5}, Case{3, 270, 30, 10},
                         Case{7, 490, 210, 30}, Case{8, 490, 210, 35}}) {
        SCOPED_TRACE(c.days);
        // No case expects -1, so a call that left the discount unset would fail.
        int discount = -1;
        EXPECT_EQ(service.GetPrice(c.days, discount), c.dollars);
        EXPECT_EQ(discount, c.discount);
        EXPECT_EQ(service.GetPremiumPrice(c.days), c.premium);
    }
    // On sale like any catalogue item: one day's price under the worker kind's name.
    service.NameKey = "SERVICE_CASHIER_NAME";
    // Through the interface the price is asked for without a number of days, which is how a
    // catalogue sees the service.
    const IBuyable& buyable = service;
    EXPECT_FLOAT_EQ(buyable.GetPrice(), 100);
    EXPECT_EQ(buyable.GetName(), "SERVICE_CASHIER_NAME");
}

}  // namespace
}  // namespace ink

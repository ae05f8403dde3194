/*
 * Checks what leaves the game for the analytics, attribution, social, ads and review services.
 * Most checks read the ServiceRecord, where the services' calls show up as short texts in the
 * order they were made, and the rest ask the service objects themselves. The first two tests call
 * static functions of AnalyticsManager without a scene. The others store consent answers, spawn a
 * small start-up scene, and then play later runs, resumes, changed answers or new days on it.
 * Answers have to be stored before Boot, because the start-up acts on them.
 */
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/consent/GDPRMain.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/reporting/AnalyticsManager.h"
#include "game/reporting/KvrSocialStarter.h"
#include "game/reporting/RateMyApp.h"
#include "game/save/DataSaver.h"
#include "providers/AnalyticsSdk.h"
#include "providers/AttributionSdk.h"
#include "providers/ReviewFlow.h"
#include "providers/ServiceRecord.h"
#include "providers/SocialSdk.h"
#include "providers/VideoAdsSdk.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Gives one service's texts, oldest first. They pile up until the record is cleared, so a test
// that wants only the newest effects clears first or looks at the last entry.
std::vector<std::string> Texts(std::string_view service) {
    return Service<ServiceRecord>().TextsOf(service);
}

// The limit lies between 30 and 31: day 30 sends "DAY_30" and then the bare "DAY_", while day 31
// sends the bare prefix alone. Tutorial steps have no such limit, so 31 still goes out as
// "TUTORIAL_31". Checkout 30 also puts a progression event between its two design events, which is
// why the order of the texts is compared too.
TEST_F(WorldTest, DesignEventsCarryTheirNumberUpToThirtyAndThenOnlyThePrefix) {
    const struct {
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*report)();
        std::vector<std::string> sent;
    } cases[] = {
        {[] { AnalyticsManager::ReportDayStart(30); }, {"design DAY_30", "design DAY_"}},
        {[] { AnalyticsManager::ReportDayStart(31); }, {"design DAY_"}},
        {[] { AnalyticsManager::ReportTutorial(0); }, {"design TUTORIAL_0"}},
        {[] { AnalyticsManager::ReportTutorial(31); }, {"design TUTORIAL_31"}},
        {[] { AnalyticsManager::ReportCheckout(30); },
         {"design CHECKOUT_30", "progression Start CHECKOUT_30", "design CHECKOUT_"}},
        {[] { AnalyticsManager::ReportFurnitureOrder(31); }, {"design FURNITURE_ORDER_"}},
        {[] { AnalyticsManager::ReportServiceBuy("stock_runner"); }, {"design SERVICE_BUY_stock_runner"}},
        {[] { AnalyticsManager::ReportSingleRoomAutoClean("AD"); }, {"design SINGLE_ROOM_AUTO_CLEAN_AD"}},
        {[] { AnalyticsManager::ReportRewardedStarted(RewardedType::ADDITIONAL_PREMIUM_10); },
         {"design REWARDED_ADDITIONAL_PREMIUM_10"}},
        {[] { AnalyticsManager::ReportShootingGameFinish(false); }, {"design SHOOTING_GAME_LOSE"}},
    };
    // Initialising leaves a text of its own in the record. The Clear at the top of each pass
    // removes it, along with the texts of the case before.
    Service<AnalyticsSdk>().Initialize();
    for (const auto& test : cases) {
        Service<ServiceRecord>().Clear();
        test.report();
        EXPECT_THAT(Texts("analytics"), ElementsAreArray(test.sent));
    }
}

// The values sit on both sides of each border: 15 is the last low one and 16 the first medium one,
// 29 the last medium one and 30 the first high one.
TEST_F(WorldTest, ConversionValuesFallIntoThreeCoarseClasses) {
    const struct {
        int value;
        std::string_view label;
    } cases[] = {{0, "low"}, {15, "low"}, {16, "medium"}, {29, "medium"}, {30, "high"}, {63, "high"}};
    for (const auto& test : cases) EXPECT_EQ(AnalyticsManager::GetCoarseLabel(test.value), test.label) << test.value;
}

/// The game's start-up with the consent panel, the screens, the analytics manager and the rating prompt, on a clock
/// that stands nearly still.
class AnalyticsManagerTest : public WorldTest {
protected:
    // Brings the scene up to the point where the game has started. A failed assertion here leaves
    // only this function, and the test that called it goes on.
    void Boot() {
        // The object names matter: GameManager refers to "UI" by name, and ChangeConsents looks up
        // "GDPR". Cloud saving is off, so the save comes from the data folder alone.
        Spawn(R"({ "name": "Scene", "children": [
            { "name": "GDPR", "template": "screens/consent" },
            { "name": "UI", "template": "screens/ui" },
            { "name": "DataSaver", "components": { "DataSaver": { "useCloudSave": false } } },
            { "name": "Clock", "components": { "GameTimeManager": { "_gameData": "data/game-data",
                                                                    "_timeMultiplier": 1 } } },
            { "name": "PlayerManager", "components": { "PlayerManager": {} } },
            { "name": "GameManager", "components": { "GameManager": {
                "checkoutsForLevel": [10, 30, 60], "mainUIManager": "UI" } } },
            { "name": "AnalyticsManager",
              "components": { "AnalyticsManager": { "SocialStarter": "." }, "KvrSocialStarter": {} } },
            { "name": "RateMyApp", "components": { "RateMyApp": {} } } ] })");
        // Loading takes an unknown number of frames, so this waits for the flag. The bound of 600
        // turns a load that never ends into a failure below instead of a hang.
        for (int frames = 0; !GameManager::Instance->DataLoaded && frames < 600; ++frames) RunFrames(1);
        // The game starts two frames later; the social SDK is ready a frame after that.
        RunFrames(4);
        ASSERT_FALSE(Game().ShouldStart);
    }
    /// Boots once with these answers and lets the welcome through, so that later boots are later runs.
    void BootAnswered(bool analytics, bool advertising) {
        GDPRMain::StoreConsents(analytics, advertising, true);
        Boot();
        // The welcome appears in the first run only. Once it is confirmed the run count is no
        // longer 0, and a later call on the same data folder skips this step.
        if (Save().GetGameRuns() == 0) Game().CofirmWelcomeMessage();
    }
    /// The settings' way: the data-choices page accepted with these answers.
    void ChangeConsents(bool analytics, bool advertising) {
        // The page is opened from the options first, so that the answers arrive as a change made
        // during play and not as those of the start-up.
        Game().ShowGDPRFromOptions();
        FindObject("GDPR")->GetComponent<GDPRMain>()->HandleConsents(analytics, advertising, true);
    }
    // One frame passes without focus, so that the loss is noticed before the focus returns. The
    // two frames after it leave time for the calls that a resume makes.
    void Resume() {
        world->SetFocused(false);
        RunFrames(1);
        world->SetFocused(true);
        RunFrames(2);
    }
    // These look their object up at each call, so after another Boot they reach the new objects. A
    // reference kept from before would point into the old world.
    DataSaver& Save() { return *DataSaver::Instance; }
    GameManager& Game() { return *GameManager::Instance; }
    ServiceRecord& Record() { return Service<ServiceRecord>(); }
};

// The two answers are always opposite, so each check shows which of them a service follows. With
// equal answers a mix-up would pass unnoticed.
TEST_F(AnalyticsManagerTest, AtTheStartTheServicesFollowTheAnswersAndTrackingFollowsTheAdvertisingOne) {
    for (const bool analytics : {true, false}) {
        // The world goes before its files do. Reboot then starts on an empty folder, which makes
        // the second pass a first run again, with a record that holds nothing from the first pass.
        world.reset();
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) std::filesystem::remove_all(entry);
        Reboot();
        const bool advertising = !analytics;
        GDPRMain::StoreConsents(analytics, advertising, true);
        Boot();
        SCOPED_TRACE(fmt::format("analytics {}, advertising {}", analytics, advertising));
        EXPECT_EQ(Service<AnalyticsSdk>().IsEventSubmissionEnabled(), analytics);
        const SocialSdk& social = Service<SocialSdk>();
        ASSERT_TRUE(social.IsInitialized());
        EXPECT_EQ(social.IsAdvertiserTrackingEnabled(), advertising);
        // These two say the same thing in opposite senses: with analytics refused, automatic
        // logging is off and the limit on event usage is on.
        EXPECT_EQ(social.IsAutoLogAppEventsEnabled(), analytics);
        EXPECT_EQ(social.IsEventUsageLimited(), !analytics);
        EXPECT_EQ(social.Activations(), analytics ? 1 : 0);
        const auto attribution = Service<AttributionSdk>().GetInstance(AnalyticsManager::GetAttributionSdkKey());
        EXPECT_EQ(attribution->IsOptedIn(), analytics);
        EXPECT_EQ(attribution->StoreType(), 1);
        EXPECT_THAT(attribution->OptedOutParameters(), ElementsAre("imei"));
        EXPECT_EQ(attribution->Connections(), analytics ? 1 : 0);
        // A first run reports 0, then 1; opted out, the values stay on the device.
        EXPECT_EQ(Save().GetConversionValue(), 1);
        if (analytics) {
            // The order counts: store type and the opt-out of "imei" are settled before the
            // connection, and the conversion values follow it.
            EXPECT_THAT(Texts("attribution"), ElementsAre("instance", "store type 1", "opt out of imei", "connect",
                                                          "conversion value 0 low", "conversion value 1 low"));
        } else {
            // A refusal is told to the SDK before the other settings. Neither a connection nor a
            // conversion value follows, although the stored value still reached 1.
            EXPECT_THAT(Texts("attribution"), ElementsAre("instance", "opt out", "store type 1", "opt out of imei"));
            EXPECT_THAT(Texts("analytics"), ElementsAre("initialise", "event submission off"));
        }
    }
}

// The first run sends 0 and then 1. The later run finds 1 stored and sends it again, which makes
// two in a record that carries over from run to run. With 5 stored, a start sends nothing and the
// count stays at two.
TEST_F(AnalyticsManagerTest, TheConversionValueIsResentOnEachStartUntilTheStoredOneExceedsOne) {
    BootAnswered(true, true);
    Reboot();
    Boot();
    EXPECT_THAT(Texts("attribution"), Contains("conversion value 1 low").Times(2)) << "again on the later run";
    // The true writes the save at once. Without it the value would still be waiting in memory when
    // the next run reads the files.
    Save().SetConversionValue(5, true);

    Reboot();
    Boot();
    EXPECT_THAT(Texts("attribution"), Contains("conversion value 1 low").Times(2)) << "nothing more";
    EXPECT_EQ(Save().GetConversionValue(), 5);
    AnalyticsManager::ReportCV(20, true);
    // Only the last text is looked at, because the record still holds those of the earlier runs.
    // The value 20 lies between 16 and 29, hence medium.
    EXPECT_EQ(Texts("attribution").back(), "conversion value 20 medium");
    Reboot();
    Boot();
    EXPECT_EQ(Save().GetConversionValue(), 20) << "written at once when always";
}

// The start connects and activates once, so one resume brings both counts to 2.
TEST_F(AnalyticsManagerTest, AResumeConnectsAgainAsFarAsTheAnalyticsAnswerAllows) {
    BootAnswered(true, true);
    const auto attribution = Service<AttributionSdk>().GetInstance(AnalyticsManager::GetAttributionSdkKey());
    Resume();
    EXPECT_EQ(attribution->Connections(), 2);
    EXPECT_EQ(Service<SocialSdk>().Activations(), 2);

    // Advertising stays allowed, which shows that the analytics answer alone stops the traffic.
    ChangeConsents(false, true);
    // Counted after the change, because the change itself leaves texts such as "opt out". From
    // here a resume, a direct report and a change of dollars must add nothing for any service.
    const size_t after = Record().Count();
    Resume();
    AnalyticsManager::ReportServiceBuy("faster_moving");
    Save().IncreaseDollars(1);
    EXPECT_EQ(Record().Count(), after) << "analytics refused: nothing leaves from then on";
}

TEST_F(AnalyticsManagerTest, ANewAdvertisingAnswerAloneChangesOnlyTrackingAndTheAdsConsent) {
    BootAnswered(true, true);
    // Drops the texts of the start-up, so that the comparison below can cover the whole record.
    Record().Clear();
    ChangeConsents(true, false);
    EXPECT_FALSE(Service<SocialSdk>().IsAdvertiserTrackingEnabled());
    // The ads consent leaves no text in the record, so it is read back from the SDK's metadata.
    EXPECT_FALSE(VideoAdsSdk::GetMetaData("gdpr", "consent"));
    EXPECT_THAT(Record().Entries(),
                ElementsAre(testing::Field(&ServiceRecord::Entry::text, "advertiser tracking off")));

    // An analytics change applies to all three.
    ChangeConsents(false, false);
    EXPECT_THAT(Texts("analytics"), ElementsAre("event submission off"));
    EXPECT_THAT(Texts("attribution"), ElementsAre("opt out"));
    // The first text comes from the change before. Advertising was already refused by then, so the
    // second change adds only the limit on usage.
    EXPECT_THAT(Texts("social"), ElementsAre("advertiser tracking off", "app-event usage limited"));
    ChangeConsents(true, true);
    EXPECT_THAT(Texts("analytics"), ElementsAre("event submission off", "event submission on"));
    EXPECT_TRUE(Service<SocialSdk>().IsAdvertiserTrackingEnabled());
    EXPECT_TRUE(VideoAdsSdk::GetMetaData("gdpr", "consent"));
}

TEST_F(AnalyticsManagerTest, ANewDayIsReportedAndAsksForARatingAfterTheFirstSecondsAtMostThreeTimes) {
    BootAnswered(true, true);
    const int day = GameTimeManager::Instance->CurrentDayNumber();
    EXPECT_THAT(Texts("analytics"), Contains(fmt::format("design DAY_{}", day))) << "the welcome reports the day";
    // A precondition: the first new day has to fall into the quiet time, or the checks for no
    // rating below would prove nothing.
    ASSERT_LT(Time::Now(), RateMyApp::quietSeconds);
    GameTimeManager::Instance->HandleNextDay();
    RunFrames(4);
    EXPECT_THAT(Texts("analytics"), Contains(fmt::format("design DAY_{}", day + 1)));
    EXPECT_EQ(Save().GetReviewAsks(), 0) << "too early";
    EXPECT_THAT(Texts("review"), IsEmpty());

    // Running the whole quiet time again ends it, wherever the clock stood before.
    RunSeconds(RateMyApp::quietSeconds);
    // Four new days are one more than the asks allowed, so the last one has to pass without a
    // prompt. Each counted ask also has to match one launch.
    for (int i = 0; i < 4; ++i) {
        GameTimeManager::Instance->HandleNextDay();
        RunFrames(4);
    }
    EXPECT_EQ(Save().GetReviewAsks(), RateMyApp::maxAsks);
    EXPECT_EQ(Service<ReviewFlow>().Launches(), RateMyApp::maxAsks);
}

// The flow has two steps, and each case lets one of them fail. The log line tells which: "error"
// for the request and "error 2" for the launch.
TEST_F(AnalyticsManagerTest, AReviewFlowThatFailsIsOnlyLogged) {
    const struct {
        ReviewErrorCode request, launch;
        std::string line;
    } cases[] = {
        {ReviewErrorCode::ServiceUnavailable, ReviewErrorCode::NoError, "Rate APP error: ServiceUnavailable"},
        {ReviewErrorCode::NoError, ReviewErrorCode::InternalError, "Rate APP error 2: InternalError"},
    };
    BootAnswered(true, true);
    for (const auto& test : cases) {
        ReviewFlow& flow = Service<ReviewFlow>();
        // Both fields are set in each pass. The second case needs the request failure of the first
        // one gone, or it would never get as far as the launch.
        flow.requestFailure = test.request;
        flow.launchFailure = test.launch;
        LogCapture log;
        // Called directly, so neither a new day nor the end of the quiet time is needed.
        RateMyApp::Instance->ShowRating();
        RunFrames(4);
        EXPECT_THAT(log.lines, Contains(HasSubstr(test.line)));
        EXPECT_EQ(flow.Launches(), 0);
    }
    // The record covers both passes. After the failed request no launch was tried; after the good
    // one the launch failed, and such a launch does not count in Launches.
    EXPECT_THAT(Texts("review"), ElementsAre("request review flow failed: ServiceUnavailable", "request review flow",
                                             "launch review flow failed: InternalError"));
}

}  // namespace
}  // namespace ink

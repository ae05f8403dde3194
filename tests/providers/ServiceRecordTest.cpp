/*
 * Exercises the service record together with the analytics, attribution, social and review
 * services that write to it. The service tests share one pattern: drive the service through calls
 * that should and should not count, then compare the record's texts for that service with an
 * exact, ordered list. A call that must be ignored is therefore proved by its missing line. The
 * first two tests look at the record itself: its limits, its survival of a Reboot and its recovery
 * from a damaged file.
 */
#include <fmt/format.h>

#include "engine/storage/Files.h"
#include "providers/AnalyticsSdk.h"
#include "providers/AttributionSdk.h"
#include "providers/ReviewFlow.h"
#include "providers/ServiceRecord.h"
#include "providers/SocialSdk.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ServiceRecordTest : public WorldTest {
protected:
    // Asks for the service on each call instead of keeping a reference, because some tests replace
    // the world with Reboot halfway through.
    ServiceRecord& Record() { return Service<ServiceRecord>(); }
};

TEST_F(ServiceRecordTest, KeepsTheNewestEntriesAcrossBoots) {
    for (size_t i = 0; i < ServiceRecord::maxEntries + 20; ++i)
        Record().Append("analytics", fmt::format("design {}", i));
    // This entry comes after maxEntries + 20 others, so 21 must go in total: "design 0" to "design
    // 20". That leaves "design 21" at the front. Its text is 50 bytes over the limit and must come
    // back cut to maxTextBytes.
    Record().Append("review", std::string(ServiceRecord::maxTextBytes + 50, 'x'));
    ASSERT_EQ(Record().Count(), ServiceRecord::maxEntries);
    EXPECT_EQ(Record().Entries().front().text, "design 21") << "the oldest went first";
    EXPECT_EQ(Record().Entries().back().text.size(), ServiceRecord::maxTextBytes);

    const auto before = Record().Entries();
    // The new world gets the same data folder, so equality here shows that the entries went
    // through the file.
    Reboot();
    EXPECT_EQ(Record().Entries(), before);
    EXPECT_EQ(Record().TextsOf("review").size(), 1u);
}

TEST_F(ServiceRecordTest, ADamagedFileReadsAsEmptyWithOneLine) {
    // Three kinds of damage: a list entry with only a time and a service, valid JSON that is not a
    // list, and text that does not parse.
    for (const char* damage : {"[{\"time\": 1, \"service\": \"analytics\"}]", "{\"not\": \"a list\"}", "[{]"}) {
        // The old world ends before the file is written, so nothing it does on its way out can
        // replace the damage.
        world.reset();
        data.Write(ServiceRecord::fileName, damage);
        Reboot();
        // Capturing starts after Reboot, so the single line counted below has to come from using
        // the record, not from starting the world.
        LogCapture log;
        EXPECT_EQ(Record().Count(), 0u) << damage;
        EXPECT_EQ(log.lines.size(), 1u) << damage;
        Record().Append("social", "activate app");
        EXPECT_THAT(Record().TextsOf("social"), ElementsAre("activate app"));
    }
}

TEST_F(ServiceRecordTest, AnalyticsSubmitsOnlyOnceInitialisedAndWhileSubmissionIsOn) {
    AnalyticsSdk& sdk = Service<AnalyticsSdk>();
    sdk.NewDesignEvent("DAY_1");
    sdk.Initialize();
    sdk.NewDesignEvent("DAY_2");
    sdk.SetEnabledEventSubmission(false);
    // Events sent while submission is off are dropped, not queued: neither DAY_3 nor CHECKOUT_1
    // turns up after it is switched on again.
    sdk.NewDesignEvent("DAY_3");
    sdk.NewProgressionEvent(ProgressionStatus::Start, "CHECKOUT_1");
    sdk.SetEnabledEventSubmission(true);
    sdk.NewProgressionEvent(ProgressionStatus::Start, "CHECKOUT_2");
    EXPECT_THAT(Record().TextsOf("analytics"), ElementsAre("initialise", "design DAY_2", "event submission off",
                                                           "event submission on", "progression Start CHECKOUT_2"));
}

TEST_F(ServiceRecordTest, AttributionSendsNothingOptedOutAndNeverRecordsTheKey) {
    AttributionSdk& sdk = Service<AttributionSdk>();
    EXPECT_EQ(sdk.GetInstance(""), nullptr);
    const auto instance = sdk.GetInstance("SECRETKEY");
    EXPECT_EQ(sdk.GetInstance("SECRETKEY"), instance);
    instance->OptOut();
    instance->SetStoreType(1);
    instance->OptOutParameters({"imei"});
    // The repeated opt-out of the same parameter adds no second line, as asking for the same
    // instance twice adds none.
    instance->OptOutParameters({"imei"});
    // While opted out, Connect and conversion value 1 leave no line, yet the store type and the
    // parameter opt-out do. Only the calls after OptIn are sent.
    instance->Connect();
    instance->UpdatePostbackConversionValue(1, "low");
    instance->OptIn();
    instance->Connect();
    instance->UpdatePostbackConversionValue(2, "low");
    EXPECT_THAT(Record().TextsOf("attribution"), ElementsAre("instance", "opt out", "store type 1", "opt out of imei",
                                                             "opt in", "connect", "conversion value 2 low"));
    for (const auto& entry : Record().Entries()) EXPECT_EQ(entry.text.find("SECRETKEY"), std::string::npos);
}

TEST_F(ServiceRecordTest, SocialInitialisesInALaterFrameAndActivatesOnlyWhenNotLimited) {
    SocialSdk& sdk = Service<SocialSdk>();
    int completions = 0;
    sdk.ActivateApp();
    sdk.Init([&] { ++completions; });
    // Both calls come before initialisation has finished. They share one "initialise" line, but
    // each completion still runs.
    sdk.Init([&] { ++completions; });
    EXPECT_FALSE(sdk.IsInitialized());
    RunFrames(2);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(completions, 2);
    sdk.ActivateApp();
    sdk.SetLimitEventUsage(true);
    sdk.ActivateApp();
    EXPECT_THAT(Record().TextsOf("social"), ElementsAre("initialise", "activate app", "app-event usage limited"));
}

TEST_F(ServiceRecordTest, AReviewInfoIsGoodForOneLaunch) {
    ReviewFlow& flow = Service<ReviewFlow>();
    const auto request = flow.RequestReviewFlow();
    EXPECT_FALSE(request->IsDone());
    RunFrames(2);
    ASSERT_TRUE(request->IsDone());
    ASSERT_EQ(request->Error(), ReviewErrorCode::NoError);
    const auto first = flow.LaunchReviewFlow(request->GetResult());
    const auto second = flow.LaunchReviewFlow(request->GetResult());
    // Set only after the first request has finished, so it affects just the next one.
    flow.requestFailure = ReviewErrorCode::ServiceUnavailable;
    const auto refused = flow.RequestReviewFlow();
    // These frames finish both launches and the refused request together. Launches stays at 1
    // because the reuse of the spent info is recorded as a failure, not counted.
    RunFrames(2);
    EXPECT_EQ(first->Error(), ReviewErrorCode::NoError);
    EXPECT_EQ(second->Error(), ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(refused->Error(), ReviewErrorCode::ServiceUnavailable);
    EXPECT_EQ(flow.Launches(), 1);
    EXPECT_THAT(Record().TextsOf("review"),
                ElementsAre("request review flow", "launch review flow", "launch review flow failed: InvalidRequest",
                            "request review flow failed: ServiceUnavailable"));
}

}  // namespace
}  // namespace ink

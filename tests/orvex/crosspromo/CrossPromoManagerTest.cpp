/*
 * Checks which stored assets become promotions, how often one is handed out and what a click ends.
 * Most tests feed a list of assets to a new manager, which picks its candidates at that moment and
 * announces once; hand-outs and clicks then change show counters kept in the preferences. Because
 * the counters outlive the manager, feeding the same list again tests what was remembered. The
 * last test uses the parser directly, without a manager.
 */
#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/storage/Preferences.h"
#include "orvex/config/Configuration.h"
#include "orvex/crosspromo/CrossPromoDataParser.h"
#include "orvex/crosspromo/CrossPromoManager.h"
#include "support/WorldTest.h"

namespace orvex::CrossPromo {
namespace {

using Config::ContentType;
using Content::ContentAsset;

// A valid time of 0 means no end. The two timestamps are the base that a later feed must exceed
// for the show counter to start again.
ContentAsset Video(std::string id, std::string target, int limit = 3, int64_t validTo = 0) {
    return ContentAsset{.Id = std::move(id),
                        .Type = ContentType::Video,
                        .FilePath = "videos/promo.mp4",
                        .FileTimestamp = 10,
                        .MetaTimestamp = 20,
                        .TargetUrl = std::move(target),
                        .ShowLimit = limit,
                        .ValidTo = validTo};
}

// The bytes are a real PNG of 3 by 2 whatever type is asked for, so a refusal is due to the type
// or the name and not to the picture.
ContentAsset Still(std::string id, ContentType type = ContentType::Image) {
    const std::string png = ink::Image({3, 2}, ink::Pixel{200, 40, 90, 255}).EncodePng();
    return ContentAsset{.Id = std::move(id), .Type = type, .Bytes = {png.begin(), png.end()}};
}

/// The wall clock stands still, so that validity is decided against a known time.
class CrossPromoManagerTest : public ink::WorldTest {
protected:
    CrossPromoManagerTest() { StopWallClock(); }

    int64_t Now() const {
        return std::chrono::duration_cast<std::chrono::seconds>(wallClock.time_since_epoch()).count();
    }

    /// A new manager fed once, counting the announcements.
    CrossPromoManager& Feed(const std::vector<ContentAsset>& assets) {
        manager = std::make_unique<CrossPromoManager>();
        // The handler has to be in place before FeedWithAssets, which announces before it returns.
        // The count runs on over several feeds in one test.
        manager->OnInitialized.Subscribe(this, [this] { ++announced; });
        manager->FeedWithAssets(assets);
        return *manager;
    }

    std::unique_ptr<CrossPromoManager> manager;
    int announced = 0;
};

TEST_F(CrossPromoManagerTest, HandsOutTheLimitThenNothingUntilTheServerChangesThePromotion) {
    Feed({Video("crosspromo_ink", "https://example.org/ink")});
    ASSERT_TRUE(manager->Ready());
    EXPECT_EQ(announced, 1);
    // The limit of 3 is weighed when assets are fed, not at each hand-out, so the same manager
    // goes on at 0 and -1.
    for (int expected : {2, 1, 0, -1}) {  // every hand-out counts, past the limit too
        const auto data = manager->GetPromoData();
        ASSERT_TRUE(data);
        EXPECT_EQ(data->VideoAsset.Id, "crosspromo_ink");
        EXPECT_EQ(data->ShowCounter(), expected);
    }

    // The counter outlives the run: the same promotion is no longer offered...
    manager.reset();
    Reboot();
    Feed({Video("crosspromo_ink", "https://example.org/ink")});
    EXPECT_FALSE(manager->Ready());
    EXPECT_EQ(manager->GetPromoData(), nullptr);
    EXPECT_EQ(announced, 2);  // raised without a candidate too

    // ...until its file or its metadata is newer.
    for (auto grow : {&ContentAsset::FileTimestamp, &ContentAsset::MetaTimestamp}) {
        ContentAsset changed = Video("crosspromo_ink", "https://example.org/ink");
        changed.*grow += 1;
        // The first round leaves the counter at 2, so without this line the second would be ready
        // anyway. Starting from 0, a count of 2 after one hand-out proves that the newer timestamp
        // set it back to 3.
        ink::Service<ink::Preferences>().SetInt("ShowCounter_crosspromo_ink", 0);
        Feed({changed});
        ASSERT_TRUE(manager->Ready());
        EXPECT_EQ(manager->GetPromoData()->ShowCounter(), 2);
    }
}

struct CandidateCase {
    const char* name;
    ContentAsset asset;
    bool promoted;

    friend void PrintTo(const CandidateCase& c, std::ostream* out) { *out << c.name; }
};

class CrossPromoCandidateTest : public CrossPromoManagerTest, public testing::WithParamInterface<CandidateCase> {};

TEST_P(CrossPromoCandidateTest, OnlyStoredPromotionVideosThatMayStillShow) {
    ContentAsset asset = GetParam().asset;
    // The case values are built before the fixture has its clock, so a negative time is an offset:
    // -1 becomes the second before now. Zero and positive times pass unchanged.
    if (asset.ValidTo < 0) asset.ValidTo += Now();  // relative to the stopped clock
    Feed({asset});
    EXPECT_EQ(manager->Ready(), GetParam().promoted);
    EXPECT_EQ(announced, 1);
}

ContentAsset AsType(ContentAsset asset, ContentType type) {
    asset.Type = type;
    return asset;
}

// The underscore belongs to the prefix: crosspromostatic_a begins with crosspromo too, yet it is
// no promotion.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrossPromoCandidateTest,
    testing::Values(CandidateCase{"Promotion", Video("crosspromo_a", "t"), true},
                    CandidateCase{"ValidToInThePast", Video("crosspromo_a", "t", 3, -1), false},
                    CandidateCase{"ValidToAhead", Video("crosspromo_a", "t", 3, 1'000'000'000'000), true},
                    CandidateCase{"ZeroLimit", Video("crosspromo_a", "t", 0), false},
                    CandidateCase{"StillPrefixIsNoPromotion", Video("crosspromostatic_a", "t"), false},
                    CandidateCase{"OtherPrefix", Video("promo_a", "t"), false},
                    CandidateCase{"PictureIsNoPromotion", AsType(Video("crosspromo_a", "t"), ContentType::Image),
                                  false}),
    [](const auto& info) { return info.param.name; });

TEST_F(CrossPromoManagerTest, TheStillIsTheMatchingPictureOnly) {
    // A limit of 100 outlasts the five hand-outs of this test. With the usual 3 the counter would
    // be used up after the third, and the later feeds would not be ready.
    const ContentAsset video = Video("crosspromo_ink", "https://example.org/ink", 100);
    ContentAsset broken = Still("crosspromostatic_ink");
    // Leaves the eight bytes of the PNG signature and two more, which is too little to decode.
    broken.Bytes.resize(10);

    Feed({video, Still("crosspromostatic_ink")});
    ASSERT_TRUE(manager->GetPromoData()->StaticFrame);
    EXPECT_EQ(manager->GetPromoData()->StaticFrame->Size(), ink::IVec2(3, 2));

    for (const ContentAsset& other :
         {Still("crosspromostatic_ink", ContentType::Video), Still("crosspromostatic_aisle"), broken}) {
        Feed({video, other});
        ASSERT_TRUE(manager->Ready());
        EXPECT_FALSE(manager->GetPromoData()->StaticFrame) << other.Id;
    }
}

TEST_F(CrossPromoManagerTest, AClickEndsEveryPromotionOfItsTarget) {
    Feed({Video("crosspromo_a", "https://example.org/shared"), Video("crosspromo_b", "https://example.org/shared"),
          Video("crosspromo_c", "https://example.org/other")});
    ink::LogCapture log;
    manager->CrossPromoAdClicked(nullptr);
    EXPECT_THAT(log.lines,
                testing::Contains(testing::HasSubstr("Cross Promo Data in CrossPromoAdClicked function is null")));

    // Not an object the manager handed out: the click is matched by target, which is why
    // crosspromo_a ends along with crosspromo_b.
    const CrossPromoData clicked(Video("crosspromo_b", "https://example.org/shared"));
    manager->CrossPromoAdClicked(&clicked);
    // The default of -99 keeps a counter that was never written from passing for a 0.
    const auto counter = [](const char* id) {
        return ink::Service<ink::Preferences>().GetInt(std::string(CrossPromoData::showCounterPrefix) + id, -99);
    };
    EXPECT_EQ(counter("crosspromo_a"), 0);
    EXPECT_EQ(counter("crosspromo_b"), 0);
    EXPECT_EQ(counter("crosspromo_c"), 3);

    Feed({Video("crosspromo_a", "https://example.org/shared"), Video("crosspromo_b", "https://example.org/shared"),
          Video("crosspromo_c", "https://example.org/other")});
    // Three hand-outs are exactly what the limit allows, and none may fall to a or b, whose
    // counters stay at 0 because their timestamps have not changed.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager->GetPromoData()->VideoAsset.Id, "crosspromo_c");
}

TEST_F(CrossPromoManagerTest, TheParserMakesAPromotionOfAVideoAndAStillOfAPicture) {
    CrossPromoDataParser parser;
    std::vector<bool> parsed;  // whether each raised promotion carries a still
    parser.OnFinishedParsing.Subscribe(
        this, [&](const std::shared_ptr<CrossPromoData>& data) { parsed.push_back(data && data->StaticFrame); });
    ink::LogCapture log;

    EXPECT_EQ(parser.Parse(Video("crosspromo_a", "t"))->ShowCounter(), 3);
    EXPECT_TRUE(parser.Parse(Still("crosspromostatic_a"))->StaticFrame);
    ContentAsset broken = Still("crosspromostatic_b");
    broken.Bytes = {1, 2, 3};
    EXPECT_EQ(parser.Parse(broken), nullptr);
    // Its bytes would decode, so it is the type Gif that is refused.
    EXPECT_EQ(parser.Parse(AsType(Still("gif_a"), ContentType::Gif)), nullptr);

    EXPECT_EQ(parsed, (std::vector<bool>{true, false}));
    EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("Couldn't extract a texture from asset")));
}

}  // namespace
}  // namespace orvex::CrossPromo

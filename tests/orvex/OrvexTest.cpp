/*
 * Drives the static interface of the library against a loopback server and checks what a game
 * would see of it: metadata, content, cross promotion, content addresses and the privacy notice.
 * Tests that need a running library serve a configuration first and then start, since the start
 * fetches it. Events are collected in local lists, so that a test can check their order as well as
 * their arrival.
 */
#include "engine/platform/Browser.h"
#include "orvex/Orvex.h"
#include "orvex/OrvexWorldTest.h"
#include "orvex/content/ContentAsset.h"
#include "orvex/crosspromo/CrossPromoData.h"
#include "orvex/messages/NativeMessages.h"

namespace orvex {
namespace {

class OrvexTest : public OrvexWorldTest {
protected:
    // The argument is the inside of the "meta" array, entries separated by commas and without the
    // brackets. The empty "content" leaves no asset to download.
    void StartWithMetadata(const std::string& meta) { StartWith(R"("content": [], "meta": [)" + meta + "]"); }

    /// Starts from a configuration without networks and with these lists.
    void StartWith(const std::string& lists) {
        // The lists are pasted in as raw JSON behind "networks", so they must be whole members
        // without a comma at the end, such as "content": [], "meta": [].
        const std::string config = R"({"app_id": "a", "config_ts": "1", "adn_ts": "1", "cdn_ts": "1", "meta_ts": "1",
            "networks": [], )" + lists +
                                   "}";
        server.Serve(ConfigPath(), {config});
        // StartLibrary gives an empty optional when the start never finishes, so comparing with
        // true fails for that as well as for a reported failure.
        ASSERT_EQ(StartLibrary(), true);
    }
};

TEST_F(OrvexTest, MetadataReadsTheFirstEntryOfAKeyAndFallsBackToTheDefault) {
    // A German region writes decimals with a comma. Under it "0.5" must still read as 0.5, and
    // "0,25" as 0.25. The restart builds a new world, so it has to come before the library starts.
    Restart("de_DE");
    StartWithMetadata(R"({"key": "count", "value": "12"}, {"key": "count", "value": "13"},
        {"key": "word", "value": "twelve"}, {"key": "half", "value": "0.5"}, {"key": "komma", "value": "0,25"})");
    EXPECT_TRUE(Orvex::HasMetadataKey("count"));
    EXPECT_FALSE(Orvex::HasMetadataKey("Count"));
    EXPECT_EQ(Orvex::GetMetadataValueRaw("count"), "12");
    EXPECT_EQ(Orvex::GetMetadataValueRaw("none"), std::nullopt);
    EXPECT_EQ(Orvex::GetMetadataValue("count", 0), 12);
    EXPECT_EQ(Orvex::GetMetadataValue("none", 5), 5);
    // The type of the default picks the conversion: with 1.0 the text "0.5" is read as a number,
    // while with the integer 7 below it does not convert and 7 comes back.
    EXPECT_EQ(Orvex::GetMetadataValue("half", 1.0), 0.5);
    EXPECT_EQ(Orvex::GetMetadataValue("komma", 1.0f), 0.25f);
    EXPECT_EQ(Orvex::GetMetadataValue("half", 7), 7);  // no integer

    log.lines.clear();
    EXPECT_EQ(Orvex::GetMetadataValue("word", 5L), 5L);
    EXPECT_TRUE(Logged("GetMetadataValue converting error: \"twelve\" is not an integer"));

    // "count" has two entries, and the new value must land where the lookup finds it: 20 is read
    // afterwards, not 12 or 13. A key that had no entry gains one.
    Orvex::SetMetadataValue("count", "20");
    Orvex::SetMetadataValue("new", "1");
    EXPECT_EQ(Orvex::GetMetadataValue("count", 0), 20);
    EXPECT_EQ(Orvex::GetMetadataValue("new", 0), 1);
}

TEST_F(OrvexTest, AParsedConfigurationStartsTheContentStoreAndFeedsTheCrossPromotionAfterTheListeners) {
    server.Serve("/content/promo/bakery.png", {"still"});
    std::vector<std::string> heard;
    // The listener records whether the promotion was already set up at the moment it ran. Plain
    // "content" therefore proves that listeners hear of the content before the promotion takes it.
    Orvex::OnContentDownloaded.Subscribe(this, [&heard] {
        heard.push_back(Orvex::CrossPromoInitialized() ? "content after the promotion" : "content");
    });
    Orvex::OnCrossPromoReady.Subscribe(this, [&heard] { heard.push_back("promotion"); });
    StartWith(R"("content": [
        {"name": "crosspromo_bakery", "type": "video", "file": "promo/bakery.mp4", "limit": "3",
         "url": "https://bakery.example.invalid", "metats": "1", "filets": "1"},
        {"name": "crosspromostatic_bakery", "type": "image", "file": "promo/bakery.png", "metats": "1", "filets": "1"}],
        "meta": [])");
    // The start may complete before the content has arrived, so frames go on until both events are
    // in.
    RunUntil([&heard] { return heard.size() >= 2; });

    EXPECT_EQ(heard, (std::vector<std::string>{"content", "promotion"}));
    EXPECT_TRUE(Orvex::IsContentManagerReady());
    Content::ContentAsset still;
    ASSERT_TRUE(Orvex::GetAsset("crosspromostatic_bakery", still));
    EXPECT_EQ(std::string(still.Bytes.begin(), still.Bytes.end()), "still");
    // The video is listed in the configuration, yet its file is not requested; only the still is
    // served here.
    EXPECT_EQ(server.Requests("/content/promo/bakery.mp4"), 0);
    ASSERT_TRUE(Orvex::CrossPromoInitialized());
    const auto promotion = Orvex::GetPromoData();
    ASSERT_NE(promotion, nullptr);
    EXPECT_EQ(promotion->VideoAsset.Id, "crosspromo_bakery");
}

TEST_F(OrvexTest, ContentAddressesStayOnTheirEndpoint) {
    // No value marks a path that must be refused. "promo/../../x" enters one folder and climbs
    // two, so it ends above the content folder.
    const struct {
        const char* path;
        std::optional<std::string> url;
    } cases[] = {
        {"promo/a.png", server.Address("/content/promo/a.png")},
        {"shop sign.png", server.Address("/content/shop%20sign.png")},
        {"../services.json", std::nullopt},
        {"promo/../../x", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [path, url] : cases) EXPECT_EQ(Orvex::GetUrlFromFilePath(path), url) << path;
    EXPECT_TRUE(Logged("the content path \"../services.json\" would leave its folder"));
}

TEST_F(OrvexTest, ThePrivacyNoticeHasNoDialogHereAndItsFirstButtonOpensThePolicyInTheBrowser) {
    std::vector<std::string> opened;
    // Set before the notice is shown, so that addresses land in the list and no real browser
    // opens.
    ink::Service<ink::Browser>().launch = [&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    EXPECT_TRUE(Orvex::ShowGdprWindow());
    EXPECT_TRUE(Logged("Native Messages not supported on this platform!"));
    EXPECT_NE(ink::FindObject("NativeMessages"), nullptr);

    // The presses are raised by hand, as no dialog exists to send them. Button 1 goes first, while
    // the list is still empty, to show that it opens nothing.
    NativeMessages::NativeMessagesEvents::OnDialogPopUpButtonPressed.Raise(1);
    EXPECT_TRUE(opened.empty());
    NativeMessages::NativeMessagesEvents::OnDialogPopUpButtonPressed.Raise(0);
    EXPECT_EQ(opened, std::vector<std::string>{"https://privacy.example.invalid/policy"});
    EXPECT_TRUE(Logged("OnDialogButton Pressed: 0"));
}

}  // namespace
}  // namespace orvex

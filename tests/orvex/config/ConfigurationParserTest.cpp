/*
 * Checks how configuration JSON becomes a Configuration, which bad values cost a single entry and
 * which fail the whole parse. Each test builds a JSON text, mostly around a shared block of
 * timestamps, hands it to the fixture's helper and looks at the result, the log or both. The
 * fixture keeps one result object per test, so loops over cases parse into the same object again.
 * Timestamps and networks are strict, while content and metadata entries are lenient.
 */
#include "orvex/OrvexWorldTest.h"
#include "orvex/config/ConfigurationParser.h"

namespace orvex::Config {
namespace {

class ConfigurationParserTest : public OrvexWorldTest {
protected:
    bool Parse(const std::string& text) { return ConfigurationParser::Parse(ConfigurationJson::parse(text), parsed); }

    Configuration parsed;
};

// Members without their enclosing braces, spliced in as the start of an object: in the format
// strings the doubled brace becomes the opening brace and the empty pair takes this text. The four
// timestamps differ, so that two swapped fields would show.
constexpr const char* timestamps =
    R"("app_id": "k", "config_ts": "11", "adn_ts": "12", "cdn_ts": "13", "meta_ts": "14")";

TEST_F(ConfigurationParserTest, ReadsEveryPartAndKeepsAContentEntryWithTheNumbersReadBeforeABadOne) {
    ASSERT_TRUE(Parse(fmt::format(R"({{{},
        "networks": [
            {{"network_id": "7", "type_id": "1", "network_iid": "mediation", "type_iid": "interstitial", "weight": "0.5"}}],
        "content": [
            {{"name": "crosspromo_a", "type": "video", "file": "a.mp4", "url": "https://a.invalid", "validto": "99",
              "limit": "x", "metats": "5", "filets": "6"}},
            {{"name": "still", "type": "image", "file": "b.png", "limit": "3", "filets": "8"}},
            {{"name": "odd", "type": "sound"}}],
        "meta": [{{"key": "k", "value": "first"}}, {{"key": "k", "value": "second"}}]}})",
                                  timestamps)));
    EXPECT_EQ(parsed.ApplicationKey, "k");
    EXPECT_EQ(std::tuple(parsed.ConfigurationTimestamp, parsed.AdsNetworksTimestamp, parsed.ContentTimestamp,
                         parsed.MetadataTimestamp),
              std::tuple(11, 12, 13, 14));
    ASSERT_EQ(parsed.AdsNetworks.size(), 1u);
    const AdsNetworkInfo& network = parsed.AdsNetworks[0];
    EXPECT_EQ(std::tie(network.Id, network.TypeId, network.NetworkName, network.TypeName),
              std::tuple(7, 1, "mediation", "interstitial"));
    EXPECT_EQ(network.Weight, 0.5);

    ASSERT_EQ(parsed.Content.size(), 3u);
    const ContentEntry& promo = parsed.Content[0];
    EXPECT_EQ(promo.Type, ContentType::Video);
    EXPECT_EQ(promo.Url, "https://a.invalid");
    // The limit "x" stops the reading of this entry: 99 was read before it and stays, while the
    // listed 5 and 6 are not taken and both timestamps remain 0.
    EXPECT_EQ(std::tuple(promo.ValidTo, promo.Limit, promo.MetaTimestamp, promo.FileTimestamp),
              std::tuple(99, 0, 0, 0));
    EXPECT_TRUE(Logged("content parse error: \"x\" is not an integer"));
    const ContentEntry& still = parsed.Content[1];
    // An absent number, unlike a bad one, does not stop the entry: validto is missing and reads as
    // 0, yet the limit 3 and the file timestamp 8 still arrive.
    EXPECT_EQ(std::tuple(still.Type, still.FilePath, still.ValidTo, still.Limit, still.FileTimestamp),
              std::tuple(ContentType::Image, "b.png", 0, 3, 8));
    EXPECT_EQ(parsed.Content[2].Type, ContentType::Unknown);
    // Both entries with the key "k" are kept; the parser does not merge duplicates.
    ASSERT_EQ(parsed.Metadata.size(), 2u);
}

TEST_F(ConfigurationParserTest, ABadTimestampOrNetworkFailsTheParse) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {R"({"app_id": "k", "config_ts": "1", "adn_ts": "", "cdn_ts": "3", "meta_ts": "4", "networks": [], "meta": []})",
         "timestamps parser error: \"\" is not an integer"},
        {R"({"app_id": "k", "config_ts": "1", "adn_ts": "2", "cdn_ts": "3", "networks": [], "meta": []})",
         "timestamps parser error: \"meta_ts\" is missing"},
        {fmt::format(R"({{{}, "networks": [{{"network_id": "1", "type_id": "1", "network_iid": "n", "type_iid": "video",
             "weight": "heavy"}}], "meta": []}})",
                     timestamps),
         "ads network parser error: \"heavy\" is not a number"},
        {fmt::format(
             R"({{{}, "networks": [{{"network_id": "1.5", "type_id": "1", "network_iid": "n", "type_iid": "video",
             "weight": "1"}}], "meta": []}})",
             timestamps),
         "ads network parser error: \"1.5\" is not an integer"},
        {fmt::format(R"({{{}, "networks": [{{"network_id": 1, "type_id": "1"}}], "meta": []}})", timestamps),
         "ads network parser error: \"network_id\" is not a text"},
    };
    for (const auto& [text, error] : cases) {
        // Emptied for each case, so that a message left by an earlier one cannot satisfy the check
        // below.
        log.lines.clear();
        EXPECT_FALSE(Parse(text)) << text;
        EXPECT_TRUE(Logged(error)) << error;
    }
}

// A value the server wrote as a number costs that one entry, not the whole configuration.
TEST_F(ConfigurationParserTest, AMetadataEntryThatDoesNotReadIsLeftOutAndTheRestStands) {
    // The text has no content list at all and the parse still succeeds, so that part is optional.
    ASSERT_TRUE(Parse(fmt::format(R"({{{}, "networks": [], "meta": [{{"key": "checkouts_for_interstitial", "value": 3}},
        {{"key": "show_type", "value": "1"}}]}})",
                                  timestamps)));
    ASSERT_EQ(parsed.Metadata.size(), 1u);
    EXPECT_EQ(parsed.Metadata[0].Key, "show_type");
    EXPECT_TRUE(Logged("meta parser error: \"value\" is not a text"));
}

// Weights and metadata are decimal texts written with a point; a device that writes a decimal comma still reads them,
// and also reads its own form.
TEST_F(ConfigurationParserTest, NumbersReadInTheInvariantFormFirstThenInTheDevicesOwn) {
    // An empty optional stands for a parse that must fail, as for "1.000,5", where grouping is
    // refused even in the locale that writes it. Blanks around a number are accepted.
    const struct {
        const char* locale;
        const char* weight;
        std::optional<double> read;
    } cases[] = {
        {"en_US", "0.5", 0.5}, {"de_DE", "0.5", 0.5},    {"de_DE", "0,5", 0.5},
        {"en_US", "0,5", {}},  {"de_DE", "1.000,5", {}}, {"de_DE", " 2 ", 2.0},
    };
    for (const auto& [locale, weight, read] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", locale, weight));
        Restart(locale);
        const bool ok = Parse(fmt::format(R"({{{}, "networks": [{{"network_id": "1", "type_id": "1",
            "network_iid": "n", "type_iid": "video", "weight": "{}"}}], "meta": []}})",
                                          timestamps, weight));
        EXPECT_EQ(ok, read.has_value());
        if (ok) {
            // The result object still holds 0.5 from earlier cases when " 2 " is parsed, so
            // finding 2.0 at index 0 shows that a parse replaces the networks instead of appending
            // to them.
            EXPECT_EQ(parsed.AdsNetworks.at(0).Weight, *read);
        }
    }
}

}  // namespace
}  // namespace orvex::Config

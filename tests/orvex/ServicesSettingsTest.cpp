/*
 * Checks how the services settings are built from their defaults and the data folder's
 * "services.json", how addresses are masked for the log, and that the configuration bundled with
 * the game can be parsed and used. The settings read the file while they are constructed, so each
 * case writes it first and then builds a new object. The captured log tells a file that was taken,
 * which leaves no line, from one that was refused, which leaves exactly one.
 */
#include "engine/content/Content.h"
#include "orvex/ServicesSettings.h"
#include "orvex/config/ConfigurationParser.h"
#include "support/WorldTest.h"

namespace orvex {
namespace {

class ServicesSettingsTest : public ink::WorldTest {
protected:
    ink::LogCapture log;
};

TEST_F(ServicesSettingsTest, TheDataFoldersFileOverridesFieldByFieldAndABadOneChangesNothing) {
    // Built before this test writes a file, so these are the values that every refused file must
    // leave in place. Having no file to read is not worth a log line.
    const ServicesSettings defaults;
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(defaults.configUrlTemplate, "bundled:/services/{0}/config.json");
    EXPECT_EQ(defaults.applicationKey.size(), 32u);

    // A refused file is dropped whole. The second one begins with a usable template and then
    // breaks off, and even that template must not be taken. A misspelt name such as
    // "aplicationKey" is refused too, not skipped.
    const struct {
        const char* file;
        const char* error;  // none when the file is taken
    } cases[] = {
        {R"({"configUrlTemplate": "https://config.example.invalid/{0}/config.json", "videoAdsGameId": "1234567"})",
         nullptr},
        {R"({"configUrlTemplate": "https://config.example.invalid/{0}", )", "parse error"},
        {R"({"configUrlTemplate": "file:///{0}"})", "\"configUrlTemplate\" is no http, https or bundled address"},
        {R"({"productionServerPathTemplate": "https://cdn.example.invalid/"})",
         "\"productionServerPathTemplate\" needs one \"{0}\""},
        {R"({"privacyPolicyUrl": "bundled:/services/policy.txt"})", "\"privacyPolicyUrl\" is no http or https address"},
        {R"({"applicationKey": 5})", "\"applicationKey\" is not a text"},
        {R"({"aplicationKey": "x"})", "\"aplicationKey\" is no setting"},
        {"[]", "it is not a JSON object"},
    };
    for (const auto& [file, error] : cases) {
        SCOPED_TRACE(file);
        data.Write("services.json", file);
        // Emptied for each case, so that the count below covers this file alone.
        log.lines.clear();
        const ServicesSettings settings;
        if (!error) {
            EXPECT_TRUE(log.lines.empty());
            EXPECT_EQ(settings.configUrlTemplate, "https://config.example.invalid/{0}/config.json");
            EXPECT_EQ(settings.videoAdsGameId, "1234567");
            // The file does not name this field, so its default stays beside the two that were
            // replaced.
            EXPECT_EQ(settings.applicationKey, defaults.applicationKey);
            continue;
        }
        // Stops here unless there is exactly one line, because the checks below index the first.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_THAT(log.lines[0], testing::HasSubstr("\"services.json\" were not taken, the defaults stand"));
        EXPECT_THAT(log.lines[0], testing::HasSubstr(error));
        EXPECT_EQ(settings.configUrlTemplate, defaults.configUrlTemplate);
        EXPECT_EQ(settings.applicationKey, defaults.applicationKey);
    }
}

TEST_F(ServicesSettingsTest, LoggedAddressesHideEveryKey) {
    // Two of the values are secrets and the third is only a name. The key occurs twice in the
    // address, and both places must become a single ellipsis, whatever the length of the secret;
    // "video_ads" stays readable.
    ServicesSettings settings(ServicesSettings::Unread{});
    settings.applicationKey = "abc123";
    settings.mediationRewardedUnitId = "unit9";
    settings.videoAdsNetworkKey = "video_ads";  // a name, no secret
    EXPECT_EQ(settings.Redacted("https://x.invalid/abc123/config.json?u=unit9&n=video_ads&k=abc123"),
              "https://x.invalid/\u2026/config.json?u=\u2026&n=video_ads&k=\u2026");
}

// The game's own configuration, which it reads in normal play, must give both networks for both kinds of ad.
TEST_F(ServicesSettingsTest, TheBundledConfigurationParsesAndListsBothNetworksForBothAdTypes) {
    const ServicesSettings settings;
    // Turns the template into a content path: "bundled:/services/{0}/config.json" gets the key in
    // place of the three characters "{0}", then loses its prefix of nine characters, leaving
    // "services/<key>/config.json". The prefix is asserted first, since the cut relies on it.
    std::string file = settings.configUrlTemplate;
    ASSERT_TRUE(file.starts_with("bundled:/"));
    file.replace(file.find("{0}"), 3, settings.applicationKey);
    const auto text = ink::Service<ink::Content>().ReadFile(file.substr(std::string_view("bundled:/").size()));

    Config::Configuration configuration;
    ASSERT_TRUE(Config::ConfigurationParser::Parse(Config::ConfigurationJson::parse(text), configuration));
    EXPECT_EQ(configuration.ApplicationKey, settings.applicationKey);
    // Two ad types times two networks make four pairs. Each needs an entry with a weight above
    // zero; one with weight 0 would not count.
    for (const char* type : {"interstitial", "video"}) {
        for (const std::string& network : {settings.videoAdsNetworkKey, settings.mediationNetworkKey}) {
            EXPECT_TRUE(std::ranges::any_of(configuration.AdsNetworks,
                                            [&](const Config::AdsNetworkInfo& info) {
                                                return info.TypeName == type && info.NetworkName == network &&
                                                       info.Weight > 0;
                                            }))
                << type << " " << network;
        }
    }
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace orvex

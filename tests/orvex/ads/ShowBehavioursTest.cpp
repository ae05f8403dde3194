/*
 * Pins down the order in which the library offers networks under each show type. Most cases are
 * scripts of expected offers and reported results, played one step at a time against a freshly
 * configured library. Random choice is checked by its frequencies instead, and a last test covers
 * how networks are grouped by type and what an unknown type returns. Only the selection is tested:
 * results are reported by hand and no ad is shown.
 */
#include "orvex/Orvex.h"
#include "orvex/ads/AdsNetworksSystem.h"
#include "orvex/ads/AdsWorldTest.h"

namespace orvex {
namespace {

// One configuration with the script it must produce. Under show type 2 a meta entry named after a
// network holds the number of offers it gets in a row.
struct BehaviourCase {
    const char* name;
    std::vector<ConfiguredNetwork> networks;
    std::map<std::string, std::string> meta;
    /// "X": the next network is X; "!X": X failed; "+X": X showed; "-": no network to offer.
    std::vector<std::string> script;
};

// Found by GoogleTest through the argument's namespace, so a failure prints the case's name
// instead of the raw bytes of the struct.
void PrintTo(const BehaviourCase& behaviour, std::ostream* out) {
    *out << behaviour.name;
}

class ShowBehavioursTest : public AdsWorldTest, public testing::WithParamInterface<BehaviourCase> {};

TEST_P(ShowBehavioursTest, OffersTheNetworksInTheirOrder) {
    const BehaviourCase& behaviour = GetParam();
    StartLibraryWith(behaviour.networks, behaviour.meta);
    for (size_t step = 0; step < behaviour.script.size(); ++step) {
        const std::string& expected = behaviour.script[step];
        SCOPED_TRACE(fmt::format("step {}: {}", step, expected));
        // The first character selects the kind of step, so a network key in these scripts must not
        // begin with '!' or '+'.
        if (expected[0] == '!') {
            Orvex::ReportAdNetworkFail("interstitial", expected.substr(1));
        } else if (expected[0] == '+') {
            Orvex::ReportAdNetworkSuccess("interstitial", expected.substr(1));
        } else if (expected == "-") {
            // Clearing the log first makes the count of 1 apply to this step alone, also when a
            // script has several "-" steps.
            log.lines.clear();
            EXPECT_EQ(Orvex::NextAdNetworkForType("interstitial").NetworkId, -1);
            EXPECT_EQ(Count("couldn't find ad type by id."), 1);
        } else {
            EXPECT_EQ(Orvex::NextAdNetworkForType("interstitial").NetworkName, expected);
        }
    }
}

// With weights 1, 5 and 3, priority offers B, C, A and starts over. Counts of 2 for A and 3 for B
// give A, A, B, B, B, and a failure ends the current turn early, while the next turn has its full
// count again. Equal weights come out with the later entry first: C, B, A. Under force a failure
// moves from A to B, and once B has shown the next offer is A again.
INSTANTIATE_TEST_SUITE_P(
    Behaviours, ShowBehavioursTest,
    testing::Values(BehaviourCase{"PriorityRotatesFromTheHighestWeightAndIgnoresReports",
                                  {{"A", 1}, {"B", 5}, {"C", 3}},
                                  {{"show_type", "1"}},
                                  {"B", "C", "!A", "A", "B", "C", "A"}},
                    BehaviourCase{"SpecifiedOffersEachItsCountFromTheLowestWeightUp",
                                  {{"A", 1}, {"B", 5}},
                                  {{"show_type", "2"}, {"A", "2"}, {"B", "3"}},
                                  {"A", "A", "B", "B", "B", "A", "A", "B"}},
                    BehaviourCase{"SpecifiedMovesOnAtOnceAfterAFailure",
                                  {{"A", 1}, {"B", 5}},
                                  {{"show_type", "2"}, {"A", "2"}, {"B", "3"}},
                                  {"A", "!A", "B", "+B", "B", "!B", "A", "A", "B"}},
                    BehaviourCase{"SpecifiedSkipsANetworkWithoutOffersAndCountsOneWithoutAKey",
                                  {{"A", 2}, {"B", 2}, {"C", 1}, {"D", 0.5}},
                                  {{"show_type", "2"}, {"D", "0"}},
                                  {"C", "B", "A", "C", "B"}},
                    BehaviourCase{"SpecifiedWithoutAnyOfferHasNoNetwork",
                                  {{"A", 1}, {"B", 5}},
                                  {{"show_type", "2"}, {"A", "0"}, {"B", "-3"}},
                                  {"-", "!A", "-"}},
                    BehaviourCase{"ForceKeepsTheLowestWeightWhileItShows",
                                  {{"A", 1}, {"B", 5}},
                                  {{"show_type", "3"}},
                                  {"A", "+A", "A", "!A", "B", "B", "+B", "A", "!A", "!B", "A"}},
                    BehaviourCase{"RandomWithoutWeightsHasNoNetwork", {{"A", 0}, {"B", 0}}, {}, {"-", "-"}}),
    [](const testing::TestParamInfo<BehaviourCase>& info) { return std::string(info.param.name); });

class RandomBehaviourTest : public AdsWorldTest {};

TEST_F(RandomBehaviourTest, DrawsInProportionToTheWeightsForEveryOtherShowType) {
    for (const char* showType : {"0", "7", "-1", ""}) {
        SCOPED_TRACE(showType);
        // Each show type needs a library started anew, because the configuration is read at the
        // start.
        Restart();
        std::map<std::string, std::string> meta;
        if (*showType) meta["show_type"] = showType;
        StartLibraryWith({{"A", 3}, {"B", 1}, {"V", 1, "video"}}, meta);
        std::map<std::string, int> picks;
        for (int request = 0; request < 2000; ++request)
            ++picks[Orvex::NextAdNetworkForType("interstitial").NetworkName];
        // V belongs to another type. Were it drawn, or were there ever no network to offer, a
        // third name would appear in the map.
        EXPECT_EQ(picks.size(), 2u);
        // A should get 3 / (3 + 1) = 0.75 of the draws. The standard deviation over 2000 draws is
        // about 0.01, so the tolerance of 0.04 leaves about four of them.
        EXPECT_NEAR(picks["A"] / 2000.0, 0.75, 0.04);
        EXPECT_EQ(Orvex::NextAdNetworkForType("video").NetworkName, "V");
    }
}

TEST_F(RandomBehaviourTest, GroupsFollowTheConfigurationAndUnknownTypesHaveNoNetwork) {
    // Types keep the order of their first entry, so "video" leads. B stands under both types with
    // one id and is listed once overall.
    StartLibraryWith({{"B", 2, "video"}, {"A", 1}, {"B", 1}, {"C", 1, "video"}}, {});
    const auto types = Orvex::SupportedAdsTypes();
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].TypeName, "video");
    EXPECT_EQ(types[1].TypeName, "interstitial");
    std::vector<std::string> networks;
    for (const SupportedAdsNetwork& network : Orvex::SupportedAdsNetworks()) networks.push_back(network.NetworkName);
    EXPECT_THAT(networks, testing::ElementsAre("B", "A", "C"));  // one per network id
    EXPECT_EQ(Orvex::GetSupportedAdsNetworksForType("video").size(), 2u);

    log.lines.clear();
    EXPECT_EQ(Orvex::NextAdNetworkForType("banner").NetworkId, -1);
    // Asking by number and asking by name both give id -1, but each logs its own message, so the
    // two counts below stay at 1.
    EXPECT_EQ(Orvex::NextAdNetworkForType(9).NetworkId, -1);
    EXPECT_EQ(Count("couldn't find ad type by name: banner"), 1);
    EXPECT_EQ(Count("couldn't find ad type by id."), 1);
}

}  // namespace
}  // namespace orvex

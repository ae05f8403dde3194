/*
 * Checks the order of the adapter registry and that a scope hides the program's own adapters, then
 * brings them back when it ends.
 */
#include <gmock/gmock.h>

#include "orvex/ads/AdsInterfaces.h"
#include "orvex/ads/AdsWorldTest.h"

namespace orvex::Ads {
namespace {

// Keeps the registry's order, which the matchers below compare too.
std::vector<std::string> RegisteredNames() {
    std::vector<std::string> names;
    for (const AdapterRegistry::Entry& entry : AdapterRegistry::Entries()) names.push_back(entry.ClassName);
    return names;
}

TEST(AdapterRegistryTest, TheProgramsAdaptersComeVideoAdsFirstAndAScopeSetsThemAside) {
    const auto program = testing::ElementsAre("orvex::Ads::Networks::AdsNetworkVideoSdk",
                                              "orvex::Ads::Networks::AdsNetworkMediationSdk");
    EXPECT_THAT(RegisteredNames(), program);
    {
        AdapterRegistry::Scope scope;
        EXPECT_THAT(RegisteredNames(), testing::IsEmpty());
        const AdapterRegistry::Factory fake = []() -> std::unique_ptr<IAdsNetwork> {
            return std::make_unique<FakeAdapter>();
        };
        // Added in reverse: the number decides the place, so 1 is listed before 2.
        EXPECT_TRUE(AdapterRegistry::Add(2, "fake::Second", fake));
        EXPECT_TRUE(AdapterRegistry::Add(1, "fake::First", fake));
        // A name already present is refused even with another number, and the list keeps its two
        // entries.
        EXPECT_FALSE(AdapterRegistry::Add(0, "fake::First", fake));
        EXPECT_THAT(RegisteredNames(), testing::ElementsAre("fake::First", "fake::Second"));
    }
    EXPECT_THAT(RegisteredNames(), program);
}

}  // namespace
}  // namespace orvex::Ads

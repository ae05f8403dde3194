/*
 * Tests the catalogue that TattoosManager builds from licences, along with ownership, random
 * wishes, prices and premium. Designs and licences are small files written by the fixture, and
 * Boot starts the saver and then the manager on whatever the save holds. Reboot followed by Boot
 * therefore stands for a restart of the game, which is how the tests show that something was kept.
 */
#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/content/Content.h"
#include "engine/scene/Random.h"
#include "game/save/DataSaver.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattoosLicenseData.h"
#include "game/tattoo/TattoosManager.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::ElementsAre;

/// Three licences of small designs written as files, so that a design listed twice is one and the same: licence 1
/// lists A (10) and B (11), licence 2 lists A again and C (12), licence 3 lists D (13).
class TattooCatalogueTest : public WorldTest {
protected:
    TattooCatalogueTest() {
        for (const auto& [name, id] : std::map<std::string, int>{{"a", 10}, {"b", 11}, {"c", 12}, {"d", 13}}) {
            // Doubled braces come out of fmt::format as single ones. The colour is written inside
            // the design, so it needs no file of its own.
            content.Write("data/" + name + ".json", fmt::format(R"({{ "type": "TattooData", "productId": {},
                "localizationNameKey": "TATTOO_{}", "marketPrice": 2.99,
                "CorrectLayers": [{{ "SpriteAsset": "art/x#region-1",
                                     "Color": {{ "type": "BrushColorData", "Value": "#d62828" }} }}] }})",
                                                                id, name));
        }
        // The designs come in as ready JSON strings with their quotes, separated by commas.
        const auto licence = [](int id, std::string_view designs) {
            return fmt::format(R"({{ "type": "TattoosLicenseData", "productId": {}, "licensedProducts": [{}] }})", id,
                               designs);
        };
        content.Write("data/l1.json", licence(1, R"("data/a", "data/b")"));
        content.Write("data/l2.json", licence(2, R"("data/a", "data/c")"));
        content.Write("data/l3.json", licence(3, R"("data/d")"));
    }

    /// Starts the game's catalogue on the save as it is, with these licences owned in it beforehand.
    void Boot(std::vector<int> owned = {}) {
        // The order matters: the saver must exist and have loaded before licences can be entered,
        // and they must be entered before the manager starts, so that it finds them owned. Without
        // a list, ownership comes from the save alone.
        spawned.clear();
        Spawn(R"({ "components": { "DataSaver": { "useCloudSave": false } } })");
        DataSaver::Instance->LoadData(false);
        for (int id : owned) DataSaver::Instance->SetTattoosLicenseUnlocked(id);
        Spawn(R"({ "components": { "TattoosManager": {
            "LicensedTattoos": ["data/l1", "data/l2", "data/l3"] } } })");
        Manager().Init();
    }
    // Usable only after Boot, which spawns the manager.
    TattoosManager& Manager() { return *TattoosManager::Instance; }
    TattooData& Design(std::string_view name) { return Load<TattooData>("data/" + std::string(name)); }
    // Works because Boot lists the licences in the order of their ids: id 1 is at index 0. An id
    // outside 1 to 3 would read past the list.
    TattoosLicenseData& Licence(int id) { return *Manager().LicensedTattoos()[static_cast<size_t>(id - 1)]; }

    /// How often each design is wished for in many draws.
    std::map<std::string, int> Wishes(TattooData* excluded, int draws = 600) {
        std::map<std::string, int> counts;
        for (int i = 0; i < draws; ++i) {
            TattooData* wish = Manager().GetRandomAvailableTattoo(excluded);
            // A draw without a result is counted as "none", so that a case can expect it like a
            // design.
            ++counts[wish ? wish->GetName() : "none"];
        }
        return counts;
    }
};

TEST_F(TattooCatalogueTest, ADesignListedTwiceKeepsItsFirstLicenceAndIsCataloguedOnce) {
    Boot();
    std::vector<std::string> all;
    for (const TattooData* design : Manager().GetAllTattoos()) all.push_back(design->GetName());
    // The order is that of first appearance: A and B from licence 1, then C, as A is already
    // known, then D.
    EXPECT_THAT(all, ElementsAre("TATTOO_a", "TATTOO_b", "TATTOO_c", "TATTOO_d"));
    EXPECT_EQ(Design("a").ProductLicense(), &Licence(1));
    EXPECT_EQ(Design("c").ProductLicense(), &Licence(2));
    EXPECT_EQ(Manager().GetTattooData(12), &Design("c"));
    // An id that no design has gives a null pointer, not an exception.
    EXPECT_EQ(Manager().GetTattooData(99), nullptr);

    // Owning only the second licence unlocks A through it too, as A's state is that of its first licence.
    EXPECT_FALSE(Design("a").IsUnlocked());
    // This design is built from text in memory, so no licence can list it by path.
    const TattooData& loose = dynamic_cast<const TattooData&>(Service<Content>().CreateAsset(ContentValue::Parse(
        R"({ "type": "TattooData", "productId": 50, "CorrectLayers": [{ "SpriteAsset": "art/x#region-1",
             "Color": { "type": "BrushColorData", "Value": "#000000" } }] })",
        "test")));
    EXPECT_TRUE(loose.IsUnlocked()) << "a design that no licence lists is free";
}

TEST_F(TattooCatalogueTest, TheWishAvoidsTheLastDesignWhileAnotherIsOwnedAndFallsBackToItWhenItIsTheOnlyOne) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        const char* excluded;
        std::map<std::string, int> expected;  // exact counts of 600 draws, or empty for "both about equal"
    };
    // Each case leaves a single possible result, which is why all 600 draws can be expected
    // exactly. The second allows a repeat, as D is the only design owned; the last shows that an
    // excluded design is no fallback unless it is owned.
    const std::vector<Case> cases = {
        {"two owned, A made last", {1}, "a", {{"TATTOO_b", 600}}},
        {"only the last one owned", {3}, "d", {{"TATTOO_d", 600}}},
        {"nothing made yet", {3}, nullptr, {{"TATTOO_d", 600}}},
        {"nothing owned", {}, nullptr, {{"none", 600}}},
        {"nothing owned but the last one made elsewhere", {}, "a", {{"none", 600}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new save for each case.
        world.reset();
        // The world is gone before its files are removed. The folder itself stays, for the next
        // world to use.
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) std::filesystem::remove_all(entry);
        Reboot();
        Boot(test.owned);
        // The excluded design is loaded after Boot, so its pointer belongs to the current world
        // and can match one in the catalogue.
        EXPECT_EQ(Wishes(test.excluded ? &Design(test.excluded) : nullptr), test.expected);
    }
}

TEST_F(TattooCatalogueTest, ADesignOwnedThroughTwoLicencesIsNoLikelierThanTheOthers) {
    Boot({1, 2});
    // The list keeps the repeat: A and B from licence 1, A and C from licence 2.
    ASSERT_EQ(Manager().AvailableTattoos().size(), 4u) << "A is listed by both owned licences";
    const auto counts = Wishes(&Design("b"), 2000);
    ASSERT_EQ(counts.size(), 2u);
    // Drawing from the list as it stands would give A two chances in three, about 1333 of 2000.
    // With equal chances the count spreads by about 22 around 1000, so 110 is nearly five times
    // that and a chance failure is very rare.
    EXPECT_NEAR(counts.at("TATTOO_a"), 1000, 110);
    EXPECT_NEAR(counts.at("TATTOO_c"), 1000, 110);
}

TEST_F(TattooCatalogueTest, BuyingALicenceMakesItsDesignsWishableAtOnceAndItStaysOwnedAfterARestart) {
    Boot();
    ASSERT_EQ(Manager().GetRandomAvailableTattoo(), nullptr);
    std::vector<int> announced;
    // Subscribed before the purchase, since the announcement is expected as soon as Unlock
    // returns.
    Manager().OnNewLicenseBought.Subscribe(
        this, [&](TattoosLicenseData* bought) { announced.push_back(bought->LicenseId()); });

    Licence(3).Unlock();
    EXPECT_THAT(announced, ElementsAre(3));
    EXPECT_TRUE(Design("d").IsUnlocked());
    EXPECT_EQ(Manager().GetRandomAvailableTattoo(), &Design("d"));
    // Unlocking a licence that is already owned must not enter its id a second time.
    Licence(3).SetUnlocked();
    EXPECT_EQ(std::ranges::count(DataSaver::Instance->GetUnlockedTattoosLicenses(), 3), 1) << "stored once";

    Reboot();
    // Booted without a list of owned licences, so licence 3 can only come from the save.
    Boot();
    EXPECT_TRUE(Licence(3).IsUnlocked());
    EXPECT_EQ(Manager().GetRandomAvailableTattoo(), &Design("d"));
}

TEST_F(TattooCatalogueTest, APriceNeverSetOrSetToZeroIsTheMarketPriceAndASetOneOutlivesARestart) {
    Boot();
    EXPECT_FLOAT_EQ(Design("a").MyStorePrice(), 2.99f);
    // Zero does not make the design free but means "no price set", so the market price applies
    // again.
    Design("a").MyStorePrice(0);
    EXPECT_FLOAT_EQ(Design("a").MyStorePrice(), 2.99f);
    Design("a").MyStorePrice(4.25f);
    EXPECT_FLOAT_EQ(Design("b").MyStorePrice(), 2.99f) << "prices are kept per design";
    Reboot();
    Boot();
    EXPECT_FLOAT_EQ(Design("a").MyStorePrice(), 4.25f);
}

TEST_F(TattooCatalogueTest, RaisingThePriceCostsPremiumFromTheFreeLevelUp) {
    // Market 2.99, free up to 1.01 times that, one premium for every half dollar above it, counted from one.
    Boot();
    const TattooData& design = Design("a");
    // One and a half times the market price: 2.99 × 1.5 = 4.485.
    EXPECT_FLOAT_EQ(design.MaxValue(), 4.485f);
    for (const auto& [price, premium] :
         std::vector<std::pair<float, int>>{{3.02f, 1}, {3.51f, 1}, {3.52f, 2}, {4.01f, 2}, {4.02f, 3}}) {
        // The free level ends at 2.99 × 1.01 = 3.0199. A price of 3.51 is 0.4901 above it and
        // costs 1, 3.52 is 0.5001 above and costs 2, and 4.02 is 1.0001 above and costs 3.
        EXPECT_EQ(design.GetPremiumValue(price), premium) << price;
    }
    // The highest price of 4.485 is 1.4651 above the free level, so it falls into the third half
    // dollar.
    EXPECT_EQ(design.MaxPremiumValue(), 3);
    // The first argument takes the place of the factor 1.01. It puts the free level at 4.00, and
    // 4.01 is just above it, in the first half dollar.
    EXPECT_EQ(design.GetPremiumValue(4.0f / 2.99f, 4.01f), 1) << "measured from a price already paid for";

    TattooData& tuned = Design("b");
    tuned.RandomPremiumFactor(2);
    EXPECT_EQ(tuned.MaxPremiumValue(), 2);
    // At 1.17 the free level is 3.4983, which is 0.9867 below the highest price and gives 2. At
    // 1.16 it is 3.4684, the distance is 1.0166 and the result would still be 3.
    EXPECT_NEAR(tuned.PremiumPriceFactor(), 1.17f, 1e-4) << "the first factor from 0.5 up that gives it";
    tuned.RandomPremiumFactor(40);
    // Even the lowest factor, 0.5, gives no more than 6, since 4.485 - 1.495 = 2.99 holds six
    // started half dollars. So 40 is out of reach and the earlier factor stays.
    EXPECT_NEAR(tuned.PremiumPriceFactor(), 1.17f, 1e-4) << "kept when no factor gives it";
}

}  // namespace
}  // namespace ink

/*
 * Checks a store of typed values addressed by table, entry and key, and its JSON form. Values are
 * added or set in memory, written with ToJson and read back with FromJson, which needs the list of
 * types it may meet. The layout is compared member by member, because texts written earlier have
 * to stay readable. Broken texts must raise a DatabaseError that tells what is wrong.
 */
#include <nlohmann/json.hpp>

#include "engine/storage/Database.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::HasSubstr;

struct Score {
    static constexpr auto typeName = "Score";
    // One function serves both directions: the fields are passed by reference, so they are either
    // written out or filled in. The names here are the ones in the JSON, and changing one makes
    // older texts lose that field.
    void Store(StoredValue& stored) { stored("Name", name)("Points", points); }
    std::string name;
    int points = 0;
};

// Passed to FromJson so that it can turn the type name "Score" into a Score. The list also covers
// built-in types such as int, as the tests below read them with it.
const ValueTypes types = ValueTypes::With<Score>();
constexpr EntryKey player{"PlayerData", "Player"};

TEST(DatabaseTest, WritesTheLayoutOfTablesEntriesAndTypedValues) {
    Database database;
    database.Add<int>({player, "Premium"}, 7);
    database.Add({{"Scores", "Best"}, "Score_0"}, Score{"Ada", 3});

    const auto expected = nlohmann::ordered_json::parse(R"([
      {"Key": "PlayerData", "Value": {"entries": [
        {"Key": "Player", "Value": {"selected": false, "data": {
          "Premium": {"IntType": {"$type": "IntType", "_int": 7, "InitValue": 0, "OnValueChanged": null}}}}}]}},
      {"Key": "Scores", "Value": {"entries": [
        {"Key": "Best", "Value": {"selected": false, "data": {
          "Score_0": {"Score": {"$type": "Score", "Name": "Ada", "Points": 3, "OnValueChanged": null}}}}}]}}
    ])");
    // ordered_json compares the members of an object in their order too, so swapping two fields in
    // the output fails here.
    EXPECT_EQ(nlohmann::ordered_json::parse(database.ToJson()), expected);
}

TEST(DatabaseTest, EveryTypeReadsBackInItsOrder) {
    Database database;
    database.Add<float>({player, "Dollars"}, 12.25f);
    database.Add<bool>({player, "ShopOpened"}, true);
    database.Add<std::string>({player, "LastCloseTime"}, "x\"y");
    database.Add<IntList>({player, "Licenses"}, {3, -1});
    database.Add<StringDictionary>({player, "ProductPrices"}, {{"12", "1.5"}});
    database.Add<int>({{"Orders", "Orders"}, "DoneOrders"}, -4);
    database.Add({{"Orders", "List"}, "Score_1"}, Score{"B", 2});

    const Database copy = Database::FromJson(database.ToJson(), types);
    EXPECT_EQ(copy.Get<float>({player, "Dollars"}), 12.25f);
    EXPECT_TRUE(copy.Get<bool>({player, "ShopOpened"}));
    EXPECT_EQ(copy.Get<std::string>({player, "LastCloseTime"}), "x\"y");
    EXPECT_EQ(copy.Get<IntList>({player, "Licenses"}), (IntList{3, -1}));
    EXPECT_EQ(copy.Get<StringDictionary>({player, "ProductPrices"}).at("12"), "1.5");
    EXPECT_EQ(copy.Get<int>({{"Orders", "Orders"}, "DoneOrders"}), -4);
    EXPECT_EQ(copy.Get<Score>({{"Orders", "List"}, "Score_1"}).points, 2);
    // Entries keep the order in which they were added; sorting by name would put List first.
    EXPECT_EQ(copy.Entries("Orders"), (std::vector<std::string>{"Orders", "List"}));
    // Comparing the whole text also catches a lost order or member that the single reads above
    // would miss.
    EXPECT_EQ(copy.ToJson(), database.ToJson());
}

TEST(DatabaseTest, SetChangesOnlyWhatExistsAndAddMakesTablesAndEntries) {
    Database database;
    EXPECT_FALSE(database.Set<int>({player, "Premium"}, 5));
    // A failed Set leaves nothing behind, not even an empty table.
    EXPECT_FALSE(database.HasTable("PlayerData"));

    int& premium = database.Add<int>({player, "Premium"}, 1);
    EXPECT_TRUE(database.Set<int>({player, "Premium"}, 5));
    EXPECT_EQ(premium, 5);  // the same value, not a new one
    // Asking for the wrong type gives null like a missing key, without converting the int.
    EXPECT_EQ(database.Find<float>({player, "Premium"}), nullptr);
    EXPECT_THROW(database.Get<int>({player, "Dollars"}), DatabaseError);
    // Unlike Get, which has just thrown for this very key, GetOrAdd creates the value with its
    // default.
    EXPECT_EQ(database.GetOrAdd<float>({player, "Dollars"}), 0.0f);

    // Setting another type replaces the value.
    EXPECT_TRUE(database.Set<std::string>({player, "Premium"}, "five"));
    // The int is gone now, so the reference taken above is not read from here on.
    EXPECT_EQ(database.Find<int>({player, "Premium"}), nullptr);

    database.Remove({player, "Premium"});
    EXPECT_FALSE(database.Has({player, "Premium"}));
    // Dollars is what remains: removing one key leaves its neighbours alone, and removing the
    // entry further down leaves the table.
    EXPECT_EQ(database.Values(player).size(), 1u);
    database.RemoveEntry(player);
    EXPECT_FALSE(database.HasEntry(player));
    EXPECT_TRUE(database.HasTable("PlayerData"));
    // An entry that does not exist reads as an empty set of values rather than as an error.
    EXPECT_TRUE(database.Values(player).empty());
    database.AddTable("Warehouse");
    EXPECT_TRUE(database.HasTable("Warehouse"));
    EXPECT_TRUE(database.Entries("Warehouse").empty());
}

TEST(DatabaseTest, ReadingTakesMissingFieldsAsDefaultsAndIgnoresUnknownOnes) {
    const Database database = Database::FromJson(R"([{"Key": "T", "Value": {"entries": [{"Key": "E", "Value": {
        "data": {"S": {"Score": {"Points": 4, "Shoe": 9}}, "I": {"IntType": {"_int": 2, "Later": [1]}}}}}]}}])",
                                                 types);
    // The text has neither "selected" nor "$type", so both may be left out. Shoe and Later are
    // skipped, even though Later holds a list.
    EXPECT_EQ(database.Get<Score>({{"T", "E"}, "S"}).points, 4);
    EXPECT_EQ(database.Get<Score>({{"T", "E"}, "S"}).name, "");
    EXPECT_EQ(database.Get<int>({{"T", "E"}, "I"}), 2);
}

TEST(DatabaseTest, TextsOutOfTheLayoutFailWithTheirPlace) {
    // Wraps the given member in a table T with one entry E, so a case shows nothing but its faulty
    // value and errors name the place "T/E".
    const auto entry = [](std::string_view data) {
        return R"([{"Key": "T", "Value": {"entries": [{"Key": "E", "Value": {"data": {)" + std::string(data) +
               "}}}]}}]";
    };
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {R"([{"Key": "T", "Value": {"entries": [)", "not JSON"},
        {R"({"Key": "T"})", "must be a list"},
        {R"([{"Key": 3, "Value": {}}])", "\"Key\""},
        {R"([{"Key": "T", "Value": {}}])", "\"entries\""},
        {R"([{"Key": "T", "Value": {"entries": []}}, {"Key": "T", "Value": {"entries": []}}])", "repeats \"T\""},
        {R"([{"Key": "T", "Value": {"entries": [{"Key": "E", "Value": {}}]}}])", "\"data\""},
        {entry(R"("V": {"Machine": {}})"), "unknown type \"Machine\""},
        {entry(R"("V": {"IntType": {"$type": "FloatType", "_int": 1}})"), "differs"},
        {entry(R"("V": {"IntType": {}, "FloatType": {}})"), "one member"},
        {entry(R"("V": {"IntType": {"_int": "7"}})"), "\"T/E\".V.IntType \"_int\" must be a whole number"},
        {entry(R"("V": {"IntType": {"_int": 4294967296}})"), "out of range"},
        {entry(R"("V": {"FloatType": {"_float": 1e39}})"), "out of range"},
        {entry(R"("V": {"IntListType": {"_lsint": [1, 2.5]}})"), "whole number"},
        {entry(R"("V": {"Score": {"Points": true}})"), "whole number"},
    };
    // Messages are matched in part, so their wording may grow around the given words. Whole
    // numbers are strict: "7", 2.5 and true are refused, 4294967296 is 2^32 and too big for an
    // int, and 1e39 exceeds the largest float, about 3.4e38.
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            Database::FromJson(text, types);
            // Reached when the text was accepted; without it such a case would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& error) {
            EXPECT_THAT(error.what(), HasSubstr(message));
        }
    }
    EXPECT_THROW(Database::FromJson("[]", types, "2.0"), DatabaseError);
}

}  // namespace
}  // namespace ink

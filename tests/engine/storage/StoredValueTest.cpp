/*
 * Checks how structs are stored as JSON and read back, and how DateTime turns into text and a
 * binary number. A struct lists its fields in one Store method, which a StoredValue made for
 * writing or for reading then walks through; the helpers Write and Read wrap the two ways. Wrong
 * input must raise an error naming the exact field, and dates have to come through to the last
 * digit.
 */
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/storage/DateTime.h"
#include "engine/storage/StoredValue.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::HasSubstr;

enum class Kind { Shelf, Box };

struct Item {
    void Store(StoredValue& stored) { stored("Name", name)("Count", count); }
    std::string name;
    int count = 0;
};

struct Record {
    // Field names and their order here are the JSON's; reading and writing share this list, so
    // they cannot drift apart.
    void Store(StoredValue& stored) {
        stored("Flag", flag)("Amount", amount)("Where", where)("When", when)("Kind", kind)("Items", items);
        stored("Notes", notes)("Ids", ids);
    }
    bool flag = false;
    float amount = 0;
    Vec3 where{0};
    DateTime when;
    Kind kind = Kind::Shelf;
    std::vector<Item> items;
    std::map<std::string, std::string> notes;
    std::vector<int> ids;
};

// Takes a copy because Store is not const: it needs references it could also write through.
nlohmann::ordered_json Write(Record record) {
    nlohmann::ordered_json json;
    StoredValue stored = StoredValue::Writing(json);
    record.Store(stored);
    return json;
}

Record Read(const nlohmann::ordered_json& json) {
    // Starts from the defaults, which is what a field missing from the JSON keeps.
    Record record;
    StoredValue stored = StoredValue::Reading(json);
    record.Store(stored);
    return record;
}

TEST(StoredValue, WhatIsWrittenReadsBackAndNonFiniteNumbersBecomeZero) {
    Record record{.flag = true,
                  .amount = 2.5f,
                  .where = {1, 2, 3},
                  .when = *DateTime::Parse("2031-05-17T09:30:00.5"),
                  .kind = Kind::Box,
                  .items = {{"cola", 3}},
                  .notes = {{"a", "b"}},
                  .ids = {4, 5}};
    const nlohmann::ordered_json json = Write(record);
    // The fraction is written with seven digits, in units of 100 ns, so .5 comes out as .5000000.
    EXPECT_EQ(json["When"], "2031-05-17T09:30:00.5000000");
    EXPECT_EQ(json["Where"].dump(), R"({"x":1.0,"y":2.0,"z":3.0})");
    EXPECT_EQ(json["Kind"], "Box");
    const Record back = Read(json);
    // Record has no comparison of its own, so the two are compared in their written form.
    EXPECT_EQ(Write(back), json);

    record.amount = std::numeric_limits<float>::infinity();
    // JSON has no way to write infinity, so 0 stands in for it.
    EXPECT_EQ(Write(record)["Amount"], 0.0);
}

TEST(StoredValue, MissingFieldsStayAndWrongOnesNameThemselves) {
    // A null counts as a missing field and raises no error.
    EXPECT_EQ(Read(nlohmann::ordered_json::parse(R"({"Amount": null})")).amount, 0);
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"Flag": 1})", "\"Flag\" must be true or false"},
        {R"({"Items": [{"Count": 1.5}]})", "\"Items[0].Count\" must be a whole number"},
        {R"({"Ids": [1, 99999999999]})", "\"Ids[1]\" is out of range"},
        {R"({"Kind": "Crate"})", "\"Kind\" holds the unknown kind \"Crate\""},
        {R"({"When": "2031-02-30T00:00:00"})", "\"When\" must be a date and time"},
        {R"({"Notes": {"a": 1}})", "\"Notes.a\" must be a string"},
        {R"({"Where": [1, 2, 3]})", "\"Where\" must be an object"},
    };
    // Paths lead down to the faulty part, with an index for lists and a dot for members, as in
    // Items[0].Count.
    for (const auto& [json, error] : cases) {
        try {
            Read(nlohmann::ordered_json::parse(json));
            ADD_FAILURE() << json << " was read";
        } catch (const DatabaseError& thrown) {
            EXPECT_THAT(thrown.what(), HasSubstr(error)) << json;
        }
    }
}

TEST(DateTime, TextAndBinaryFormsRoundTrip) {
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    // The zone set above is UTC+1 with an hour more in summer, so the result does not depend on
    // the machine. The checks are EXPECTs, which do not leave the test early, so the zone is put
    // back at the end.
    EXPECT_EQ(DateTime().ToString(), "0001-01-01T00:00:00.0000000");
    const DateTime summer = *DateTime::Parse("2031-07-01T12:00:00.1234567");
    EXPECT_EQ(summer.ToString(), "2031-07-01T12:00:00.1234567");
    EXPECT_EQ(DateTime::FromBinary(summer.ToBinary()), summer);
    EXPECT_LT(summer.ToBinary(), 0);  // the top bit marks a local time
    // Local noon in summer is 10:00 UTC.
    const auto utcTicks = summer.ToBinary() & ~(3ll << 62);
    const auto noonUtc = *DateTime::Parse("2031-07-01T10:00:00.1234567");
    EXPECT_EQ(DateTime::FromBinary(utcTicks), noonUtc);
    // The difference is taken between the times as they read, 12:00 and 10:00, without regard to
    // their zones.
    EXPECT_DOUBLE_EQ(summer.SecondsSince(noonUtc), 7200);
    for (const char* broken : {"", "2031-13-01T00:00:00", "2031-01-01 00:00:00", "0000-01-01T00:00:00",
                               "2031-01-01T24:00:00", "2031-01-01T00:00:00.", "2031-01-01T00:00:00Z"}) {
        EXPECT_EQ(DateTime::Parse(broken), std::nullopt) << broken;
    }
    // Going below the earliest date stops there instead of wrapping round.
    EXPECT_EQ((DateTime() + DateTime::Ticks{-5}).ToString(), "0001-01-01T00:00:00.0000000");
    ::unsetenv("TZ");
    ::tzset();
}

class ClockTest : public WorldTest {};

TEST_F(ClockTest, NowFollowsTheWorldsWallClock) {
    // Assigning alone would build the second world while the first still lives, so the first is
    // ended beforehand.
    world.reset();
    const auto fixed = std::chrono::sys_days{std::chrono::year{2030} / 1 / 2} + std::chrono::hours{3};
    world = std::make_unique<World>(WorldSettings{.wallClock = [fixed] { return fixed; }});
    EXPECT_EQ(DateTime::UtcNow().ToString(), "2030-01-02T03:00:00.0000000");
}

}  // namespace
}  // namespace ink

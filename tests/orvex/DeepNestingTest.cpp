#include "engine/storage/Database.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/Preferences.h"
#include "orvex/ServicesSettings.h"
#include "orvex/config/ConfigurationDownloader.h"
#include "providers/ServiceRecord.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// Arrays or objects nested this deep, closed or not.
std::string Nested(size_t depth, bool objects, bool closed) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += objects ? "{\"a\":" : "[";
    text += "1";
    if (closed) text += std::string(depth, objects ? '}' : ']');
    return text;
}

/// The text between two others (built by appending: GCC 12 warns wrongly of the temporaries of `+` here).
std::string Between(std::string_view before, std::string_view text, std::string_view after) {
    std::string whole(before);
    whole.append(text).append(after);
    return whole;
}

/// What reading the text gives: "ok", "too deep" or "not JSON".
std::string Outcome(std::string_view text) {
    try {
        ParseJsonText(text);
        return "ok";
    } catch (const JsonTextError& error) {
        return error.TooDeep() ? "too deep" : "not JSON";
    }
}

TEST(JsonTextTest, CountsOnlyTheBracketsOutsideStrings) {
    EXPECT_EQ(Outcome(Nested(100, true, true)), "ok");
    // Unclosed, so the parser would refuse it too: the depth is what turns it away first.
    EXPECT_EQ(Outcome(Nested(101, false, false)), "too deep");
    std::string inString = "[\"";
    inString.append(500, '[').append("\\\"").append(500, '{').append("\"]");
    EXPECT_EQ(Outcome(inString), "ok");
    // Text that is no JSON is refused, whichever check sees it first.
    EXPECT_EQ(Outcome(Between(std::string(1000, ']'), Nested(101, false, true), "")), "not JSON");
    EXPECT_EQ(Outcome("[1, 2"), "not JSON");
    EXPECT_EQ(Outcome("[1e999]"), "not JSON");
}

// A file of the data folder nested far deeper than any the game writes overflowed the reader's stack and ended the
// process. Each reader now refuses it as it refuses any other damaged file.
class DeepNestingTest : public WorldTest {};

TEST_F(DeepNestingTest, EveryReaderOfThePlayersFilesRefusesItAndGoesOn) {
    for (const bool objects : {false, true}) {
        const std::string deep = Nested(200000, objects, objects);
        SCOPED_TRACE(objects ? "objects" : "arrays");
        EXPECT_THROW(Database::FromJson(deep, ValueTypes::With<>()), DatabaseError);

        orvex::ServicesSettings settings(orvex::ServicesSettings::Unread{});
        EXPECT_THAT(settings.Merge(Between("{\"applicationKey\": ", deep, "}")), testing::HasSubstr("nests deeper"));

        orvex::Config::ConfigurationJson structure;
        LogCapture log;
        EXPECT_FALSE(orvex::Config::ConfigurationDownloader::LoadJson(deep, structure));

        world.reset();
        data.Write("preferences.json", Between("{\"key\": ", deep, "}"));
        data.Write(ServiceRecord::fileName, deep);
        Reboot();
        EXPECT_FALSE(Service<Preferences>().HasKey("key"));
        EXPECT_EQ(Service<ServiceRecord>().Count(), 0u);
        EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("preferences.json is damaged")));
        EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("the service record starts empty")));
    }
}

}  // namespace
}  // namespace ink

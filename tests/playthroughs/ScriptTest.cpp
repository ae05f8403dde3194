/*
 * Feeds script text to ParseScript and checks the commands it returns, without running them.
 * Single lines go through One, which hands back the one parsed command; whole scripts are parsed
 * directly where line numbers or error positions matter. Besides the values written in a line, the
 * tests pin the defaults used when a part such as "for", "finger" or "within" is left out.
 */
#include <gtest/gtest.h>

#include "playtest/Script.h"

namespace ink::playtest {
namespace {

using Kind = Command::Kind;

// Throws unless the line gives exactly one command, so a test stops there instead of reading a
// command that is not present or ignoring extra ones.
Command One(std::string_view line) {
    const auto commands = ParseScript(line, "test.play");
    if (commands.size() != 1) throw std::logic_error("expected one command");
    return commands[0];
}

TEST(ScriptTest, ReadsPointersKeysAndWaits) {
    const Command press = One("press 10 20.5 finger 2");
    EXPECT_EQ(press.kind, Kind::Press);
    ASSERT_EQ(press.points.size(), 1u);
    EXPECT_EQ(press.points[0], Vec2(10, 20.5f));
    EXPECT_EQ(press.finger, 2);

    const Command drag = One("drag 0 0 100 50 finger 1 for 1.5");
    EXPECT_EQ(drag.kind, Kind::Drag);
    ASSERT_EQ(drag.points.size(), 2u);
    EXPECT_EQ(drag.points[1], Vec2(100, 50));
    EXPECT_EQ(drag.seconds, 1.5f);
    EXPECT_EQ(drag.finger, 1);
    // Without "for" a drag lasts 0.3 seconds.
    EXPECT_EQ(One("drag 0 0 1 1").seconds, 0.3f);
    // Numbers are taken in pairs until a word comes: eight of them make four points, and "hold"
    // and "for" then fill separate fields.
    const Command path = One("drag 0 0 10 0 10 10 5.5 10 hold 0.6 for 2");
    ASSERT_EQ(path.points.size(), 4u);
    EXPECT_EQ(path.points[3], Vec2(5.5f, 10));
    EXPECT_EQ(path.hold, 0.6f);
    EXPECT_EQ(path.seconds, 2.0f);

    EXPECT_EQ(One("key w for 2").seconds, 2.0f);
    EXPECT_EQ(One("key down w").kind, Kind::KeyDown);
    EXPECT_EQ(One("key up escape").name, "escape");
    EXPECT_EQ(One("release").finger, 0);
    EXPECT_EQ(One("wait 0.25").seconds, 0.25f);
}

TEST(ScriptTest, ReadsTargetsAndConditions) {
    const Command byText = One(R"(tap text "Buy \"two\" now")");
    EXPECT_EQ(byText.target, Command::Target::Text);
    EXPECT_EQ(byText.name, R"(Buy "two" now)");
    EXPECT_EQ(One("tap widget Close").target, Command::Target::Widget);

    // "not" only sets the negated flag; the condition's kind stays Text, and "for" replaces the
    // default deadline.
    const Command wait = One(R"(wait until not text "Loading" visible for 3)");
    ASSERT_TRUE(wait.condition);
    EXPECT_TRUE(wait.condition->negated);
    EXPECT_EQ(wait.condition->kind, Condition::Kind::Text);
    EXPECT_EQ(wait.seconds, 3.0f);
    EXPECT_EQ(One("wait until object Crate exists").seconds, defaultDeadline);
    // The widget's path and the text it should show are kept apart, in name and text.
    const Command shows = One(R"(expect widget Premium/Value shows "20")");
    EXPECT_EQ(shows.condition->kind, Condition::Kind::WidgetText);
    EXPECT_EQ(shows.condition->name, "Premium/Value");
    EXPECT_EQ(shows.condition->text, "20");

    const Command near = One(R"(expect object "Crate 2" near 1 0.5 -2 within 0.1)");
    EXPECT_EQ(near.condition->kind, Condition::Kind::Near);
    EXPECT_EQ(near.condition->name, "Crate 2");
    EXPECT_EQ(near.condition->point, Vec3(1, 0.5f, -2));
    EXPECT_EQ(near.condition->within, 0.1f);

    const Command camera = One("camera at 0 1.6 -1.5 looking at Walker");
    EXPECT_EQ(camera.aim, Command::Aim::Object);
    EXPECT_EQ(camera.position, Vec3(0, 1.6f, -1.5f));
    // With "turned" the two angles go into lookAt, with 0 as the third, in the field's x, y, z
    // order.
    EXPECT_EQ(One("camera at 0 1 0 turned 10 90").lookAt, Vec3(10, 90, 0));

    const Command walk = One("walk to Counter within 0.5");
    EXPECT_EQ(walk.within, 0.5f);
    EXPECT_EQ(walk.seconds, defaultDeadline);
    // byPath is set only by the words "by path"; a plain walk leaves it false.
    EXPECT_FALSE(walk.byPath);
    const Command round = One("walk to Counter by path within 0.5 for 20");
    EXPECT_TRUE(round.byPath);
    EXPECT_EQ(round.within, 0.5f);
    EXPECT_EQ(round.seconds, 20);

    // Three bare numbers after "to" make a place, where a name would make an object.
    const Command toPlace = One("walk to 1 0 -2.5 within 0.3");
    EXPECT_TRUE(toPlace.toPlace);
    EXPECT_EQ(toPlace.position, Vec3(1, 0, -2.5f));
    EXPECT_EQ(toPlace.within, 0.3f);
    EXPECT_FALSE(One("aim at \"7\"").toPlace) << "a quoted number is a name";
    // A place written for a script reads back as that place, a negative one too.
    const Command written = One("aim at " + PlaceText({-1.25f, 0.5f, 12}));
    EXPECT_TRUE(written.toPlace);
    EXPECT_EQ(written.position, Vec3(-1.25f, 0.5f, 12));

    // Aiming has a "within" of its own, 3 when the line gives none.
    EXPECT_EQ(One("aim at Tag").within, 3);
    EXPECT_EQ(One("aim at Tag within 1.5").within, 1.5f);

    EXPECT_EQ(One("serve till").kind, Kind::ServeTill);
    EXPECT_EQ(One("serve till").seconds, 120);
    EXPECT_EQ(One("serve till for 30").seconds, 30);
}

TEST(ScriptTest, SkipsCommentsAndKeepsLineNumbers) {
    const auto commands = ParseScript("# a playthrough\n\nwait 1  # settle\n  restart\r\necho \"#1\" done\n", "x");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[1].kind, Kind::Restart);
    EXPECT_EQ(commands[1].line, 4);
    // A # inside quotes starts no comment, and echo joins its words with a space, dropping the
    // quotes.
    EXPECT_EQ(commands[2].name, "#1 done");
}

TEST(ScriptTest, BadLinesNameScriptLineAndProblem) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each message is only a part of the full error. In "drag 0 0 1 1 2" the fifth number opens a
    // third point, so its y is what is missing.
    const Case cases[] = {
        {"jump", "unknown command \"jump\""},
        {"press 10", "y is missing"},
        {"press ten 10", "x must be a number, not \"ten\""},
        {"wait -1", "cannot be negative"},
        {"wait 1 2", "did not expect \"2\""},
        {"tap 1 1 finger 12", "a finger is 0"},
        {"drag 0 0 1 1 2", "y is missing"},
        {"key w for 1 for 2", "\"for\" is given twice"},
        {"echo \"open", "quote is not closed"},
        {"expect object A floats", "\"exists\", \"active\" or \"near X Y Z\""},
        {"expect sky blue", "unknown condition \"sky\""},
        {"mark everything", "expected \"record\", not \"everything\""},
        {"screenshot shot.jpg", ".png"},
        {"list everything", "texts, widgets or objects"},
        {"walk Counter", "expected \"to\", not \"Counter\""},
        {"walk to Counter by road", "expected \"path\", not \"road\""},
        {"serve counter", "expected \"till\", not \"counter\""},
        {"expect camera near 0 0 0 within 0", "more than 0"},
    };
    for (const Case& c : cases) {
        try {
            ParseScript(std::string{"wait 0\n"} + c.line, "trip.play");
            ADD_FAILURE() << c.line << " was accepted";
        } catch (const ScriptError& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.starts_with("trip.play:2: ")) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace ink::playtest

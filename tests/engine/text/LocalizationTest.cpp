/*
 * Writes small text tables into the test content, restarts the world and checks what the
 * Localization service makes of them. JSON files sit in a folder for each locale, while a CSV
 * table holds the locales side by side as columns. The tests cover filling in arguments, falling
 * back to English, remembering the chosen locale, and refusing content that is broken or
 * contradicts itself.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentValue.h"
#include "engine/content/Fields.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Localization.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class LocalizationTest : public WorldTest {
protected:
    // The files must be written before Reboot, so that the service finds them when it loads.
    // English is split over two files to show that they are merged, and T_ONLY_EN is left out of
    // zz to exercise the fallback.
    LocalizationTest() {
        content.Write("texts/en/test-a.json",
                      R"({"T_HELLO": "Hello", "T_DAY": "Day {0} of {1}", "T_ONLY_EN": "Only"})");
        content.Write("texts/en/test-b.json", R"({"T_RESTOCK": "Restock {X}, {X}!", "T_MIX": "{name} owes {0}"})");
        content.Write("texts/zz/test.json", R"({"T_HELLO": "Hallo", "T_DAY": "Tag {0} von {1}"})");
        Reboot();
    }

    // Asks for the service anew on each call, because tests reboot between uses. Loading errors
    // surface from this call, so tests that expect a ContentError wrap it and not Reboot.
    Localization& texts() { return Service<Localization>(); }
};

TEST_F(LocalizationTest, FillsArgumentsByPositionAndName) {
    EXPECT_EQ(texts().Get("T_HELLO"), "Hello");
    EXPECT_EQ(texts().Format("T_DAY", {"3", "7"}), "Day 3 of 7");
    // An argument that is not supplied leaves its placeholder standing.
    EXPECT_EQ(texts().Format("T_DAY", {"3"}), "Day 3 of {1}");
    EXPECT_EQ(texts().FormatNamed("T_RESTOCK", "X", "{X}"), "Restock {X}, {X}!");  // a value is not read again
    EXPECT_EQ(texts().FormatNamed("T_MIX", {{"name", "Ann"}, {"0", "$5"}}), "Ann owes $5");
}

TEST_F(LocalizationTest, AMissingKeyIsLoggedAndStandsForItself) {
    // Must exist before the lookups to catch their output. Has and Get together may leave just one
    // line, so asking with Has is silent.
    LogCapture log;
    EXPECT_FALSE(texts().Has("T_NOWHERE"));
    EXPECT_EQ(texts().Get("T_NOWHERE"), "T_NOWHERE");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], testing::HasSubstr("T_NOWHERE"));
}

TEST_F(LocalizationTest, ContentThatNamesAMissingTextIsRejected) {
    const ContentValue value = ContentValue::Parse(R"({"key": "T_NOWHERE"})", "screens/test.json");
    TextKey key;
    try {
        // The key is checked while the field is read, so bad content fails on loading, with the
        // file and the key in the message, and not when the text is shown.
        ReadField(FieldSource{value.At("key")}, key);
        FAIL() << "accepted a missing text";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(),
                    testing::AllOf(testing::HasSubstr("screens/test.json"), testing::HasSubstr("T_NOWHERE")));
    }
    ReadField(FieldSource{ContentValue::Parse(R"("T_HELLO")", "screens/test.json")}, key);
    EXPECT_EQ(key.Text(), "Hello");
}

TEST_F(LocalizationTest, SelectingALocaleNotifiesAndIsRemembered) {
    EXPECT_EQ(texts().Locales().front(), "en");
    EXPECT_THAT(texts().Locales(), testing::Contains("zz"));
    EXPECT_EQ(texts().Locale(), "en");
    int changes = 0;
    texts().LocaleChanged.Subscribe(this, [&] { ++changes; });
    texts().SelectLocale("zz");
    // Selecting the current locale again is no change, so the three calls notify once.
    texts().SelectLocale("zz");
    texts().SelectLocale("xx");  // unknown: ignored
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(texts().Get("T_HELLO"), "Hallo");
    EXPECT_EQ(texts().Get("T_ONLY_EN"), "Only");  // falls back to English
    EXPECT_EQ(Service<Preferences>().GetString("selected-locale"), "zz");

    // Only the stored preference carries the choice over to the restarted world.
    Reboot();
    EXPECT_EQ(texts().Locale(), "zz");
}

TEST_F(LocalizationTest, TwoFilesMustNotDisagree) {
    content.Write("texts/en/test-c.json", R"({"T_HELLO": "Hi"})");
    Reboot();
    try {
        texts();
        FAIL() << "accepted two texts for one key";
    } catch (const ContentError& error) {
        // Either of the two files may be the one reported, so the check asks only for their common
        // prefix.
        EXPECT_THAT(error.what(), testing::AllOf(testing::HasSubstr("test-"), testing::HasSubstr("T_HELLO")));
    }
}

TEST_F(LocalizationTest, ACsvTableHasAColumnForEachLocale) {
    // Covers quoting and line ends in one table: a comma and a line break inside quotes, doubled
    // quotes for a literal one, CRLF and LF mixed, and an empty last cell.
    content.Write("texts/consent.csv",
                  "key,en,zz\r\n"
                  "C_TITLE,\"Your data, your choice\",Deine Daten\r\n"
                  "C_LINES,\"Line one\nline \"\"two\"\"\",\n");
    Reboot();
    EXPECT_EQ(texts().Get("C_TITLE"), "Your data, your choice");
    EXPECT_EQ(texts().Get("C_LINES"), "Line one\nline \"two\"");
    texts().SelectLocale("zz");
    EXPECT_EQ(texts().Get("C_TITLE"), "Deine Daten");
    EXPECT_EQ(texts().Get("C_LINES"), "Line one\nline \"two\"");  // an empty cell falls back to English

    // In turn: a quote that is never closed, a first column not headed key, and a row with three
    // cells under two headings.
    for (const char* broken : {"key,en\nC_OPEN,\"never closed\n", "id,en\nC_X,x\n", "key,en\nC_X,x,y\n"}) {
        content.Write("texts/consent.csv", broken);
        Reboot();
        EXPECT_THROW(texts(), ContentError) << broken;
    }
}

}  // namespace
}  // namespace ink

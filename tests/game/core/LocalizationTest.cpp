/*
 * Checks that texts are found by key in the current language, that their placeholders are filled,
 * and that a change of language reaches labels and outlasts a restart. The fixture writes the same
 * three keys to an English and a German file. Lookups go through static functions of the manager,
 * while a label is given its key and shows the matching text. English is in use until a test
 * selects another language.
 */
#include "engine/text/Localization.h"
#include "engine/ui/Label.h"
#include "game/core/LocalizationManager.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class LocalizationManagerTest : public WorldTest {
protected:
    LocalizationManagerTest() {
        content.Write("texts/en/test.json", R"({ "T_GREETING": "Hello", "T_REWARD": "You win {X}",
                                                 "T_SPAN": "{0} days and {1} hours" })");
        content.Write("texts/de/test.json", R"({ "T_GREETING": "Hallo", "T_REWARD": "Du gewinnst {X}",
                                                 "T_SPAN": "{0} Tage und {1} Stunden" })");
    }
};

TEST_F(LocalizationManagerTest, TextsComeInThePlayersLanguageWithTheirArguments) {
    EXPECT_EQ(LocalizationManager::GetLocalizedString("T_GREETING"), "Hello");
    // The {X} placeholder takes one argument, as text or as a number. Numbered placeholders are
    // filled from a list, {0} from its first entry.
    EXPECT_EQ(LocalizationManager::GetLocalizedString("T_REWARD", "5"), "You win 5");
    EXPECT_EQ(LocalizationManager::GetLocalizedString("T_REWARD", 12), "You win 12");
    EXPECT_EQ(LocalizationManager::GetLocalizedStringParams("T_SPAN", {"2", "3"}), "2 days and 3 hours");
}

TEST_F(LocalizationManagerTest, SwitchingTheLanguageChangesShownTextsAtOnceAndIsKept) {
    // The second label is inactive during the switch, so it has to show the new language once it
    // is activated.
    Spawn(R"({ "name": "Screen", "components": { "Canvas": {} }, "children": [
        { "name": "Greeting", "components": { "Label": { "key": "T_GREETING" } } },
        { "name": "Later", "active": false, "components": { "Label": { "key": "T_GREETING" } } } ] })");
    const Label& greeting = *FindObject("Screen/Greeting")->GetComponent<Label>();
    EXPECT_EQ(greeting.Text(), "Hello");

    LocalizationManager::SelectLocale("de");
    EXPECT_EQ(greeting.Text(), "Hallo") << "no frame has to pass";
    SceneObject& later = *FindObject("Screen/Later");
    later.SetActive(true);
    EXPECT_EQ(later.GetComponent<Label>()->Text(), "Hallo") << "a label first shown after the change";
    EXPECT_EQ(LocalizationManager::GetLocalizedString("T_REWARD", "5"), "Du gewinnst 5");
    LocalizationManager::SelectLocale("xx");
    EXPECT_EQ(LocalizationManager::CurrentLocale(), "de") << "an unknown language changes nothing";

    Reboot();
    EXPECT_EQ(LocalizationManager::CurrentLocale(), "de") << "the choice is kept for the next start";
}

}  // namespace
}  // namespace ink

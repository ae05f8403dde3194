/*
 * Compares the English and German tables key by key, looks up the key-like literals of the game's
 * sources in both, plays the game once per language while its log is captured, and examines the
 * consent panel's separate table and labels. The fixture swaps its world for one that reads the
 * shared content directory, so the tests see the game's own tables. The first two tests and the
 * last work on that world, while the third frees it and builds a whole Game, whose language comes
 * from a preferences file written beforehand.
 */
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/Game.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Localization.h"
#include "engine/ui/Label.h"
#include "game/consent/GDPRLocalization.h"
#include "game/consent/GDPRMain.h"
#include "game/consent/GDPRUI.h"
#include "game/core/GameManager.h"
#include "game/ui/MainUIManager.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// The game speaks English and German, and both must be complete: every key that content or code names has a text
/// in each, with the same blanks to fill in.
class TextsTest : public WorldTest {
protected:
    void BootInGameContent(const std::string& deviceLocale = "en_US") {
        // The old world goes before the new one is built; the assignment alone would construct the
        // second while the first still lived.
        world.reset();
        world = std::make_unique<World>(WorldSettings{
            .contentDirs = {SharedDataDir() / "content"}, .dataDir = data.Path(), .deviceLocale = deviceLocale});
    }

    /// What a text leaves to be filled in or marks up: {0}, {X}, <sprite=0> and the like, sorted.
    static std::multiset<std::string> Blanks(const std::string& text) {
        static const std::regex blank(R"(\{[A-Za-z0-9_]+\}|<sprite[^>]*>)");
        // A multiset keeps repeats but forgets the order. "{0} of {1}" and "{1} von {0}" count as
        // equal, while a text that uses {0} twice differs from one that uses it once.
        std::multiset<std::string> found;
        for (auto match = std::sregex_iterator(text.begin(), text.end(), blank); match != std::sregex_iterator();
             ++match) {
            found.insert(match->str());
        }
        return found;
    }

    static const std::vector<std::string>& Languages() {
        static const std::vector<std::string> languages{"en", "de"};
        return languages;
    }
};

TEST_F(TextsTest, EveryTextHasItsTwinInTheOtherLanguageWithTheSameBlanks) {
    BootInGameContent();
    const Localization& texts = Service<Localization>();
    // Stops the test here if a locale is absent or extra, because the lookups below take both
    // tables for granted. The order counts too: "en" comes first.
    ASSERT_EQ(texts.Locales(), Languages());
    const Localization::Table& english = texts.TableOf("en");
    const Localization::Table& german = texts.TableOf("de");
    for (const auto& [key, text] : english) {
        const auto twin = german.find(key);
        // ADD_FAILURE does not end the test, so one run lists all the gaps. The continue keeps the
        // end iterator from being dereferenced below.
        if (twin == german.end()) {
            ADD_FAILURE() << "'" << key << "' has no German text";
            continue;
        }
        EXPECT_FALSE(text.empty() || twin->second.empty()) << key;
        EXPECT_EQ(Blanks(text), Blanks(twin->second)) << key << ": \"" << text << "\" / \"" << twin->second << "\"";
    }
    // The loop above walks the English keys, so a key that exists in German alone shows up only in
    // this opposite pass.
    for (const auto& [key, text] : german) EXPECT_TRUE(english.contains(key)) << "'" << key << "' is only German";
}

TEST_F(TextsTest, EveryKeyThatTheCodeNamesHasATextInBothLanguages) {
    BootInGameContent();
    const Localization& texts = Service<Localization>();
    // A literal counts as a key when it starts like the keys of the tables do ("UI_", "HINT_", ...). One that ends
    // in "_" is the start of a key made at run time. The save's literals name records, and the reports' events, not
    // texts.
    std::set<std::string> prefixes;
    // "UI_PLAY" gives "UI_". For a key without an underscore, find returns npos, and npos + 1
    // wraps to 0, so the prefix is empty; that matches no literal, since the pattern below demands
    // an underscore.
    for (const auto& [key, text] : texts.TableOf("en")) prefixes.insert(key.substr(0, key.find('_') + 1));
    // The quotes are part of the pattern, so the whole literal must be in capitals, digits and
    // underscores. "HINT_TAP" matches, while "HINT_" does not, because a letter or digit has to
    // come last.
    const std::regex literal(R"re("([A-Z][A-Z0-9]*_[A-Z0-9_]*[A-Z0-9])")re");
    int checked = 0;
    // The sources are read from disk while the test runs, so the source tree must stand beside the
    // tests directory; canonical throws if that directory does not exist.
    const std::filesystem::path sources = std::filesystem::canonical(TestsDir()).parent_path() / "src" / "game";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        if (entry.path().parent_path().filename() == "save" || entry.path().parent_path().filename() == "reporting") {
            continue;
        }
        std::ifstream file(entry.path());
        std::stringstream source;
        source << file.rdbuf();
        // The match iterators point into this string, so it needs a name and must outlive the
        // loop.
        const std::string code = source.str();
        for (auto match = std::sregex_iterator(code.begin(), code.end(), literal); match != std::sregex_iterator();
             ++match) {
            const std::string key = (*match)[1];
            if (!prefixes.contains(key.substr(0, key.find('_') + 1))) continue;
            ++checked;
            for (const std::string& language : Languages()) {
                EXPECT_TRUE(texts.TableOf(language).contains(key))
                    << entry.path().filename().string() << " names '" << key << "', which has no text in " << language;
            }
        }
    }
    // Without this the test would pass when the scan finds no keys at all, for instance after a
    // change to the pattern or the prefixes.
    EXPECT_GT(checked, 0);
}

TEST_F(TextsTest, TheGameRunsInEachLanguageWithoutAMissingText) {
    for (const std::string& language : Languages()) {
        SCOPED_TRACE(language);
        world.reset();
        const TempDir folder;
        // The pieces join to { "selected-locale": "de" }. The file has to be in place before the
        // Game is constructed.
        folder.Write("preferences.json", R"({ "selected-locale": ")" + language + R"(" })");
        LogCapture log;
        {
            // The inner block destroys the game before the log is read, so lines written during
            // its shutdown are checked as well.
            GameSetup setup;
            setup.world.contentDirs = {SharedDataDir() / "content"};
            setup.world.dataDir = folder.Path();
            setup.sound = false;
            Game game{setup};
            // Proves that the preference was taken up; otherwise both passes could run in the same
            // language and still succeed.
            EXPECT_EQ(Service<Localization>().Locale(), language);
            for (int frame = 0; frame < 30; ++frame) game.Step();
            // Through the consent pages, then into the game.
            GDPRUI& consent = *FindObject("GDPR")->GetComponent<GDPRUI>();
            consent.ShowPolicyPage();
            consent.ShowTermsPage();
            consent.OnAgeAccept();
            consent.OnAcceptConsentsClick();
            for (int frame = 0; frame < 60; ++frame) game.Step();
            // The welcome, the settings and play.
            FindObject("GameManager")->GetComponent<GameManager>()->CofirmWelcomeMessage();
            FindObject("UI")->GetComponent<MainUIManager>()->ShowSettings();
            for (int frame = 0; frame < 120; ++frame) game.Step();
        }
        for (const std::string& line : log.lines) {
            // The check hangs on the wording of the log message. If that wording changes, this
            // line must follow, or it will find nothing.
            EXPECT_EQ(line.find("No text has the key"), std::string::npos) << line;
        }
    }
}

TEST_F(TextsTest, TheConsentPanelIsCompleteInBothLanguages) {
    BootInGameContent();
    const std::string table = Service<Content>().ReadFile("screens/consent-texts.csv");
    GDPRLocalization consent(false);
    consent.LoadLocalization(table, "Ink & Aisle");
    // The consent table calls its languages by name, not by the codes "en" and "de" of the main
    // tables.
    EXPECT_EQ(consent.AvailableLanguages(), (std::vector<std::string>{"English", "German"}));
    for (const LocalizedString& text : consent.Strings()) {
        for (const char* language : {"English", "German"}) {
            const auto found = text.LocalizedValues.find(language);
            EXPECT_TRUE(found != text.LocalizedValues.end() && !found->second.empty())
                << "'" << text.StringKey << "' has no " << language << " text";
        }
    }

    // Every text of every page is filled, in either language.
    for (const char* device : {"en_US", "de_DE"}) {
        SCOPED_TRACE(device);
        BootInGameContent(device);
        Spawn(R"({ "template": "screens/consent" })");
        GDPRUI& ui = *FindObject("GDPR")->GetComponent<GDPRUI>();
        ui.ShowPolicyPage();
        int labels = 0;
        // Hidden pages are included, so showing the policy page alone is enough to reach the
        // labels of the others.
        for (const Label* label : FindObject("GDPR/Panel")->GetComponentsInChildren<Label>(Inactive::Include)) {
            ++labels;
            EXPECT_FALSE(label->Text().empty())
                << label->object().Name() << " under " << label->transform().Parent()->object().Name();
        }
        // Guards against a loop over few or no labels, which would pass without having examined
        // the panel.
        EXPECT_GT(labels, 20);
    }
}

}  // namespace
}  // namespace ink

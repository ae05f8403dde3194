/*
 * Plays the consent panel the way a player would: each test spawns the panel's template, clicks
 * buttons and moves the age slider by their scene paths, then checks the visible page, the answers
 * kept in Preferences and how often the callback ran. The answers outlive a reboot, so a second
 * start in the same test sees what the first one stored. Page changes take time, and the tests run
 * some of it before they look at the next page. A second fixture at the end feeds a small table
 * straight to GDPRLocalization, with no panel at all.
 */
#include "engine/platform/Browser.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/View.h"
#include "engine/ui/Widget.h"
#include "game/consent/GDPRLocalization.h"
#include "game/consent/GDPRMain.h"
#include "game/consent/GDPRUI.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// The game's own consent panel, on a device of a chosen country, with a counter on the callback.
class ConsentTest : public WorldTest {
protected:
    /// Boots a world for a device locale such as "de_DE", with no answers stored.
    void BootOn(const std::string& deviceLocale) {
        // The old world has to be gone before the new one is built; a plain assignment would
        // construct the new world while the old one still stood.
        world.reset();
        world = std::make_unique<World>(WorldSettings{
            .contentDirs = {content.Path(), TestsDir() / "content", SharedDataDir() / "content"},
            .dataDir = data.Path(),
            .seed = 1,
            .deviceLocale = deviceLocale,
        });
        // The new world reads the same data directory, so the answers of an earlier case would
        // otherwise keep the panel shut.
        for (const char* key :
             {GDPRMain::analyticsConsentKey, GDPRMain::advertisementConsentKey, GDPRMain::appropriateAgeKey}) {
            Service<Preferences>().DeleteKey(key);
        }
    }

    /// The panel as the scene has it, with some of GDPRMain's settings replaced.
    void SpawnPanel(std::string_view mainSettings = "{}") {
        // Registered before the spawn because stored answers are announced while the scene starts;
        // a later registration would miss that call.
        GDPRMain::SetOnFilledConsentsAction([this] { ++callbacks; });
        // The settings are pasted into the JSON as they are, so they must form a complete object;
        // "{}" replaces nothing.
        Spawn(R"({ "template": "screens/consent", "components": { "GDPRMain": )" + std::string(mainSettings) + "} }");
        // One frame lets the panel start up and pick its first page, which the tests check right
        // after this call.
        RunFrames(1);
    }

    // Needs a spawned panel: the object found is used without a null test.
    GDPRUI& Ui() { return *FindObject("GDPR")->GetComponent<GDPRUI>(); }
    SceneObject* Page(std::string_view name) { return FindObject(std::string("GDPR/Panel/Card/") + std::string(name)); }
    // A closed panel has no visible page; "none" lets the tests compare that case as text too.
    std::string VisiblePage() {
        const SceneObject* page = Ui().VisiblePage();
        return page ? page->Name() : "none";
    }
    // An unknown path fails the test and leaves Click before the null is used, but the calling
    // test carries on with its next line.
    void Click(std::string_view path) {
        SceneObject* object = FindObject(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<Button>()->Click();
    }
    Slider& AgeSlider() { return *FindObject("GDPR/Panel/Card/Age/AgeChoice/AgeSlider")->GetComponent<Slider>(); }
    std::string LabelText(std::string_view path) { return FindObject(path)->GetComponent<Label>()->Text(); }
    // The answers in the order analytics, advertisement, age. A key that was never stored gives
    // -1, which keeps "not asked" apart from a stored 0, so {1, 0, 1} means that advertising alone
    // was refused.
    static std::vector<int> Stored() {
        const Preferences& preferences = Service<Preferences>();
        std::vector<int> values;
        for (const char* key :
             {GDPRMain::analyticsConsentKey, GDPRMain::advertisementConsentKey, GDPRMain::appropriateAgeKey}) {
            values.push_back(preferences.HasKey(key) ? preferences.GetInt(key) : -1);
        }
        return values;
    }

    static constexpr const char* summaryAccept = "GDPR/Panel/Card/Summary/Actions/SummaryAccept";
    static constexpr const char* choicesAccept = "GDPR/Panel/Card/Choices/Actions/ChoicesAccept";
    // Counts over the whole test, across reboots; a test that boots in a loop sets it back itself.
    int callbacks = 0;
};

TEST_F(ConsentTest, FirstRunAsksTheAgeThenStoresTheAnswersAndCallsBackOnce) {
    SpawnPanel();
    EXPECT_EQ(VisiblePage(), "Age") << "every player is asked the age first";
    EXPECT_EQ(LabelText("GDPR/Panel/Card/Age/AgeValue"), "17");
    EXPECT_EQ(Service<Interface>().Focused(), FindObject("GDPR/Panel/Card/Age/Actions/AgeOk")->GetComponent<Button>())
        << "keys and gamepads start on the page's main button";
    EXPECT_EQ(callbacks, 0);

    // One press adds a year to the 17 shown at first, and both the label and PlayerAge() must
    // follow.
    Click("GDPR/Panel/Card/Age/AgeChoice/Older");
    EXPECT_EQ(LabelText("GDPR/Panel/Card/Age/AgeValue"), "18") << "keys and gamepads step the age by buttons";
    EXPECT_EQ(Ui().PlayerAge(), 18);
    AgeSlider().SetValue(34);
    Click("GDPR/Panel/Card/Age/Actions/AgeOk");
    // Long enough for the change from one page to the next to finish.
    RunSeconds(0.3f);
    EXPECT_EQ(VisiblePage(), "Summary");
    EXPECT_TRUE(FindObject("GDPR/Panel/Card/Summary/Actions/ManageData")->IsActive()) << "an adult may choose";
    EXPECT_FALSE(LabelText("GDPR/Panel/Card/Summary/Description").empty());

    Click(summaryAccept);
    EXPECT_EQ(Stored(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(GDPRMain::IsAnalyticsConsent() && GDPRMain::IsAdvertisementConsent());
    EXPECT_TRUE(GDPRMain::IsPlayerInAppropriateAge());
    // The button's object still exists during the fade, so the click does reach the panel and has
    // to be ignored there.
    Click(summaryAccept);
    EXPECT_EQ(callbacks, 1) << "a second click while the panel fades out announces nothing again";
    RunSeconds(0.5f);
    EXPECT_EQ(VisiblePage(), "none");

    // The next start finds the three answers stored above, so it raises the count from 1 to 2
    // without any click.
    Reboot();
    SpawnPanel();
    EXPECT_EQ(VisiblePage(), "none") << "answered, the panel stays shut on the next start";
    EXPECT_EQ(callbacks, 2) << "and the stored answers are announced as the scene starts";
}

TEST_F(ConsentTest, ChoosingForOneselfStoresTheSwitchesAsShown) {
    // With the age question switched off the panel begins at the summary.
    SpawnPanel(R"({ "AgeControl": false })");
    EXPECT_EQ(VisiblePage(), "Summary");
    Click("GDPR/Panel/Card/Summary/Actions/ManageData");
    RunSeconds(0.3f);
    EXPECT_EQ(VisiblePage(), "Choices");

    const std::string advertising = "GDPR/Panel/Card/Choices/AdvertisingRow/AdvertisingSwitch";
    EXPECT_TRUE(FindObject(advertising + "/On")->IsActiveSelf());
    // The switch shows its state through two children, On and Off, of which one is active. A click
    // swaps them but stores nothing until the page is accepted.
    Click(advertising);
    EXPECT_FALSE(FindObject(advertising + "/On")->IsActiveSelf());
    EXPECT_TRUE(FindObject(advertising + "/Off")->IsActiveSelf());
    EXPECT_EQ(LabelText(advertising + "/Off/Label"), "Off");

    Click(choicesAccept);
    // The final 1 is the age answer: a player who was not asked counts as old enough.
    EXPECT_EQ(Stored(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ConsentTest, AnyMissingAnswerOpensThePanelAndHoldsTheCallback) {
    const char* keys[] = {GDPRMain::analyticsConsentKey, GDPRMain::advertisementConsentKey,
                          GDPRMain::appropriateAgeKey};
    for (const char* missing : keys) {
        SCOPED_TRACE(missing);
        Reboot();
        // All three answers are written and one is taken away again, so each round lacks exactly
        // one key.
        GDPRMain::StoreConsents(true, true, true);
        Service<Preferences>().DeleteKey(missing);
        SpawnPanel();
        EXPECT_NE(VisiblePage(), "none");
        EXPECT_EQ(callbacks, 0) << "the game waits for the answer";
        // Keeps a failure in one round from spilling into the next.
        callbacks = 0;
    }
}

TEST_F(ConsentTest, TheReopenedPanelShowsTheStoredAnswersAndReportsToTheCallerOfTheMoment) {
    GDPRMain::StoreConsents(false, true, true);
    SpawnPanel();
    ASSERT_EQ(callbacks, 1);
    EXPECT_EQ(VisiblePage(), "none");

    int changes = 0;
    // The action registered by SpawnPanel has already run once and been used up, so this one
    // stands alone.
    GDPRMain::SetOnFilledConsentsAction([&] { ++changes; });
    GDPRMain::EnableGdprPanel();
    RunSeconds(0.3f);
    EXPECT_EQ(VisiblePage(), "Choices") << "the settings lead straight to the choices";
    // The switches mirror the stored {0, 1, 1}: analytics off, advertising on.
    EXPECT_FALSE(Ui().AnalyticsConsentValue());
    EXPECT_TRUE(Ui().AdvertisementConsentValue());
    EXPECT_TRUE(FindObject("GDPR/Panel/Card/Choices/AnalyticsRow/AnalyticsSwitch/Off")->IsActiveSelf());
    EXPECT_TRUE(FindObject("GDPR/Panel/Card/Choices/AdvertisingRow/AdvertisingSwitch/On")->IsActiveSelf());

    // Turning analytics on changes the stored 0 to 1 and leaves the other two as they were.
    Click("GDPR/Panel/Card/Choices/AnalyticsRow/AnalyticsSwitch");
    Click(choicesAccept);
    EXPECT_EQ(Stored(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(callbacks, 1) << "the first callback was used up at the start";

    // Without a callback registered the answers are still stored.
    GDPRMain::EnableGdprPanel();
    // Clicked without waiting for the page to appear; the switch starts from the stored 1 and goes
    // to 0.
    Click("GDPR/Panel/Card/Choices/AdvertisingRow/AdvertisingSwitch");
    Click(choicesAccept);
    EXPECT_EQ(Stored(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(changes, 1);
}

TEST_F(ConsentTest, BackLeadsToTheSummaryOnTheFirstRunAndOutOfThePanelFromTheSettings) {
    SpawnPanel(R"({ "AgeControl": false })");
    Click("GDPR/Panel/Card/Summary/Actions/ManageData");
    RunSeconds(0.3f);
    Click("GDPR/Panel/Card/Choices/Actions/ChoicesBack");
    RunSeconds(0.3f);
    EXPECT_EQ(VisiblePage(), "Summary") << "a new player still has to answer";
    Click(summaryAccept);
    RunSeconds(0.3f);
    ASSERT_EQ(VisiblePage(), "none");

    int changes = 0;
    GDPRMain::SetOnFilledConsentsAction([&] { ++changes; });
    GDPRMain::EnableGdprPanel();
    RunSeconds(0.3f);
    // This change is made only to be dropped: leaving by the back button must neither store it nor
    // call the action, hence the unchanged {1, 1, 1} and the count of 0 below.
    Click("GDPR/Panel/Card/Choices/AnalyticsRow/AnalyticsSwitch");
    Click("GDPR/Panel/Card/Choices/Actions/ChoicesBack");
    RunSeconds(0.3f);
    EXPECT_EQ(VisiblePage(), "none") << "back to the settings, not to the first-run summary";
    EXPECT_EQ(Stored(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(changes, 0);
}

TEST_F(ConsentTest, TheAgeGateFollowsTheCountrysAgeOfConsent) {
    struct Case {
        const char* locale;
        float age;
        bool adult;
    };
    // The pairs close in on each country's limit: for de_DE it lies between 15 and 16, for en_US
    // above 12 and at most at 15. The same 15 years therefore give opposite results in the two
    // countries.
    const Case cases[] = {
        {"de_DE", 15, false}, {"de_DE", 16, true}, {"en_US", 15, true},
        {"en_US", 12, false}, {"fr_FR", 0, false}, {"en", 15, false},  // no country: counted as in the union
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.locale) + " at " + std::to_string(int(each.age)));
        callbacks = 0;
        BootOn(each.locale);
        SpawnPanel();
        ASSERT_EQ(VisiblePage(), "Age");
        AgeSlider().SetValue(each.age);
        // Age 0 is shown as a blank to fill in, not as a number.
        if (each.age == 0) {
            EXPECT_EQ(LabelText("GDPR/Panel/Card/Age/AgeValue"), "_ _");
        }
        Click("GDPR/Panel/Card/Age/Actions/AgeOk");
        // Read straight after the click, while the pages may still be changing, so the checks
        // below look at each object's own active flag.
        EXPECT_EQ(Ui().IsPlayerAnAdult(), each.adult);
        EXPECT_EQ(FindObject("GDPR/Panel/Card/Summary/Actions/ManageData")->IsActiveSelf(), each.adult);
        EXPECT_EQ(FindObject("GDPR/Panel/Card/Summary/YoungNote")->IsActiveSelf(), !each.adult)
            << "a player below the age of consent is told why there is nothing to choose";
        Click(summaryAccept);
        // A player below the limit can still accept, but that stores a no for all three answers,
        // and the callback comes as it does for an adult.
        const int yes = each.adult ? 1 : 0;
        EXPECT_EQ(Stored(), (std::vector<int>{yes, yes, yes}));
        EXPECT_EQ(callbacks, 1);

        // Only an adult may come back to the choices.
        RunSeconds(0.5f);
        GDPRMain::EnableGdprPanel();
        RunSeconds(0.3f);
        EXPECT_EQ(VisiblePage(), each.adult ? "Choices" : "none");
    }
}

TEST_F(ConsentTest, TheAgePageShowsOnlyWhenTheAudienceMayBeBelowTheAgeOfConsent) {
    struct Case {
        const char* locale;
        const char* settings;
        const char* page;
    };
    // A target age of 14 is below the limit in de_DE but not in en_US, and 16 is no longer below
    // it in de_DE. The last case would ask by its target age of 12, but AgeControl switches the
    // question off.
    const Case cases[] = {
        {"de_DE", R"({ "TargetAge": 14 })", "Age"},
        {"en_US", R"({ "TargetAge": 14 })", "Summary"},
        {"de_DE", R"({ "TargetAge": 16 })", "Summary"},
        {"en_GB", R"({ "TargetAge": 12, "AgeControl": false })", "Summary"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.locale) + " " + each.settings);
        BootOn(each.locale);
        SpawnPanel(each.settings);
        EXPECT_EQ(VisiblePage(), each.page);
    }
}

TEST_F(ConsentTest, TheExpressPanelTakesAnAdultsYesAtTheAgePage) {
    SpawnPanel(R"({ "ExpressGDPRPopup": true })");
    AgeSlider().SetValue(40);
    Click("GDPR/Panel/Card/Age/Actions/AgeOk");
    // The age button alone has stored all three answers; the summary was never clicked.
    EXPECT_EQ(Stored(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(callbacks, 1);
    RunSeconds(0.5f);
    EXPECT_EQ(VisiblePage(), "none");
}

TEST_F(ConsentTest, PartnersAreListedOnceUnderTheirConsent) {
    // The three entries cover an analytics partner with an address, one without the flag, which
    // falls under advertising, and one with an empty name, which must not appear in either list.
    SpawnPanel(R"({ "_partnersData": [
        { "PartnerName": "Counting House", "PartnerPolicyLink": "https://counting.example/privacy",
          "IsAnalyticsPartner": true },
        { "PartnerName": "Poster Co" },
        { "PartnerName": "" } ] })");
    const auto lines = [](SceneObject* list) {
        std::vector<std::string> texts;
        for (const Label* label : list->GetComponentsInChildren<Label>()) texts.push_back(label->Text());
        return texts;
    };
    SceneObject* analytics = FindObject("GDPR/Panel/Card/Choices/AnalyticsRow/Texts/AnalyticsPartners");
    SceneObject* advertising = FindObject("GDPR/Panel/Card/Choices/AdvertisingRow/Texts/AdvertisingPartners");
    EXPECT_EQ(lines(analytics), (std::vector<std::string>{"● Counting House\nhttps://counting.example/privacy"}));
    EXPECT_EQ(lines(advertising), (std::vector<std::string>{"● Poster Co"}));
    EXPECT_EQ(Widget::Of(analytics->GetComponentInChildren<Label>()->object()).Size(), Vec2(700, 90))
        << "a line with an address is given room for two";

    // Answering and opening the panel again would be the occasion to list the partners twice.
    Click("GDPR/Panel/Card/Summary/Actions/SummaryAccept");
    GDPRMain::EnableGdprPanel();
    EXPECT_EQ(lines(advertising).size(), 1u) << "the lists are built once a run";

    std::vector<std::string> opened;
    // Takes the place of the real launch, so the test records the address and opens no browser.
    Service<Browser>().launch = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    Ui().OpenUrl("https://counting.example/privacy");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://counting.example/privacy"}));
}

/// The consent texts' own table, read on its own.
class ConsentTextsTest : public WorldTest {
protected:
    // Mixes what the reader has to cope with: both kinds of line end, an empty line, a key with
    // blanks around it, quoted cells with commas and doubled quotes, an empty cell, and rows
    // shorter and longer than the header.
    static constexpr const char* table =
        "key,English,Polish,German\r\n"
        "title,\"Hello, {GAME_NAME}\",\"Witaj, {GAME_NAME}\",\"Hallo, {GAME_NAME}\"\r\n"
        "\n"
        "   back ,Back,,Zurück\n"
        "quoted,\"Say \"\"hi\"\"\",Cześć,Sag Hallo\n"
        "short,Only English\n"
        "long,One,Dwa,Zwei,Extra\n";

    // Stores the language before the texts are created and loaded. An empty storedLocale removes
    // the key instead, which leaves the choice to the device.
    std::string TextIn(const std::string& storedLocale, const std::string& key) {
        if (storedLocale.empty()) {
            Service<Preferences>().DeleteKey("selected-locale");
        } else {
            Service<Preferences>().SetString("selected-locale", storedLocale);
        }
        GDPRLocalization texts(true);
        texts.LoadLocalization(std::string(table), "Ink & Aisle");
        return texts.GetLocalizedString(key);
    }
};

// A cell that is empty or absent gives way to the English one: "back" has nothing under Polish and
// "short" ends before German. A key that is in no row gives an empty text.
TEST_F(ConsentTextsTest, CellsComeInTheStoredLanguageWithEnglishToFallBackOn) {
    struct Case {
        const char* locale;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"", "title", "Hello, Ink & Aisle"},    // the device speaks English
        {"pl", "title", "Witaj, Ink & Aisle"},  // a quoted comma and the game's name
        {"de", "back", "Zurück"},               // a trimmed row
        {"pl", "back", "Back"},                 // an empty Polish cell
        {"de", "short", "Only English"},        // a row that ends early
        {"ru", "title", "Hello, Ink & Aisle"},  // not one of the nine: the device's language, here English
        {"de", "quoted", "Sag Hallo"},
        {"en", "quoted", "Say \"\"hi\"\""},  // doubled quotes stay doubled
        {"de", "long", "Zwei"},              // a cell beyond the header is dropped
        {"de", "missing", ""},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(TextIn(each.locale, each.key), each.text) << each.locale << " " << each.key;
    }
}

TEST_F(ConsentTextsTest, TheDevicesLanguageRulesWithoutAStoredOne) {
    world.reset();
    // The device's locale is fixed when a world is made, so this test builds its own. Only the
    // language part counts here: de_AT picks the German column.
    world = std::make_unique<World>(
        WorldSettings{.contentDirs = {SharedDataDir() / "content"}, .dataDir = data.Path(), .deviceLocale = "de_AT"});
    EXPECT_EQ(TextIn("", "title"), "Hallo, Ink & Aisle");
    EXPECT_EQ(TextIn("xx", "title"), "Hallo, Ink & Aisle") << "an unknown stored code leaves the device's language";
}

TEST_F(ConsentTextsTest, WithoutATableEveryTextIsEmpty) {
    // Must exist before the load, since it is the load that writes the line looked for below.
    LogCapture log;
    GDPRLocalization texts(true);
    texts.LoadLocalization(std::nullopt, "Ink & Aisle");
    EXPECT_EQ(texts.GetLocalizedString("title"), "");
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(),
                            [](const std::string& line) { return line.find("CSV IS MISSING") != std::string::npos; }));
}

}  // namespace
}  // namespace ink

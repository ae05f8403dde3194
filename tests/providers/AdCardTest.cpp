/*
 * Puts up ad cards over a small game scene and checks when they can be closed or skipped, how they
 * end and what they keep from the game below. The fixture lays a full-screen button, a finger
 * counter and a time scale of 3 beneath the card, so that leaked input or a clock set back wrongly
 * shows up. Open puts a card up and collects its outcome; the tests then run time on, press its
 * controls and read its widgets by path.
 */
#include "engine/audio/Audio.h"
#include "engine/input/InputActions.h"
#include "engine/input/Pointers.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/Label.h"
#include "providers/AdCard.h"

namespace ink {
namespace {

/// What a game that looks at the pointers after the interface finds under each new press: the topmost widget.
class PressWatcher final : public Component {
public:
    std::vector<std::string> found;

private:
    void Update() override {
        for (const PointerState& pointer : Service<Pointers>().All()) {
            if (!pointer.pressed) continue;
            const auto hits = Service<Interface>().Raycast(pointer.position);
            // A press that hits no widget is written down too, so the list has one entry for each
            // press.
            found.push_back(hits.empty() ? "nothing" : hits.front().object->Name());
        }
    }
};

/// A button that fills the screen below the card, the game's own action map and a count of every finger the game
/// hears of.
class AdCardTest : public InterfaceTest {
protected:
    AdCardTest() {
        Spawn(R"({"name": "Game", "components": {"Canvas": {}}, "children": [
            {"name": "Under", "components": {"Panel": {}, "Button": {}}}]})");
        FindObject("Under")->GetComponent<Button>()->onClick.Subscribe(this, [this] { ++clicksBelow; });
        input().FingerDown.Subscribe(this, [this] { ++fingersHeard; });
        Time::SetScale(3);
        World::Current().Install(Audio::Silent());
        RunFrames(1);
    }

    /// Puts a card up and keeps how it ended.
    void Open(AdCardKind kind) {
        // Open has to return void, because gtest's ASSERT macros return from the function they
        // stand in.
        ASSERT_TRUE(AdCard::Show(kind, [this](AdCardOutcome outcome) { outcomes.push_back(outcome); }));
        RunFrames(15);  // past the fade
        // Taken anew for each card, as a test may open a second one after the first has ended.
        card = AdCard::Current();
        ASSERT_NE(card, nullptr);
    }

    // Call this and Shows only with a card up: the object is looked up by path on each call and
    // used directly.
    std::string Countdown() const { return FindObject("AdCard/Bar/Timer/Label")->GetComponent<Label>()->Text(); }
    static bool Shows(const std::string& control) { return FindObject("AdCard/Bar/" + control)->IsActive(); }

    InputAction& move = Load<InputActions>("input/Inputs").Map("Player").Action("Move");
    AdCard* card = nullptr;
    // Grows over all the cards of one test, so the order of the entries is the order in which the
    // cards ended.
    std::vector<AdCardOutcome> outcomes;
    int clicksBelow = 0;
    int fingersHeard = 0;
};

TEST_F(AdCardTest, ARewardedAdCountsDownFiveSecondsBeforeItCanBeClosedAsWatched) {
    Open(AdCardKind::Rewarded);
    EXPECT_EQ(Countdown(), "Reward in 5");
    EXPECT_TRUE(Shows("AdSkip"));
    EXPECT_FALSE(Shows("AdClose"));
    // A refused Show must also leave its callback alone, or the FAIL inside it would run.
    EXPECT_FALSE(AdCard::Show(AdCardKind::Interstitial, [this](AdCardOutcome) { FAIL() << "a second card"; }));

    RunSeconds(4.5f);
    EXPECT_EQ(Countdown(), "Reward in 1");
    // 0.95 of five seconds is 4.75: the 4.5 run here and about a quarter of a second spent in
    // Open's 15 frames. That makes the bar 1216 wide, give or take 20.
    EXPECT_NEAR(WidgetAt("AdCard/Progress/Fill").ScreenRect().Size().x, 1280 * 0.95f, 20);  // the video's progress
    card->Close();  // too early: nothing happens
    EXPECT_TRUE(AdCard::IsShowing());

    // Brings the total to just over five seconds, so the reward is earned and the close button
    // takes the place of the skip button.
    RunSeconds(0.3f);
    EXPECT_EQ(Countdown(), "Reward earned!");
    EXPECT_FALSE(Shows("AdSkip"));
    ASSERT_TRUE(Shows("AdClose"));
    Tap(CenterOf("AdCard/Bar/AdClose"));
    EXPECT_THAT(outcomes, testing::ElementsAre(AdCardOutcome::Watched));
    EXPECT_FALSE(AdCard::IsShowing());
}

TEST_F(AdCardTest, SkippingARewardedAdEndsItAtOnceWithoutTheReward) {
    Open(AdCardKind::Rewarded);
    RunSeconds(2);
    Tap(CenterOf("AdCard/Bar/AdSkip"));
    EXPECT_THAT(outcomes, testing::ElementsAre(AdCardOutcome::Skipped));
    EXPECT_FALSE(AdCard::IsShowing());
}

TEST_F(AdCardTest, AnInterstitialOffersItsCloseButtonAfterTwoSecondsAndCannotBeSkipped) {
    Open(AdCardKind::Interstitial);
    EXPECT_EQ(Countdown(), "Close in 2");
    EXPECT_FALSE(Shows("AdSkip"));
    EXPECT_FALSE(Shows("AdClose"));
    // Called directly, as an interstitial shows no skip button to tap.
    card->Skip();
    EXPECT_TRUE(AdCard::IsShowing());

    RunSeconds(2);
    ASSERT_TRUE(Shows("AdClose"));
    Tap(CenterOf("AdCard/Bar/AdClose"));
    EXPECT_THAT(outcomes, testing::ElementsAre(AdCardOutcome::Watched));
}

TEST_F(AdCardTest, KeysAndTheGamepadSkipOrCloseTheCardOnlyWhenItsPointerControlsWould) {
    // Sends the press and the release before the same frame, so the card has to notice a key that
    // is already up again.
    const auto key = [this](std::string_view name) {
        input().OnKey(name, true);
        input().OnKey(name, false);
        RunFrames(1);
    };
    Open(AdCardKind::Interstitial);
    // Neither key may work during the first two seconds, when the card shows neither control.
    key("escape");
    key("enter");
    EXPECT_TRUE(AdCard::IsShowing());
    RunSeconds(2);
    key("escape");
    EXPECT_THAT(outcomes, testing::ElementsAre(AdCardOutcome::Watched));

    Open(AdCardKind::Rewarded);
    // Enter does not skip a rewarded card, although the skip button is showing; the gamepad's East
    // button does.
    key("enter");
    EXPECT_TRUE(AdCard::IsShowing());
    input().OnGamepadButton(0, GamepadButton::East, true);
    RunFrames(1);
    EXPECT_THAT(outcomes, testing::ElementsAre(AdCardOutcome::Watched, AdCardOutcome::Skipped));
}

TEST_F(AdCardTest, GameTimeStandsAndInputGoesNowhereBelowWhileTheCardShows) {
    // Held from before the card opens until the end of the test, to show that the card hides the
    // key and later gives it back without a new press.
    input().OnKey("w", true);
    RunFrames(1);
    ASSERT_EQ(move.ReadVec2(), Vec2(0, 1));

    Open(AdCardKind::Interstitial);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(Service<Audio>().IsPaused());
    const double gameTime = Time::Now();
    EXPECT_EQ(move.ReadVec2(), Vec2(0));
    EXPECT_FALSE(input().IsKeyHeld("w"));
    input().OnKey("5", true);  // the game's speed key
    Tap({640, 360});
    Tap({40, 40});
    RunSeconds(2);
    // Exactly equal, since a scale of 0 adds nothing to game time. The card's own countdown has to
    // run on regardless, or its close button would not show below.
    EXPECT_EQ(Time::Now(), gameTime);
    EXPECT_EQ(clicksBelow, 0);
    EXPECT_EQ(fingersHeard, 0);

    // Added only now, so that the two taps above are not in its list.
    const auto& watcher = SceneObject::Create("Watcher").AddComponent<PressWatcher>();
    Tap(CenterOf("AdCard/Bar/AdClose"));                          // down and up in one frame
    EXPECT_THAT(watcher.found, testing::ElementsAre("AdClose"));  // the card, not what lies under it
    EXPECT_FALSE(input().IsKeyHeld("w"));
    RunFrames(15);
    EXPECT_EQ(Time::Scale(), 3);  // as it was, not 1
    EXPECT_FALSE(Service<Audio>().IsPaused());
    EXPECT_GT(Time::Now(), gameTime);
    EXPECT_EQ(move.ReadVec2(), Vec2(0, 1));  // the key is still down
    Tap({640, 360});
    // One, not three: the taps made while the card was up are dropped, not delivered late.
    EXPECT_EQ(clicksBelow, 1);
    EXPECT_EQ(fingersHeard, 1);
}

}  // namespace
}  // namespace ink

/*
 * Drives TutorialManager with five recorded steps and checks its effect on the steps, the save,
 * the message panel, the analytics record, the hints, the arrows and the two hands. RecordedStep
 * writes the manager's calls into a journal owned by the fixture, which adds "shown" when the
 * manager announces itself. Boot builds the scene and advances the save; ShowTutorial then replays
 * the steps before the saved one and activates that one. A step passes when its flag is set and
 * the manager is notified, and the next becomes active after a short pause.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SceneUtilities.h"
#include "game/save/DataSaver.h"
#include "game/tutorial/PlayerObjective.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/screens/TutorialMessageScreen.h"
#include "game/ui/MainUIManager.h"
#include "providers/AnalyticsSdk.h"
#include "providers/ServiceRecord.h"
#include "support/GameBootTest.h"

namespace ink {

/// A step that writes down what the manager asks of it.
class RecordedStep final : public PlayerObjective {
public:
    // The steps are created from the JSON scene, so the fixture cannot hand them anything
    // directly; this static pointer is their link to its journal. It owns nothing, and while it is
    // null Note writes nothing.
    static inline std::vector<std::string>* journal = nullptr;

    void Describe(Fields& fields) override {
        // The base call comes along so that inherited fields such as "description" can still be
        // given in the scene.
        PlayerObjective::Describe(fields);
        fields("reachedAtOnce", reachedAtOnce);
    }
    void SetActive() override {
        PlayerObjective::SetActive();
        // Noted before the completion below, which can call HandleDone from inside this method.
        // The journal then reads "Step2 active", "Step2 done" in that order.
        Note("active");
        // As a step does that finds its goal already reached.
        if (reachedAtOnce) {
            // The flag goes up before the notification, because the manager lets a step pass only
            // if it finds the flag set.
            stepCompleted = true;
            TutorialManager::Instance->NotifyObjetiveChanged();
        }
    }
    void HandleDone() override {
        PlayerObjective::HandleDone();
        Note("done");
    }
    void OnCompletedAndInactiveStep() override {
        PlayerObjective::OnCompletedAndInactiveStep();
        Note("replayed");
    }

private:
    bool reachedAtOnce = false;

    void Note(std::string_view what) {
        // The entry joins the object's name and the word, as in "Step3 done", so one journal can
        // tell the five steps apart.
        if (journal) journal->push_back(fmt::format("{} {}", object().Name(), what));
    }
};
// Makes the type available to the scene under the name "RecordedStep", which Boot uses for all
// five steps.
INK_REGISTER(RecordedStep);

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

/// The game's screens on a fresh save, with a tutorial of five recorded steps; the second is an objective, not a
/// lesson.
class TutorialManagerTest : public GameBootTest {
protected:
    // Both links are made before a game is booted, so the journal catches the calls from the very
    // first step on.
    TutorialManagerTest() {
        RecordedStep::journal = &journal;
        TutorialManager::OnShowedInitialized.Subscribe(this, [this] { journal.push_back("shown"); });
    }
    // This class's journal is destroyed before the members of the base class. A step that is still
    // alive at that point must not write into it.
    ~TutorialManagerTest() override { RecordedStep::journal = nullptr; }

    // The save is fresh, so it is moved on one step at a time until it reaches savedStep; a number
    // above five is allowed and stands for a longer tutorial. Step2 completes itself on
    // activation, Step1 is marked as no lesson, and both hands start inactive under "Tutorial",
    // the parent to which they must return.
    void Boot(int savedStep = 0) {
        BootGame(R"({ "template": "test/game-boot",
            "overrides": { "GameManager": { "components": { "GameManager": { "mainUIManager": "UI" } } } },
            "children": [
              { "name": "UI", "template": "screens/ui" },
              { "name": "Target", "position": [2, 0, 3] },
              { "name": "Tutorial",
                "components": { "TutorialManager": {
                  "TutorialArrowPrefab": "templates/tutorial/arrow",
                  "GuiHand": "Hand", "MovingGuiHand": "MovingHand",
                  "PlayerObjectives": ["Step0", "Step1", "Step2", "Step3", "Step4"] } },
                "children": [
                  { "name": "Hand", "active": false,
                    "components": { "Widget": { "size": [64, 64], "floating": true }, "Canvas": {} } },
                  { "name": "MovingHand", "active": false,
                    "components": { "Widget": { "size": [64, 64], "floating": true }, "Canvas": {} } },
                  { "name": "Step0", "components": { "RecordedStep": { "description": "TUTORIAL_CONTROLS_LOOK" } } },
                  { "name": "Step1", "components": { "RecordedStep": { "description": "TUTORIAL_CONTROLS_MOVE",
                                                                       "TutorialObjective": false } } },
                  { "name": "Step2", "components": { "RecordedStep": { "description": "HINT_TAP_CARD",
                                                                       "reachedAtOnce": true } } },
                  { "name": "Step3", "components": { "RecordedStep": { "description": "HINT_TAP_MONEY" } } },
                  { "name": "Step4", "components": { "RecordedStep": { "description": "HINT_SET_PRICE" } } }
                ] } ] })");
        while (Save().GetTutorialStep() < savedStep) Save().IncreaseTutorialStep();
        // The record is cleared after the boot, so Reported returns just what is sent from here
        // on.
        Service<AnalyticsSdk>().Initialize();
        Service<ServiceRecord>().Clear();
    }

    /// Boots on that saved step and lets the tutorial show it.
    void Resume(int savedStep) {
        // The order matters: the saved step must be set before ShowTutorial, which reads from it
        // where to begin.
        Boot(savedStep);
        Tutorial().ShowTutorial();
        RunFrames(30);
    }
    TutorialManager& Tutorial() { return *TutorialManager::Instance; }
    DataSaver& Save() { return *DataSaver::Instance; }
    TutorialMessageScreen& Panel() { return *GameManager::Instance->mainUIManager->TutorialScreen; }
    // The label is "Title" or "Content", the two texts of the message panel.
    std::string PanelText(const char* label) {
        return FindObject(fmt::format("TutorialMessage/Panel/Text/{}", label))->GetComponent<Label>()->Text();
    }
    /// The current step reaches its goal, as a step kind does.
    void CompleteCurrent() {
        PlayerObjective* step = Tutorial().CurrentObjective();
        // A failed assertion leaves this helper but not the calling test, which goes on with its
        // next line.
        ASSERT_NE(step, nullptr);
        step->stepCompleted = true;
        Tutorial().NotifyObjetiveChanged();
    }
    // An entry reads like "design TUTORIAL_3", with the index of the step that was shown.
    std::vector<std::string> Reported() { return Service<ServiceRecord>().TextsOf("analytics"); }

    std::vector<std::string> journal;
};

TEST_F(TutorialManagerTest, ResumingReplaysTheStepsBeforeTheSavedOneAndShowsIt) {
    // Each case gives the saved step, the expected journal and whether the panel shows. With 3
    // saved, steps 0 to 2 are replayed and step 3 becomes active. With 5 or 9 all five are
    // replayed, none becomes active, and "shown" is still announced.
    const struct {
        int saved;
        std::vector<std::string> journal;
        bool panel;
    } cases[] = {
        {0, {"Step0 active", "shown"}, true},
        {3, {"Step0 replayed", "Step1 replayed", "Step2 replayed", "Step3 active", "shown"}, true},
        {5, {"Step0 replayed", "Step1 replayed", "Step2 replayed", "Step3 replayed", "Step4 replayed", "shown"}, false},
        // A save from a longer tutorial than this one.
        {9, {"Step0 replayed", "Step1 replayed", "Step2 replayed", "Step3 replayed", "Step4 replayed", "shown"}, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.saved);
        Reboot();
        Resume(test.saved);
        EXPECT_THAT(journal, ElementsAreArray(test.journal));
        EXPECT_EQ(Panel().IsVisible(), test.panel);
        EXPECT_EQ(Tutorial().IsCompleted(), !test.panel);
        if (test.panel) {
            EXPECT_THAT(Reported(), ElementsAre(fmt::format("design TUTORIAL_{}", test.saved)));
            // The saved number serves directly as an index into the list, which holds only while
            // it is below the number of steps.
            EXPECT_EQ(Tutorial().CurrentObjective(), Tutorial().Objectives()[test.saved].get());
        } else {
            EXPECT_THAT(Reported(), IsEmpty());
            EXPECT_EQ(Tutorial().CurrentObjective(), nullptr);
        }
        // The journal belongs to the fixture and survives Reboot, so without this the next case
        // would begin with the old entries.
        journal.clear();
    }
}

TEST_F(TutorialManagerTest, ACompletedStepIsSavedAndTheNextFollowsAMomentLater) {
    Resume(3);
    EXPECT_EQ(PanelText("Title"), "Tutorial");
    EXPECT_EQ(PanelText("Content"), "Tap the cash to take the payment.");
    journal.clear();

    // Notified without the flag, the manager must neither save nor call HandleDone.
    Tutorial().NotifyObjetiveChanged();
    EXPECT_EQ(Save().GetTutorialStep(), 3) << "a step that is not done holds the tutorial";
    EXPECT_THAT(journal, IsEmpty());

    CompleteCurrent();
    // The save moves on at once, ahead of the pause, so leaving the game during the pause would
    // not lose the step.
    EXPECT_EQ(Save().GetTutorialStep(), 4);
    EXPECT_THAT(journal, ElementsAre("Step3 done"));
    RunSeconds(0.1f);
    EXPECT_THAT(journal, ElementsAre("Step3 done")) << "the next step waits";
    // Meanwhile the next step is not current: a flag that it holds from elsewhere passes nothing.
    Tutorial().Objectives()[4]->stepCompleted = true;
    // The save already says 4 while step 3 is still on the panel. A notification in this gap must
    // not count step 4 as passed, although its flag is set.
    Tutorial().NotifyObjetiveChanged();
    EXPECT_EQ(Save().GetTutorialStep(), 4);
    EXPECT_EQ(PanelText("Content"), "Tap the cash to take the payment.");
    // 0.1 + 0.2 = 0.3 seconds after the completion, by which time the next step is active and its
    // text is on the panel.
    RunSeconds(0.2f);
    EXPECT_THAT(journal, ElementsAre("Step3 done", "Step4 active"));
    EXPECT_EQ(PanelText("Content"), "Slide to set your price, then confirm it.");
    EXPECT_TRUE(Panel().IsVisible());
    EXPECT_FALSE(Tutorial().IsCompleted());

    // Step 4 is the last, so completing it saves 5, one past the final index, and hides the panel.
    CompleteCurrent();
    RunSeconds(1);
    EXPECT_EQ(Save().GetTutorialStep(), 5) << "the whole list";
    EXPECT_THAT(journal, ElementsAre("Step3 done", "Step4 active", "Step4 done"));
    EXPECT_FALSE(Panel().IsVisible());
    EXPECT_TRUE(Tutorial().IsCompleted());
    // Reports are made when a step is shown, not when it is done, so finishing the last one adds
    // no third entry.
    EXPECT_THAT(Reported(), ElementsAre("design TUTORIAL_3", "design TUTORIAL_4"));

    Tutorial().NotifyObjetiveChanged();
    EXPECT_EQ(Save().GetTutorialStep(), 5) << "past the end nothing moves";
}

TEST_F(TutorialManagerTest, AStepReachedAsItBecomesCurrentIsReportedOnceAndTheNextOneShows) {
    Resume(1);
    journal.clear();
    // Completing step 1 saves 2. After the pause step 2 becomes active, completes itself within
    // that same call and saves 3, and step 3 follows. The test guards against step 2 being
    // skipped, reported twice or left standing on the panel.
    CompleteCurrent();
    RunSeconds(1);
    EXPECT_THAT(journal, ElementsAre("Step1 done", "Step2 active", "Step2 done", "Step3 active"));
    EXPECT_EQ(Save().GetTutorialStep(), 3);
    EXPECT_EQ(PanelText("Content"), "Tap the cash to take the payment.");
    EXPECT_THAT(Reported(), ElementsAre("design TUTORIAL_1", "design TUTORIAL_2", "design TUTORIAL_3"));
}

TEST_F(TutorialManagerTest, ALocaleChangeRewritesThePanel) {
    Resume(1);
    // Step1 has TutorialObjective set to false, and its title is "Goal", where step 3 shows
    // "Tutorial".
    EXPECT_EQ(PanelText("Title"), "Goal");
    EXPECT_EQ(PanelText("Content"), "Walk with the stick or the keys");
    // The step is not shown again. The change of locale alone must rewrite both title and content
    // of the open panel.
    LocalizationManager::SelectLocale("de");
    RunFrames(1);
    EXPECT_EQ(PanelText("Title"), "Ziel");
    EXPECT_EQ(PanelText("Content"), "Geh mit dem Stick oder den Tasten");
}

TEST_F(TutorialManagerTest, FirstStepsHintsStopFromTheFifthSavedCheckoutForTheRestOfTheRun) {
    Boot();
    // Four checkouts are still below the limit, so the hint shows and the call returns true; the
    // fifth, further down, turns it off.
    for (int i = 0; i < 4; ++i) Save().IncreaseCheckouts();
    EXPECT_TRUE(Tutorial().ShowInitialInteractionHint(InitialIteractionHint::TapCard, false));
    EXPECT_EQ(FindObject("Messages/Lines/Hint/Label")->GetComponent<Label>()->Text(),
              "Tap the card to take the payment.");

    Save().IncreaseCheckouts();
    // Clears the earlier hint from the screen. Otherwise the line would still be active and hide
    // whether the refused hint had been shown.
    GameManager::Instance->HideMessage();
    EXPECT_FALSE(Tutorial().ShowInitialInteractionHint(InitialIteractionHint::TapToScan, false));
    EXPECT_FALSE(FindObject("Messages/Lines/Hint")->IsActive());
    EXPECT_FALSE(Tutorial().initialInteractionHints) << "off until the next start";

    // Errors are no first steps: they always show, and stay.
    Tutorial().ShowInteractionError(ErrorHint::WrongChange, true);
    // Five seconds pass to show that an error asked to stay does not fade by itself.
    RunSeconds(5);
    EXPECT_TRUE(FindObject("Messages/Lines/Hint")->IsActive());
    EXPECT_EQ(FindObject("Messages/Lines/Hint/Label")->GetComponent<Label>()->Text(), "That is not enough change yet.");
}

TEST_F(TutorialManagerTest, AnArrowStandsWhereAskedAndKeepsItsDistanceToWhatItFollows) {
    Boot();
    Transform& target = FindObject("Target")->transform();
    // The distance is fixed when the arrow is made. The target is at (2, 0, 3), so the first arrow
    // keeps (0, 1.5, 0) and the second keeps (-2, 2, -3).
    Tutorial().ShowTutorialArrow({2, 1.5f, 3}, target);
    Tutorial().ShowTutorialArrow({0, 2, 0}, target);
    ASSERT_EQ(Tutorial().tutorialArrows.size(), 2u);
    FollowingObject& arrow = *Tutorial().tutorialArrows[0];
    EXPECT_EQ(arrow.transform().Position(), Vec3(2, 1.5f, 3));
    target.SetPosition({5, 0, -1});
    RunFrames(1);
    EXPECT_EQ(arrow.transform().Position(), Vec3(5, 1.5f, -1));
    // The target moved to (5, 0, -1); adding (-2, 2, -3) gives (3, 2, -4).
    EXPECT_EQ(Tutorial().tutorialArrows[1]->transform().Position(), Vec3(3, 2, -4));

    // The reference is taken while the arrow still exists, because HideArrows empties the list. It
    // turns false once the object is destroyed, which the frame below allows for.
    Ref<SceneObject> shown = &arrow.object();
    Tutorial().HideArrows();
    RunFrames(1);
    EXPECT_TRUE(Tutorial().tutorialArrows.empty());
    EXPECT_FALSE(shown);
}

TEST_F(TutorialManagerTest, TheHandPointsFromTheButtonItIsGivenAndComesBackWhenHiddenOrWhenTheButtonGoes) {
    Boot();
    SceneObject& hand = *FindObject("Tutorial/Hand");
    Widget& button = Widget::Of(*FindObject("SettingsButton"));
    // The hand becomes a child of the button, so it moves along with it. Of the position x and y
    // become the widget's offset, and the last argument decides whether its canvas gets an order
    // of its own.
    Tutorial().ShowGuiHand(button, {30, -20, 0}, {0, 0, 45}, true);
    EXPECT_TRUE(hand.IsActive());
    EXPECT_EQ(hand.transform().Parent(), &button.transform());
    EXPECT_EQ(Widget::Of(hand).Offset(), Vec2(30, -20));
    EXPECT_NEAR(hand.transform().LocalEulerAngles().z, 45, 1e-3);
    EXPECT_EQ(hand.GetComponent<Canvas>()->order, 1000);
    // A second call without a hide in between must replace the earlier settings, including taking
    // the canvas order of 1000 away again.
    Tutorial().ShowGuiHand(button, {0, 0, 0}, {0, 0, 0}, false);
    EXPECT_FALSE(hand.GetComponent<Canvas>()->order.has_value());

    Tutorial().HideGuiHand();
    EXPECT_FALSE(hand.IsActive());
    // The hand goes back to its first parent with its offset at zero, ready for the next button.
    EXPECT_EQ(hand.transform().Parent(), &FindObject("Tutorial")->transform());
    EXPECT_EQ(Widget::Of(hand).Offset(), Vec2(0));

    // A row that is rebuilt while the hand points from it takes the hand with it no more.
    SceneObject& row = *FindObject("Level");
    Tutorial().ShowGuiHand(Widget::Of(row), {0, 0, 0}, {0, 0, 0}, true);
    Destroy(row);
    RunFrames(1);
    // Destroying the row destroys its children too, so the hand has to leave it in time. This
    // assertion comes before the uses of the hand reference, which would dangle if the hand had
    // gone as well.
    ASSERT_TRUE(Tutorial().GuiHand);
    EXPECT_FALSE(hand.IsActive());
    EXPECT_EQ(hand.transform().Parent(), &FindObject("Tutorial")->transform());
    Tutorial().ShowGuiHand(button, {0, 0, 0}, {0, 0, 0}, true);
    EXPECT_TRUE(hand.IsActive()) << "and points again";
}

TEST_F(TutorialManagerTest, TheSlidingHandGlidesFromStartToEndAgainAndAgainUntilHidden) {
    Boot();
    SceneObject& hand = *FindObject("Tutorial/MovingHand");
    Widget& button = Widget::Of(*FindObject("SettingsButton"));
    // One pass runs from (0, 0) to (100, -50) in about a second, so on the way y is half of x with
    // the sign turned.
    Tutorial().ShowMovingGuiHand(button, {0, 0, 90}, {0, 0}, {100, -50}, 1, false);
    EXPECT_TRUE(hand.IsActive());
    EXPECT_EQ(hand.transform().Parent(), &button.transform());
    EXPECT_FALSE(hand.GetComponent<Canvas>()->order.has_value());
    // Below any offset on the path, so the first reading passes the comparison even close to the
    // start.
    float lastX = -1;
    for (int i = 0; i < 5; ++i) {
        // Five readings 0.15 seconds apart end at 0.75 seconds, still within the first pass, where
        // x must keep growing.
        RunSeconds(0.15f);
        const Vec2 at = Widget::Of(hand).Offset();
        EXPECT_GT(at.x, lastX) << "on its way";
        EXPECT_NEAR(at.y, -at.x / 2, 1e-3f) << "along the line";
        lastX = at.x;
    }
    // 0.75 + 0.3 = 1.05 seconds, just past the end of the first pass, so the hand is near the
    // start again and x has dropped.
    RunSeconds(0.3f);
    EXPECT_LT(Widget::Of(hand).Offset().x, lastX) << "and from the start again";

    Tutorial().HideMovingGuiHand();
    // Half a second without movement shows that the glide itself has ended; were it still running
    // on the hidden hand, the offset would no longer be zero.
    RunSeconds(0.5f);
    EXPECT_FALSE(hand.IsActive());
    EXPECT_EQ(hand.transform().Parent(), &FindObject("Tutorial")->transform());
    EXPECT_EQ(Widget::Of(hand).Offset(), Vec2(0)) << "no longer moved";
}

}  // namespace
}  // namespace ink

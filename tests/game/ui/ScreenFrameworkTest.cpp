/*
 * Drives the game's screens through taps, direct calls and passing time, and checks which are
 * shown, what their labels say and when their callbacks fire. The constructor spawns the screens
 * without the managers of a full game and keeps the MainUIManager, through which the tests open
 * screens and push values. Many changes play out over time, so a check right after a call sees the
 * start of a change and a check after RunSeconds its end. Several tests switch the language and
 * expect labels already on show to follow.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/storage/Files.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/core/LocalizationManager.h"
#include "game/interaction/ActionData.h"
#include "game/ui/AcceptOrRejectGenericDialog.h"
#include "game/ui/ActionButton.h"
#include "game/ui/ActionsScreen.h"
#include "game/ui/AnimatedButton.h"
#include "game/ui/CurrencyCounters.h"
#include "game/ui/DayEndScreen.h"
#include "game/ui/DialogScreen.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/MessageScreen.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/StoreLevelView.h"

namespace ink {
namespace {

/// The game's own screens, as the scene has them.
class ScreensTest : public InterfaceTest {
protected:
    ScreensTest() {
        Spawn(R"({ "template": "screens/ui" })");
        ui = FindObject("UI")->GetComponent<MainUIManager>();
        ui->HideBlackFade();
        // Lets the opening settle, so that a test starts from screens at rest.
        RunSeconds(0.6f);
    }

    static std::string TextOf(const std::string& path) { return FindObject(path)->GetComponent<Label>()->Text(); }
    // Tells whether the object is switched on, which is not the same as a screen being visible: a
    // hidden screen keeps its object active.
    static bool Active(const std::string& path) { return FindObject(path)->IsActive(); }

    /// Taps a button and lets its release bounce play.
    void Click(const std::string& path) {
        Tap(CenterOf(path));
        RunSeconds(0.3f);
    }

    MainUIManager* ui = nullptr;
};

// Current changes for the welcome screen, the overlay and the day's end, while a dialog leaves it
// alone. A screen that is replaced gets hidden; a dialog on top has to be closed by its own doing.
TEST_F(ScreensTest, OnlyTheOverlayAndTheCardsReplaceTheCurrentScreen) {
    ui->ShowWelcome();
    RunSeconds(0.5f);
    EXPECT_EQ(ui->Current(), ui->WelcomeScreen.get());
    EXPECT_TRUE(ui->WelcomeScreen->IsVisible());

    ui->ShowInGame();
    RunSeconds(0.5f);
    EXPECT_EQ(ui->Current(), ui->ActionsScreen.get());
    EXPECT_FALSE(ui->WelcomeScreen->IsVisible());
    EXPECT_TRUE(ui->WelcomeScreen->object().IsActive()) << "a hidden screen keeps its object";

    // A dialog opens on top: the overlay stays current and shown beneath it.
    ui->AcceptOrRejectDialog->Show();
    RunSeconds(0.5f);
    EXPECT_EQ(ui->Current(), ui->ActionsScreen.get());
    EXPECT_TRUE(ui->ActionsScreen->IsVisible());

    // No time passes after this call, so the overlay is caught in the middle of hiding while the
    // day's end is already current.
    ui->ShowDayEnd();
    EXPECT_EQ(ui->Current(), ui->DayEndScreen.get());
    EXPECT_EQ(ui->ActionsScreen->View()->State(), ViewState::Hiding);
    EXPECT_TRUE(ui->AcceptOrRejectDialog->IsVisible()) << "a screen on top closes by itself";
}

// The three calls come without a frame between them. The last one has to win: a hide still under
// way must not finish later and take the screen away.
TEST_F(ScreensTest, HideThenShowInOneFrameEndsShown) {
    ui->ShowInGame();
    ui->ActionsScreen->Hide();
    ui->ShowInGame();
    RunSeconds(0.5f);
    EXPECT_EQ(ui->ActionsScreen->View()->State(), ViewState::Shown);
}

TEST_F(ScreensTest, ADialogAnswersOnceAndNotWhileItGoes) {
    AcceptOrRejectGenericDialog& dialog = *ui->AcceptOrRejectDialog;
    // The callbacks hold references to these counters, so they must live as long as the dialog can
    // still answer.
    int accepted = 0;
    int rejected = 0;
    AcceptOrRejectGenericDialog::Context context;
    context.Message = "Sell the shelf?";
    // The dialog is hidden by the callback, not by the test, so the taps that follow meet a dialog
    // already on its way out.
    context.OnAccept = [&] {
        ++accepted;
        dialog.Hide();
    };
    context.OnReject = [&] { ++rejected; };
    dialog.SetContext(context);
    dialog.Show();
    RunSeconds(0.5f);
    EXPECT_EQ(TextOf("Dialog/Window/Message"), "Sell the shelf?");

    // The first tap answers and starts the dialog hiding; taps during the fade reach nothing.
    const Vec2 accept = CenterOf("Accept");
    Tap(accept);
    // The next taps come a few frames apart, without waiting for the dialog to finish hiding.
    RunFrames(3);
    Tap(accept);
    RunFrames(2);
    Tap(accept);
    RunSeconds(0.5f);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(rejected, 0);
    EXPECT_EQ(dialog.View()->State(), ViewState::Hidden);

    // Calls from code while hidden are refused as well.
    FindObject("Accept")->GetComponent<AnimatedButton>()->Click();
    // Click goes past the pointer and straight to the button, so this refusal does not depend on
    // what a tap can reach.
    EXPECT_EQ(accepted, 1);
}

// The custom context goes first on purpose of the order: the plain one after it has to undo both
// button texts and bring the reject button back, not merely start from a clean dialog.
TEST_F(ScreensTest, ADialogWithoutButtonTextsShowsItsDefaultsAndKeepsABlankMessageOut) {
    AcceptOrRejectGenericDialog& dialog = *ui->AcceptOrRejectDialog;
    AcceptOrRejectGenericDialog::Context custom;
    custom.Message = "Sell it?";
    // A button's text counts together with its flag; the plain context below sets neither and gets
    // the defaults.
    custom.ChangeAcceptButtonText = true;
    custom.AcceptButtonText = "Sell";
    custom.ChangeRejectButtonText = true;
    custom.RejectButtonText = "Keep";
    custom.HideRejectButton = true;
    dialog.SetContext(custom);
    dialog.Show();
    EXPECT_EQ(TextOf("Accept/Label"), "Sell");
    EXPECT_FALSE(Active("Reject"));
    dialog.Hide();
    RunSeconds(0.5f);

    AcceptOrRejectGenericDialog::Context plain;
    // Spaces and a line break count as blank, so the earlier message remains.
    plain.Message = "  \n";
    dialog.SetContext(plain);
    dialog.Show();
    EXPECT_EQ(TextOf("Accept/Label"), "OK");
    EXPECT_EQ(TextOf("Reject/Label"), "Cancel");
    EXPECT_TRUE(Active("Reject"));
    EXPECT_EQ(TextOf("Dialog/Window/Message"), "Sell it?") << "a blank message keeps the text there";

    // The dialog is still open and its context is not set again, so the label has to change by
    // itself.
    LocalizationManager::SelectLocale("de");
    EXPECT_EQ(TextOf("Reject/Label"), "Abbrechen") << "the defaults follow the language";
}

// A click is counted when the bounce ends, not at the release. The test then spoils it in three
// ways: a second tap during the bounce, input held by someone else, and a press that turns into a
// drag.
TEST_F(ScreensTest, AButtonClicksAfterItsBounceButNotWhenThePressBecameADrag) {
    ui->ShowInGame();
    const std::vector<ActionData*> actions{&Load<ActionData>("templates/interactables/actions/pick-up")};
    // The bar takes a pointer to the list, and the vector stays alive for the rest of the test.
    ui->ShowAvailableActions(&actions);
    RunSeconds(0.5f);
    auto& button = *FindObject("Action1")->GetComponent<AnimatedButton>();
    int clicks = 0;
    button.onClick.Subscribe(this, [&] { ++clicks; });

    const Vec2 center = CenterOf("Action1");
    Press(center);
    // Read between press and release; after the bounce the scale must be back at exactly 1.
    EXPECT_LT(button.transform().LocalScale().x, 1.0f) << "it sinks under the finger";
    Release(center);
    EXPECT_EQ(clicks, 0) << "the click waits for the bounce";
    EXPECT_TRUE(button.IsBouncing());
    Tap(center);  // ignored while it bounces
    RunSeconds(0.3f);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(button.transform().LocalScale().x, 1.0f);

    // A tap let go just before an advert came up over the screen: the bounce ends under the advert, no click.
    Tap(center);
    // The tap is already complete when input is held, so it is the pending click that gets
    // dropped, not the press.
    Service<Input>().Hold(*this);
    RunSeconds(0.3f);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsBouncing());
    // The count then goes from 1 to 2 and not to 3: the dropped click is not made up for once
    // input is free again.
    Service<Input>().Release(*this);
    Tap(center);
    RunSeconds(0.3f);
    EXPECT_EQ(clicks, 2);

    // In a list, a press that moves scrolls the list instead.
    Spawn(R"({ "name": "List", "components": { "Canvas": { "order": 90 },
                                              "Widget": { "anchor": "Left", "size": [300, 200] }, "ScrollView": {} },
               "children": [ { "name": "Rows", "components": { "Column": {} }, "children": [
                 { "name": "Row", "components": { "Widget": { "height": 120 }, "Panel": {}, "AnimatedButton": {} } },
                 { "name": "Filler", "components": { "Widget": { "height": 400 } } } ] } ] })");
    // A frame passes before the new row's position is asked for.
    RunFrames(1);
    int rowClicks = 0;
    FindObject("Row")->GetComponent<AnimatedButton>()->onClick.Subscribe(this, [&] { ++rowClicks; });
    const Vec2 row = CenterOf("Row");
    Press(row);
    // The finger moves 40 along y and lets go there, still without a click or a bounce.
    MoveTo(row + Vec2{0, 40});
    Release(row + Vec2{0, 40});
    RunSeconds(0.3f);
    EXPECT_EQ(rowClicks, 0) << "a dragged press does not click";
    EXPECT_FALSE(FindObject("Row")->GetComponent<AnimatedButton>()->IsBouncing());
    // The centre is looked up again because the drag may have scrolled the row away from the old
    // point.
    Tap(CenterOf("Row"));
    RunSeconds(0.3f);
    EXPECT_EQ(rowClicks, 1);
}

// The bar has four buttons. Fewer actions leave the last ones off, and a fifth action finds no
// button.
TEST_F(ScreensTest, TheActionBarShowsAsManyActionsAsItHasButtons) {
    const char* kinds[] = {"pick-up", "throw", "open", "close", "trash"};
    std::vector<ActionData*> all;
    for (const char* kind : kinds)
        all.push_back(&Load<ActionData>(std::string("templates/interactables/actions/") + kind));
    // The flags stand for the four buttons in order.
    struct Case {
        size_t count;
        std::vector<bool> active;
    };
    // With five actions the four buttons are on; with none they are off, yet the bar itself stays
    // active.
    const Case cases[] = {
        {3, {true, true, true, false}}, {5, {true, true, true, true}}, {0, {false, false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Copies the first few pointers; the count is cast because iterators move by a signed
        // distance.
        const std::vector<ActionData*> actions(all.begin(), all.begin() + static_cast<long>(c.count));
        ui->ShowAvailableActions(&actions);
        EXPECT_TRUE(Active("Actions"));
        // The buttons' names count from 1, the flags from 0.
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Active("Action" + std::to_string(i + 1)), c.active[i]);
    }
    ui->ShowAvailableActions(&all);
    // "throw" is second in the list of kinds, so it lands on the second button.
    EXPECT_EQ(TextOf("Action2/Label"), "Throw");
    LocalizationManager::SelectLocale("de");
    EXPECT_NE(TextOf("Action2/Label"), "Throw") << "the labels follow the language";
    // A null list, unlike an empty one, takes the whole bar away.
    ui->ShowAvailableActions(nullptr);
    EXPECT_FALSE(Active("Actions"));
}

// The error's 3 s timer belongs to the line and not to its text. A hint put there at 1 s replaces
// the words but not the timer, and at 3.2 s the line is gone.
TEST_F(ScreensTest, ATimedErrorHidesWhateverTheLineShowsWhenItsTimeIsUp) {
    ui->ShowErrorMessage("Not enough money", false, 3);
    EXPECT_TRUE(Active("Messages/Lines/Hint"));
    RunSeconds(1);
    ui->ShowInteractionInfo("Pick up", "Hold to open", true);
    EXPECT_EQ(TextOf("Messages/Lines/Hint/Label"), "Pick up");
    EXPECT_TRUE(Active("Messages/Lines/ExtraHint"));
    // The line moves aside while the extra hint shows; the later error, which has none, puts it
    // back at 0.
    EXPECT_EQ(WidgetAt("Messages/Lines/Hint").Offset().x, MessageScreen::leftShift);
    RunSeconds(2.2f);
    EXPECT_FALSE(Active("Messages/Lines/Hint")) << "the error's timer hides the later hint";

    // An error without a time cancels a pending hide.
    ui->ShowErrorMessage("Shelf is full", false, 1);
    // Zero means no time limit. If the first call's timer of 1 s were still running, the line
    // would be gone by the check at 1.5 s.
    ui->ShowErrorMessage("Shelf is full", false, 0);
    RunSeconds(1.5f);
    EXPECT_TRUE(Active("Messages/Lines/Hint"));
    EXPECT_EQ(WidgetAt("Messages/Lines/Hint").Offset().x, 0);
    ui->HideInteractionInfo();
    EXPECT_FALSE(Active("Messages/Lines/Hint"));
}

TEST_F(ScreensTest, CountersWriteAmountsWithAPointOnEveryDevice) {
    // A German device, whose own numbers have a decimal comma, as the look sensitivity shows.
    world.reset();
    // The old world is destroyed before this one is built; the device's language is fixed in the
    // settings it is made with.
    world = std::make_unique<World>(WorldSettings{
        .contentDirs = {content.Path(), TestsDir() / "content", SharedDataDir() / "content"},
        .dataDir = data.Path(),
        .seed = 1,
        .deviceLocale = "de_DE",
    });
    Spawn(R"({ "template": "screens/ui" })");
    // The pointer kept by the constructor went with the old world, so it has to be fetched anew.
    ui = FindObject("UI")->GetComponent<MainUIManager>();
    RunFrames(1);
    LocalizationManager::SelectLocale("de");
    EXPECT_EQ(TextOf("Sensitivity/Top/Value"), "1,0");
    // Dollars get two decimals, a point and no grouping, so 12345.5 reads 12345.50, while premium
    // stays a whole number.
    ui->UpdateDollars(12345.5f);
    ui->UpdatePremium(250);
    EXPECT_EQ(TextOf("Counters/Dollars/Value"), "12345.50");
    EXPECT_EQ(TextOf("Counters/Premium/Value"), "250");

    Label& change = *FindObject("Change")->GetComponent<Label>();
    struct Case {
        float value;
        const char* shown;
    };
    // Unlike the counter, the popup drops trailing zeros and puts a plus before a gain.
    for (const Case& c : {Case{12.5f, "+12.5"}, Case{-3, "-3"}, Case{0.25f, "+0.25"}}) {
        ui->ShowDollarsChange(c.value);
        EXPECT_EQ(change.Text(), c.shown);
        EXPECT_FLOAT_EQ(change.GetColor().a, 1);
    }
    // The text of the last case stays, where writing the zero would have replaced it.
    ui->ShowDollarsChange(0);
    EXPECT_EQ(change.Text(), "+0.25") << "no change shows nothing new";
    RunSeconds(0.9f);
    EXPECT_FLOAT_EQ(change.GetColor().a, 1) << "the popup stays a second";
    // 1.4 s after the last change the popup has faded out completely.
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(change.GetColor().a, 0);

    // 14 times 60 plus 5 is 845 s, shown as 14:05.
    EXPECT_EQ(CurrencyCounters::BonusLine(10, 14 * 60 + 5), "+10% | 14:05");
    // 5.9 is cut down to 5, not rounded to 6. 3661 s is an hour, a minute and a second, and the
    // hour is left out.
    EXPECT_EQ(CurrencyCounters::BonusLine(5.9f, 3600 + 61), "+5% | 01:01") << "minutes within the hour";
    // A time already past shows as zero, not as a negative count.
    EXPECT_EQ(CurrencyCounters::BonusLine(5, -20), "+5% | 00:00");
}

TEST_F(ScreensTest, TheLevelFollowsTheLanguageAndTheHoldRingEndsOnlyWhenShown) {
    ui->UpdateStoreLevel(7, 0.4f);
    EXPECT_EQ(TextOf("Level/Badge/Number"), "7");
    EXPECT_EQ(TextOf("Level/Text/Caption"), "Level 7");
    // The level is not sent again, so the caption has to remember the 7 and rebuild itself in the
    // new language.
    LocalizationManager::SelectLocale("de");
    EXPECT_EQ(TextOf("Level/Text/Caption"), "Stufe 7");

    EXPECT_FALSE(ui->HoldControl->IsVisible());
    ui->StartLongClick();
    ui->UpdateLongClick(0.6f);
    EXPECT_TRUE(ui->HoldControl->IsVisible());
    EXPECT_FLOAT_EQ(FindObject("Hold")->GetComponent<ProgressBar>()->Value(), 0.6f);
    ui->EndLongClick();
    EXPECT_FALSE(ui->HoldControl->IsVisible());
    // Ending a hold that has already ended must change nothing.
    ui->EndLongClick();
    EXPECT_FALSE(ui->HoldControl->IsVisible());
}

TEST_F(ScreensTest, ALineOfDialogShowsInThePlayersLanguageAndItsAnswerEndsIt) {
    auto& talk = *FindObject("Conversation")->GetComponent<DialogScreen>();
    int ended = 0;
    // The line and the answer are given as text keys, not finished text, which lets the open
    // bubble change its language below.
    talk.SetContext({"DIALOG_SURE", "UI_OK", [&] { ++ended; }});
    talk.Show();
    RunSeconds(0.5f);
    EXPECT_EQ(TextOf("Bubble/Text"), "Are you sure?");
    LocalizationManager::SelectLocale("de");
    EXPECT_EQ(TextOf("Bubble/Text"), "Bist du sicher?");
    // The answer is an animated button, so Click's wait for the bounce is needed before the
    // callback can be counted.
    Click("Answer");
    EXPECT_EQ(ended, 1);
}

// The same kind of language switch is made twice, first in play and then with the settings open,
// and the hint goes only the second time.
TEST_F(ScreensTest, ChangingTheLanguageInTheSettingsClearsTheHintLine) {
    ui->ShowInteractionInfo("Pick up", "", false);
    LocalizationManager::SelectLocale("de");
    EXPECT_TRUE(Active("Messages/Lines/Hint")) << "outside the settings the line stays";
    ui->ShowSettings();
    // Goes back to English because the language is already German, so this is a real change again.
    LocalizationManager::SelectLocale("en");
    EXPECT_FALSE(Active("Messages/Lines/Hint"));
}

}  // namespace
}  // namespace ink

/*
 * Walks through the controls lesson that comes before the tutorial. Confirming the welcome message
 * shows the lesson, whose state goes from NONE to DRAG on a look, to MOVE about a second later,
 * and to DONE on a walk; after a further pause the tutorial's panel takes its place. Input enters
 * as raw finger, key, mouse and gamepad events with frames run in between, so the states come from
 * the game's own reading of them. Other tests cover a later run that skips the lesson, and taps
 * passing through both cards.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/player/PlayerInputSystem.h"
#include "game/tutorial/PlayerObjective.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/screens/ControlsTutorialScreen.h"
#include "game/tutorial/screens/TutorialMessageScreen.h"
#include "game/ui/MainUIManager.h"
#include "support/GameBootTest.h"

namespace ink {
namespace {

/// The first run after the welcome card: the game's screens and on-screen controls on a 1280 by 720 screen, and a
/// tutorial of two steps.
class TutorialManagerLessonTest : public GameBootTest {
protected:
    // The override ties GameManager to the object named "UI", through which Lesson and Panel find
    // their screens. With dragArea true the controls are one stick and the drag area, with false
    // two sticks. The choice is made after the boot, when PlayerInputSystem has its instance.
    void Boot(bool dragArea) {
        BootGame(R"({ "template": "test/game-boot",
            "overrides": { "GameManager": { "components": { "GameManager": { "mainUIManager": "UI" } } } },
            "children": [
              { "name": "Controls", "template": "screens/controls" },
              { "name": "UI", "template": "screens/ui" },
              { "name": "Tutorial",
                "components": { "TutorialManager": { "PlayerObjectives": ["First", "Second"] } },
                "children": [
                  { "name": "First", "components": { "PlayerObjective": { "description": "HINT_TAP_MONEY" } } },
                  { "name": "Second", "components": { "PlayerObjective": { "description": "HINT_TAP_CARD" } } }
                ] } ] })");
        PlayerInputSystem::Instance->ChangeControllerType(dragArea);
        RunFrames(1);
    }

    ControlsTutorialScreen& Lesson() { return *GameManager::Instance->mainUIManager->ControlsTutorialScreen; }
    TutorialMessageScreen& Panel() { return *GameManager::Instance->mainUIManager->TutorialScreen; }
    SceneObject& Picture(const char* name) { return *FindObject(std::string("ControlsTutorial/Card/") + name); }
    Input& input() { return Service<Input>(); }

    /// A finger's drag across the right half, where both schemes look around.
    void DragOnTheRight() {
        // On a screen 1280 wide the right half begins at 640, so the drag from 1000 to 1090 stays
        // inside it. A frame after each event lets the game see the movement in steps of 30.
        input().OnFingerDown(1, {1000, 240});
        RunFrames(1);
        for (const float x : {1030.0f, 1060.0f, 1090.0f}) {
            input().OnFingerMove(1, {x, 240});
            RunFrames(1);
        }
        input().OnFingerUp(1, {1090, 240});
        RunFrames(1);
    }
};

TEST_F(TutorialManagerLessonTest, TheLessonWaitsForALookAndAWalkWithEitherSchemeAndThenStartsTheTutorial) {
    for (const bool dragArea : {false, true}) {
        SCOPED_TRACE(dragArea ? "one stick and the drag area" : "two sticks");
        // Each scheme needs a fresh game, since the lesson of the first pass has already been
        // completed.
        Reboot();
        Boot(dragArea);
        GameManager::Instance->CofirmWelcomeMessage();
        RunSeconds(0.5f);
        ASSERT_TRUE(Lesson().IsVisible());
        EXPECT_TRUE(Picture("Drag").IsActive());
        EXPECT_FALSE(Picture("Move").IsActive());
        EXPECT_EQ(Lesson().State(), ControlsTutorialState::NONE);

        // Two seconds of walking leave the state at NONE: the look has to come first, and an early
        // walk is not credited later.
        input().OnKey("w", true);
        RunSeconds(2);
        input().OnKey("w", false);
        EXPECT_EQ(Lesson().State(), ControlsTutorialState::NONE) << "walking is not the first lesson";

        DragOnTheRight();
        EXPECT_EQ(Lesson().State(), ControlsTutorialState::DRAG);
        RunSeconds(0.8f);
        EXPECT_TRUE(Picture("Drag").IsActive()) << "the look picture stays a moment";
        // 0.8 + 0.4 = 1.2 seconds after the look. The change of picture therefore falls between
        // 0.8 and 1.2 seconds, which leaves room for a pause of about one.
        RunSeconds(0.4f);
        EXPECT_EQ(Lesson().State(), ControlsTutorialState::MOVE);
        EXPECT_FALSE(Picture("Drag").IsActive());
        EXPECT_TRUE(Picture("Move").IsActive());

        // No time limit carries the lesson on. Without a walk it stays at MOVE.
        RunSeconds(2);
        EXPECT_EQ(Lesson().State(), ControlsTutorialState::MOVE) << "it waits for a walk";
        input().OnKey("d", true);
        RunFrames(2);
        input().OnKey("d", false);
        EXPECT_EQ(Lesson().State(), ControlsTutorialState::DONE);
        // DONE is reached at once, but the panel waits until the lesson has gone, so the two do
        // not overlap in a normal first run.
        EXPECT_FALSE(Panel().WasShown());
        RunSeconds(1.2f);
        EXPECT_FALSE(Lesson().IsVisible());
        EXPECT_TRUE(Panel().IsVisible());
        EXPECT_EQ(TutorialManager::Instance->CurrentIndex(), 0);
    }
}

TEST_F(TutorialManagerLessonTest, ALaterRunGoesOnWithTheTutorialHalfASecondInWithoutTheLesson) {
    Boot(false);
    // Takes the place of the welcome confirmation in the other tests. The panel is absent at 0.4
    // seconds and there at 0.6, which brackets the half second.
    GameManager::Instance->HandleGameStarted(true);
    RunSeconds(0.4f);
    EXPECT_FALSE(Panel().WasShown());
    RunSeconds(0.2f);
    EXPECT_TRUE(Panel().IsVisible());
    EXPECT_FALSE(Lesson().IsVisible());
}

TEST_F(TutorialManagerLessonTest, AGamepadsLookStickCountsAsTheLook) {
    Boot(false);
    GameManager::Instance->CofirmWelcomeMessage();
    RunFrames(5);
    input().OnGamepadAdded(0);
    // The pad is added before its axis moves. LeftX alone takes the lesson from NONE to DRAG, with
    // no finger or mouse involved.
    input().OnGamepadAxis(0, GamepadAxis::LeftX, 0.8f);
    RunFrames(2);
    EXPECT_EQ(Lesson().State(), ControlsTutorialState::DRAG);
    // The stick is centred and the pad removed, so that no held axis remains in the input at the
    // end.
    input().OnGamepadAxis(0, GamepadAxis::LeftX, 0);
    input().OnGamepadRemoved(0);
    RunFrames(1);
}

TEST_F(TutorialManagerLessonTest, TheLessonAndThePanelLetTapsThroughToTheWorld) {
    Boot(true);
    GameManager::Instance->CofirmWelcomeMessage();
    // Called directly to have the panel up while the lesson still shows, so that both can be
    // tested in a single scene.
    TutorialManager::Instance->ShowTutorial();
    RunSeconds(1);
    ASSERT_TRUE(Lesson().IsVisible());
    ASSERT_TRUE(Panel().IsVisible());
    const Vec2 lessonCard = Widget::Of(*FindObject("ControlsTutorial/Card")).ScreenRect().Center();
    const Vec2 panel = Widget::Of(*FindObject("TutorialMessage/Panel")).ScreenRect().Center();
    for (const Vec2 at : {lessonCard, panel}) {
        // The pointer moves first and a frame runs, so the query answers for the new position.
        input().OnMouseMove(at);
        RunFrames(1);
        EXPECT_FALSE(Utils::IsInputOverUI()) << at.x << ", " << at.y;
    }
}

}  // namespace
}  // namespace ink

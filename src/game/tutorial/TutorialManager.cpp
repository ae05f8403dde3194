/*
 * Leads the player through an ordered list of steps, and shows hints and pointers. ShowTutorial
 * takes the position from the save, replays the finished steps and starts the current one;
 * NotifyObjetiveChanged then moves the index and the saved step on together and shows the next
 * step after a pause, during which nextStepPending is set. The pointers do not depend on the
 * steps: the two hands are shared objects lent to a widget and taken back, while arrows are
 * created for each call and destroyed together.
 */
#include "game/tutorial/TutorialManager.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceTweens.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SceneUtilities.h"
#include "game/core/SoundEngine.h"
#include "game/reporting/AnalyticsManager.h"
#include "game/save/DataSaver.h"
#include "game/tutorial/PlayerObjective.h"
#include "game/ui/MainUIManager.h"

namespace ink {

INK_REGISTER(TutorialManager);

namespace {

/// A hand's own canvas lies over every screen when asked, else it is drawn where it stands in the tree.
void SetHandSorting(Widget& hand, bool overrideSorting) {
    if (Canvas* canvas = hand.object().GetComponent<Canvas>()) {
        if (overrideSorting) {
            canvas->order = TutorialManager::handSortingOrder;
        } else {
            // The hand is shared, so an order left from an earlier call has to be removed.
            canvas->order.reset();
        }
    }
}

}  // namespace

void TutorialManager::Describe(Fields& fields) {
    fields("initialInteractionHints", initialInteractionHints)("checkoutsForHints", checkoutsForHints);
    fields("TutorialArrowPrefab", TutorialArrowPrefab)("GuiHand", GuiHand)("MovingGuiHand", MovingGuiHand);
    fields("PlayerObjectives", PlayerObjectives)("initialHints", initialHints)("errorHints", errorHints);
    fields.Operation("ShowTutorial", this, &TutorialManager::ShowTutorial);
    fields.Operation("NotifyObjetiveChanged", this, &TutorialManager::NotifyObjetiveChanged);
    fields.Operation("HideGuiHand", this, &TutorialManager::HideGuiHand);
    fields.Operation("HideMovingGuiHand", this, &TutorialManager::HideMovingGuiHand);
    fields.Operation("HideArrows", this, &TutorialManager::HideArrows);
}

void TutorialManager::OnStart() {
    RecordHandParents();
    Service<Localization>().LocaleChanged.Subscribe(this, &TutorialManager::OnLocaleChanged);
}

void TutorialManager::LateUpdate() {
    // A hand goes with the widget that it points from; when that is on its way out, the hand comes home first.
    if (object().IsBeingDestroyed()) return;
    if (GuiHand && GuiHand->object().IsBeingDestroyed()) HideGuiHand();
    if (MovingGuiHand && MovingGuiHand->object().IsBeingDestroyed()) HideMovingGuiHand();
}

void TutorialManager::RecordHandParents() {
    // The Show methods call this too, in case a hand is needed before OnStart. It must not run
    // again afterwards: a hand on loan has the pointed widget as its parent, and that would be
    // recorded as its home.
    if (handParentsRecorded) return;
    handParentsRecorded = true;
    if (GuiHand) originGuiHandParent = GuiHand->transform().Parent();
    if (MovingGuiHand) originMovingGuiHandParent = MovingGuiHand->transform().Parent();
}

// The steps

void TutorialManager::ShowTutorial() {
    // The saved number is the index of the first unfinished step; without a save the tutorial
    // starts at 0.
    currentObjective = DataSaver::Instance ? DataSaver::Instance->GetTutorialStep() : 0;
    const int count = static_cast<int>(PlayerObjectives.size());
    // With five steps and a saved 2, steps 0 and 1 are replayed and step 2 is shown. With a saved
    // 5, all five are replayed and no step becomes current.
    if (currentObjective < count) {
        tutorialVisible = true;
        for (int i = 0; i < currentObjective; ++i) {
            if (PlayerObjectives[i]) PlayerObjectives[i]->OnCompletedAndInactiveStep();
        }
        ShowCurrent();
    } else {
        for (const Ref<PlayerObjective>& objective : PlayerObjectives) {
            if (objective) objective->OnCompletedAndInactiveStep();
        }
    }
    // Raised in both cases, also when the tutorial was finished long ago.
    OnShowedInitialized.Raise();
}

PlayerObjective* TutorialManager::CurrentObjective() const {
    // After the last step the index equals the size of the list, so null is the normal answer for
    // a finished tutorial and callers must test for it.
    if (currentObjective < 0 || currentObjective >= static_cast<int>(PlayerObjectives.size())) return nullptr;
    return PlayerObjectives[currentObjective].get();
}

void TutorialManager::ShowCurrent() {
    PlayerObjective* objective = CurrentObjective();
    if (!objective) return;
    const int shown = currentObjective;
    Log::Info("Setting objective : {}", objective->object().Name());
    objective->SetActive();
    // A step that finds its goal reached as it becomes current has moved the tutorial on already: the panel then
    // waits for the next step, and the report still names this one.
    if (currentObjective == shown) UpdateLabels();
    AnalyticsManager::ReportTutorial(shown);
}

void TutorialManager::UpdateLabels() {
    Log::Info("Updating labels");
    PlayerObjective* objective = CurrentObjective();
    if (!objective) return;
    const std::string content = objective->GetDesctiption();
    const std::string title =
        LocalizationManager::GetLocalizedString(objective->TutorialObjective ? tutorialTitle : tutorialObjective);
    if (GameManager* game = GameManager::Instance) game->ShowTutorialMessage(title, content);
}

void TutorialManager::OnLocaleChanged() {
    Log::Info("Locale changed ");
    // During the pause the index already names the next step while the panel still shows the
    // finished one; a refresh then would reveal the next text early.
    if (tutorialVisible && CurrentObjective() && !nextStepPending) UpdateLabels();
}

void TutorialManager::NotifyObjetiveChanged() {
    PlayerObjective* objective = CurrentObjective();
    // Between a step's completion and the next one's showing, the next one is not current yet: it has not begun
    // listening, and a flag it still holds from elsewhere must not pass it unseen.
    if (!objective || nextStepPending) return;
    Log::Info("Notified tutorial changed");
    // The text is refreshed even when the goal is not reached yet, since a step may show a counter
    // in it.
    UpdateLabels();
    if (!objective->IsCompleted()) return;
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayGameEffect(GameplayEffect::TUTORIAL_DONE);
    if (MainUIManager* screens = GameManager::Screens()) screens->PunchTutorial();
    objective->HandleDone();
    // ShowCurrent goes by this index and IsCompleted by the saved step, so the two have to rise
    // together.
    ++currentObjective;
    if (DataSaver::Instance) DataSaver::Instance->IncreaseTutorialStep();
    if (CurrentObjective()) {
        // Set before the delay starts, so notifications are turned away until the next step is
        // shown.
        nextStepPending = true;
        After(nextStepDelay, [this] {
            // Cleared before ShowCurrent, because a step may find its goal reached inside
            // SetActive and notify from there; with the flag still set that call would be lost and
            // the tutorial would stand still.
            nextStepPending = false;
            ShowCurrent();
        });
    } else if (MainUIManager* screens = GameManager::Screens()) {
        screens->HideTutorial();
    }
}

bool TutorialManager::IsCompleted() const {
    // The saved step is read rather than currentObjective, so the answer holds before ShowTutorial
    // has run. An empty list counts as completed.
    const int step = DataSaver::Instance ? DataSaver::Instance->GetTutorialStep() : 0;
    return step >= static_cast<int>(PlayerObjectives.size());
}

void TutorialManager::CompleteCurrentStep() {
    PlayerObjective* objective = CurrentObjective();
    if (!objective) return;
    // The flag must be set first, as the notification checks it. During the pause the flag lands
    // on the next step, the notification is turned away, and PlayerObjective::SetActive clears the
    // flag again.
    objective->Complete();
    NotifyObjetiveChanged();
}

// Hints

bool TutorialManager::InitialHintsOn() {
    if (!initialInteractionHints) return false;
    // The first time the limit is reached the hints are switched off in the member itself, so
    // later calls no longer ask the save. With a limit of 3, hints show at 0, 1 and 2 checkouts.
    if (DataSaver::Instance && DataSaver::Instance->GetCheckouts() >= checkoutsForHints) {
        initialInteractionHints = false;
    }
    return initialInteractionHints;
}

bool TutorialManager::ShowInitialInteractionHint(InitialIteractionHint hintType, bool left) {
    if (!InitialHintsOn()) return false;
    if (GameManager* game = GameManager::Instance) {
        // The enum value is the index, so the text keys must stand in the order of the enum and
        // cover each value passed in.
        game->ShowInfoMessage(LocalizationManager::GetLocalizedString(initialHints[static_cast<int>(hintType)]), {},
                              left);
    }
    // True means that the hint phase is still on, even if no GameManager was there to show the
    // text.
    return true;
}

void TutorialManager::ShowInteractionError(ErrorHint hintType, bool left) {
    if (GameManager* game = GameManager::Instance) {
        // Indexed by the enum like the initial hints, but not limited to the first checkouts.
        game->ShowErrorMessage(LocalizationManager::GetLocalizedString(errorHints[static_cast<int>(hintType)]), left,
                               -1);
    }
}

// Pointers

void TutorialManager::ShowGuiHand(Widget& parent, Vec3 shift, Vec3 rotation, bool overrideSorting) {
    if (!GuiHand) return;
    RecordHandParents();
    Widget& hand = *GuiHand;
    // The parent is changed first, since the rotation set below is local to it.
    hand.transform().SetParent(&parent.transform(), false);
    hand.object().SetActive(true);
    hand.SetOffset({shift.x, shift.y});
    hand.transform().SetLocalEulerAngles(rotation);
    SetHandSorting(hand, overrideSorting);
}

void TutorialManager::HideGuiHand() {
    if (!GuiHand) return;
    Widget& hand = *GuiHand;
    hand.object().SetActive(false);
    // Back under its recorded parent, the hand no longer shares the fate of the widget it pointed
    // from.
    hand.transform().SetParent(originGuiHandParent.get(), false);
    hand.SetOffset(Vec2{0});
}

void TutorialManager::ShowMovingGuiHand(Widget& parent, Vec3 rotation, Vec2 startPos, Vec2 endPos, float duration,
                                        bool overrideSorting) {
    if (!MovingGuiHand) return;
    RecordHandParents();
    Widget& hand = *MovingGuiHand;
    // An earlier call may have left an endless tween on this hand, which would keep pulling it
    // towards the old end position.
    KillTweens(hand);
    hand.transform().SetParent(&parent.transform(), false);
    hand.object().SetActive(true);
    hand.transform().SetLocalEulerAngles(rotation);
    SetHandSorting(hand, overrideSorting);
    // Placed before the tween is made, so that the movement runs from startPos to endPos and each
    // loop begins there again.
    hand.SetOffset(startPos);
    TweenOffset(hand, endPos, duration).SetLoops(loopForever, LoopType::Restart);
}

void TutorialManager::HideMovingGuiHand() {
    if (!MovingGuiHand) return;
    Widget& hand = *MovingGuiHand;
    // The loop never ends by itself; left running, it would move the hand off the zero offset set
    // below.
    KillTweens(hand);
    hand.object().SetActive(false);
    hand.transform().SetParent(originMovingGuiHandParent.get(), false);
    hand.SetOffset(Vec2{0});
}

void TutorialManager::ShowTutorialArrow(Vec3 pos, Transform& tr, float scale) {
    if (!TutorialArrowPrefab) return;
    SceneObject& arrow = Instantiate(*TutorialArrowPrefab, pos, noRotation);
    arrow.transform().SetLocalScale(Vec3{scale});
    arrow.SetActive(true);
    FollowingObject* following = arrow.GetComponent<FollowingObject>();
    if (!following) {
        Log::Error("The tutorial's arrow has no FollowingObject");
        // An arrow without this component could not follow its target, and as it never enters
        // tutorialArrows, HideArrows would not remove it either.
        Destroy(arrow);
        return;
    }
    following->SetFollowed(&tr);
    tutorialArrows.emplace_back(following);
}

void TutorialManager::HideArrows() {
    for (const Ref<FollowingObject>& arrow : tutorialArrows) {
        // An arrow may already have been destroyed elsewhere, so each Ref is tested before use.
        if (arrow) Destroy(arrow->object());
    }
    tutorialArrows.clear();
}

}  // namespace ink

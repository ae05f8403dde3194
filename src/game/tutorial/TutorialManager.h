#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "game/core/Singleton.h"

namespace ink {

class FollowingObject;
class PlayerObjective;
class Template;
class Transform;
class Widget;

/// The first-steps hints, shown on the bottom line while the player is new to the till.
enum class InitialIteractionHint {
    TapToScan,
    TapMoney,
    TapCard,
    GiveTheChange,
    EnterPayment,
    SetPriceUseSlider,
    ScanGymBand
};
/// The hints for a wrong payment or wrong change, shown in red until something replaces them.
enum class ErrorHint { WrongPayment, WrongChange, ToMuchChange, WrongChangeTooMuch };

/// Leads a new player through the game by one ordered list of steps, `PlayerObjectives`, which is design data of the
/// scene.
///
/// The manager shows the current step in the tutorial panel, makes it current, waits until it reports that it is
/// done, saves the step number ("TutorialStep" of the save) and goes on to the next one. The saved number is an index
/// into the list, so the list's order is part of the save format. On a later run it resumes at the saved step, and
/// every step before it replays its finished state. It also holds the pointers that steps use (the hand on a button
/// and the arrows in the world) and the first-steps and error hints of the till.
class TutorialManager final : public Singleton<TutorialManager> {
public:
    void Describe(Fields& fields) override;

    /// Resumes at the saved step; with the list done, every step only replays its finished state.
    void ShowTutorial();
    /// A step's state may have changed: refreshes the panel and, when the current step is done, moves on.
    void NotifyObjetiveChanged();
    /// The saved step lies at or past the end of the list.
    bool IsCompleted() const;

    /// Shows the first-steps hint while hints are on; says whether it did.
    bool ShowInitialInteractionHint(InitialIteractionHint hintType, bool left);
    /// Always shows the error hint, in red, until something replaces it.
    void ShowInteractionError(ErrorHint hintType, bool left);

    /// The hand pointer on a screen rectangle: `shift` in dp (x, y used), `rotation` in degrees; over every other
    /// canvas when `overrideSorting`.
    void ShowGuiHand(Widget& parent, Vec3 shift, Vec3 rotation, bool overrideSorting);
    void HideGuiHand();
    /// The sliding hand: under `parent`, moving from `startPos` to `endPos` over `duration` seconds, again and again.
    void ShowMovingGuiHand(Widget& parent, Vec3 rotation, Vec2 startPos, Vec2 endPos, float duration,
                           bool overrideSorting);
    void HideMovingGuiHand();
    /// An arrow at `pos`, `scale` times its own size, that keeps its distance to `tr` as it moves.
    void ShowTutorialArrow(Vec3 pos, Transform& tr, float scale = 1);
    void HideArrows();

    /// The current step, or null before the first and after the last.
    PlayerObjective* CurrentObjective() const;
    int CurrentIndex() const { return currentObjective; }
    const std::vector<Ref<PlayerObjective>>& Objectives() const { return PlayerObjectives; }

    /// Put before the refusal texts of boxes.
    static constexpr const char* WrongColorPrefix = "<color=white>";
    /// Raised once the saved step has been replayed and shown, also with the list done.
    static inline Event<> OnShowedInitialized;

    bool initialInteractionHints = true;
    /// The first-steps hints stop once the save holds this many checkouts.
    int checkoutsForHints = 5;
    /// An arrow with a FollowingObject.
    const Template* TutorialArrowPrefab = nullptr;
    Ref<Widget> GuiHand;
    Ref<Widget> MovingGuiHand;
    std::vector<Ref<FollowingObject>> tutorialArrows;
    std::vector<Ref<PlayerObjective>> PlayerObjectives;
    /// Text keys, in the order of the two enumerations.
    std::array<std::string, 7> initialHints{"HINT_TAP_PRODUCT",  "HINT_TAP_MONEY",     "HINT_TAP_CARD",
                                            "HINT_GIVE_CHANGE",  "HINT_ENTER_PAYMENT", "HINT_SET_PRICE",
                                            "HINT_SCAN_GYM_BAND"};
    std::array<std::string, 4> errorHints{"HINT_WRONG_PAYMENT", "HINT_NOT_ENOUGH", "HINT_CANNOT_MORE",
                                          "HINT_CHANGE_TOO_MUCH"};

    /// The panel's two titles, as text keys.
    std::string tutorialTitle = "TUTORIAL_TITLE";
    std::string tutorialObjective = "TUTORIAL_OBJECTIVE";

    /// Seconds between one step's completion and the next one's showing.
    static constexpr float nextStepDelay = 0.2f;
    /// The sorting order of a hand that lies over every screen.
    static constexpr int handSortingOrder = 1000;

private:
    void OnStart() override;
    void LateUpdate() override;
    /// Where the hands go back to when hidden, as they stood when the manager first ran.
    void RecordHandParents();
    void ShowCurrent();
    void UpdateLabels();
    /// Marks the current step as done and notifies; nothing in the game calls it.
    void CompleteCurrentStep();
    void OnLocaleChanged();
    /// Whether the first-steps hints are still on; once off they stay off for the run.
    bool InitialHintsOn();

    int currentObjective = 0;
    bool tutorialVisible = false;
    Ref<Transform> originGuiHandParent;
    Ref<Transform> originMovingGuiHandParent;
    bool handParentsRecorded = false;
    /// A step is done and the next one shows in a moment.
    bool nextStepPending = false;
};

}  // namespace ink

#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace ink {

/// One goal that the player is led to: a step of the first-steps tutorial, or a quest.
///
/// The tutorial manager makes a step current with SetActive; the step listens to its game event and, once the goal is
/// reached, sets `stepCompleted` and calls TutorialManager::NotifyObjetiveChanged. When the manager accepts the
/// completion it calls HandleDone, where the step stops listening and takes its pointers away. On a later run the
/// steps before the saved one only replay their finished state, through OnCompletedAndInactiveStep.
///
/// The three designer events are lists of calls set in the scene, which put the scene into the state that a step
/// starts from or leaves behind.
class PlayerObjective : public Component {
public:
    void Describe(Fields& fields) override;

    /// Becomes the current step: not completed, then the designer's activation calls. Kinds subscribe after this.
    virtual void SetActive();
    /// The manager accepted the completion: the designer's completion calls. Kinds unsubscribe after this.
    virtual void HandleDone();
    /// The step's text in the player's language; kinds may add a counter.
    virtual std::string GetDesctiption();
    virtual bool IsCompleted() { return stepCompleted; }
    /// A finished step replayed on load: the designer's calls for the finished state.
    virtual void OnCompletedAndInactiveStep();

    /// Marks the goal as reached without telling anyone; quests use it.
    void Complete() { stepCompleted = true; }

    /// The text key of the step.
    std::string description;
    bool stepCompleted = false;
    /// The panel's title: "TUTORIAL_TITLE" when true, "TUTORIAL_OBJECTIVE" when false.
    bool TutorialObjective = true;
    Event<> OnStepActivate;
    Event<> OnStepBecameCompleted;
    Event<> OnInactiveStep;
};

}  // namespace ink

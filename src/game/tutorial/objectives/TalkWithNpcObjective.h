#pragma once

#include "game/tutorial/objectives/ObjectiveKind.h"

namespace ink {

class TalkableClient;

/// A step that waits for the player to talk with a character of the scene, with an arrow over it.
///
/// The character may be a waiting customer, which holds the other customers back while it waits. Once the talk is
/// done, and on a later run when the step is replayed as finished, it lets them come again: it stops waiting and
/// leaves the list of shopping customers. Replayed, the character is switched off as well.
class TalkWithNpcObjective final : public ListeningObjective {
public:
    void Describe(Fields& fields) override;
    /// Runs the designer's activation calls twice: before pointing at the character and after.
    void SetActive() override;
    /// Runs the designer's completion calls twice: before and after it stops listening.
    void HandleDone() override;
    void OnCompletedAndInactiveStep() override;

    Ref<TalkableClient> talkableClient;
    StepArrow arrow;
    /// A tap on the character takes the arrow away.
    bool HideArrowOnInteraction = false;

private:
    /// Lets customers come again, when the character is a waiting customer.
    void ReleaseWaitingCustomer();
};

}  // namespace ink

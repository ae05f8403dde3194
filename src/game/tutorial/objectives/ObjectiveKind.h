#pragma once

#include <functional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/tutorial/PlayerObjective.h"

namespace ink {

class Fields;
class Transform;
class Widget;

// What the tutorial's step kinds share: listening while current, reporting a reached goal, the check made one second
// after a step became current, and the two pointers, the arrow in the world and the hand on a screen.

/// Marks the step as reached and tells the tutorial manager, which moves on when the step is the current one.
void CompleteObjective(PlayerObjective& step);

/// Seconds after becoming current at which a step checks whether the player already has what it asks for.
inline constexpr float alreadyOwnCheckDelay = 1;

/// Asks `reached` once, `alreadyOwnCheckDelay` after now, and completes the step when it holds. Nothing is asked
/// once the step has gone.
void CheckAlreadyReached(PlayerObjective& step, std::function<bool()> reached);

/// Base of the step kinds: a step that listens to game events from the moment it becomes current until it is done.
class ListeningObjective : public PlayerObjective {
public:
    /// Stops what an earlier activation listened to, then becomes current as every step does.
    void SetActive() override;
    /// The designer's completion calls, then it stops listening.
    void HandleDone() override;

protected:
    /// Listens to the event until the step is done. `source` is the object whose event it is, which may go meanwhile;
    /// null for a static event.
    template <class Handler, class... Args>
    void Listen(Event<Args...>& event, const Trackable* source, Handler handler) {
        event.Subscribe(this, std::move(handler));
        listening.push_back({source ? source->GetLifetime() : Lifetime{}, source == nullptr,
                             [this, &event] { event.Unsubscribe(this); }});
    }
    /// Completes the step at any raise of the event.
    template <class... Args>
    void CompleteOn(Event<Args...>& event, const Trackable* source = nullptr) {
        Listen(event, source, [this] { CompleteObjective(*this); });
    }
    /// Ends every subscription that Listen made.
    void StopListening();

private:
    struct Subscription {
        Lifetime source;
        bool isStatic = false;
        std::function<void()> end;
    };
    std::vector<Subscription> listening;
};

/// The arrow of a kind that points at its target in the world: whether it shows one, how far from the top of the
/// target's bounds, or from the target's own position, and how large. Every kind with an arrow names these fields
/// alike.
struct StepArrow {
    /// The fields of the kind: "ShowArrow", "ArrowPosDiff", "ArrowScale", "ForceUseTargetTransformPosition".
    void Describe(Fields& fields);

    /// An arrow over the target that follows it, when showing is on.
    void ShowOver(Transform& target);
    /// Takes the arrows away, when this one showed any.
    void Hide();

    bool ShowArrow = true;
    Vec3 ArrowPosDiff{0, 0.2f, 0};  // metres
    /// A small target under something, such as a price tag under the next shelf board, wants a smaller arrow.
    float ArrowScale = 1;
    bool ForceUseTargetTransformPosition = false;
    /// An arrow was shown in this activation.
    bool shownArrow = false;
};

/// The hand pointer on a screen rectangle, as a step shows it; `shift` in dp (x, y used), `rotation` in degrees.
void ShowHand(Widget& on, Vec3 shift, Vec3 rotation, bool overrideSorting);
void HideHand();

}  // namespace ink

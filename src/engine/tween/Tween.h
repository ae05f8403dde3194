#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Ease.h"

namespace ink {

class Transform;
struct TweenState;

enum class LoopType { Restart, Yoyo };
inline constexpr int loopForever = -1;

/// Refers to a change that plays by itself, once a frame after the routines. The functions below start one.
///
///     turn = TweenLocalRotate(*pivot, openAngles, 0.3f).SetDelay(0.1f).OnComplete(this, &Door::Settle);
///     co_await TweenScale(transform(), Vec3{0}, 0.3f);
///
/// A tween takes its start value when its delay is over, runs in game time and eases with OutQuad unless told
/// otherwise. It ends with its target and goes on while that is inactive. Dropping the handle leaves it running, and
/// every operation on an empty or finished handle does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> tween) : state(std::move(tween)) {}

    Tween SetDelay(float seconds) const;
    Tween SetEase(Ease ease) const;
    Tween SetEase(std::function<float(float)> curve) const;
    /// Plays `count` times in all, or loopForever. With Yoyo every second time runs backwards.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Runs in real time, whatever the time scale.
    Tween SetUnscaled() const;

    /// Calls a lambda or member function when the tween has played to its end, unless `owner` is gone by then. A tween
    /// that is killed or loses its target calls nothing.
    template <class Owner, class Handler>
    Tween OnComplete(Owner* owner, Handler handler) const {
        if (Event<>* completed = Completed()) completed->Subscribe(owner, std::move(handler));
        return *this;
    }

    /// Waiting, playing or paused.
    bool IsActive() const;
    void Pause() const;
    void Resume() const;
    /// Ends it where it is.
    void Kill() const;
    /// Ends it at once on its end value, with its callbacks. An endless tween is killed instead.
    void Complete() const;

    /// Waits until it has ended in any way.
    Wait operator co_await() const;

private:
    friend class Sequence;

    Event<>* Completed() const;

    std::weak_ptr<TweenState> state;
};

/// Tweens played one after another or side by side, as one tween that ends with `target`. Fill it in the frame in
/// which it is made, and set a part's delay and loops before adding it.
///
///     Sequence(transform()).Append(TweenMove(...)).Join(TweenRotate(...)).AppendInterval(1).OnComplete(...);
class Sequence : public Tween {
public:
    explicit Sequence(const Trackable& target);

    /// Starts after everything added so far.
    Sequence Append(const Tween& part) const;
    /// Starts together with the part appended last.
    Sequence Join(const Tween& part) const;
    /// Starts `seconds` after the sequence's own start, whatever was added before.
    Sequence Insert(float seconds, const Tween& part) const;
    Sequence AppendInterval(float seconds) const;
    template <class Owner, class Handler>
    Sequence AppendCallback(Owner* owner, Handler handler) const {
        return Append(Interval(*owner, 0).OnComplete(owner, std::move(handler)));
    }
    template <class Owner, class Handler>
    Sequence InsertCallback(float seconds, Owner* owner, Handler handler) const {
        return Insert(seconds, Interval(*owner, 0).OnComplete(owner, std::move(handler)));
    }

private:
    static Tween Interval(const Trackable& target, float seconds);
};

/// Kills every tween of this very target: a transform's tweens are not its components'.
void KillTweens(const Trackable& target);
bool IsTweening(const Trackable& target);

// Transforms. Rotations take the shorter way.

Tween TweenMove(Transform& target, Vec3 position, float seconds);
Tween TweenLocalMove(Transform& target, Vec3 position, float seconds);
Tween TweenRotate(Transform& target, Quat rotation, float seconds);
Tween TweenRotate(Transform& target, Vec3 eulerAngles, float seconds);
Tween TweenLocalRotate(Transform& target, Quat rotation, float seconds);
Tween TweenLocalRotate(Transform& target, Vec3 eulerAngles, float seconds);
Tween TweenScale(Transform& target, Vec3 scale, float seconds);

/// Shoves by `punch` (local, metres) and wobbles back to where it was, like TweenPunchScale.
Tween TweenPunchPosition(Transform& target, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
/// Turns by `punch` (euler degrees about its own axes) and wobbles back, like TweenPunchScale.
Tween TweenPunchRotation(Transform& target, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
/// Swells by `punch` and wobbles back to the scale it had. `vibrato` is swings a second, and `elasticity` (0 to 1) how
/// far it swings below that scale. A punch of the same kind that is still running is
/// completed first, so the pose never drifts.
Tween TweenPunchScale(Transform& target, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);

/// Hops to a world position in arcs that rise `height` above the straight line.
Tween TweenJump(Transform& target, Vec3 position, float height, int jumps, float seconds);

enum class PathType { Linear, CatmullRom };
/// Moves from where it is through world points. A curved path is cut into `resolution` pieces between two points.
Tween TweenPath(Transform& target, std::vector<Vec3> waypoints, float seconds, PathType type = PathType::Linear,
                int resolution = 10);

// Any value.

/// Shows a tween's eased progress: 0 at the start, 1 at the end, and beyond them when the ease overshoots.
using TweenStep = std::function<void(float progress)>;
/// The root of all tweens: `begin` is called when the delay is over and gives the step. Neither outlives `target`.
Tween StartTween(const Trackable& target, float seconds, std::function<TweenStep()> begin);

/// Hands `set` a float, vector or colour on its way between two values. `set` may capture the target plainly.
template <class T, class Setter>
Tween TweenValue(const Trackable& target, T from, T to, float seconds, Setter set) {
    return StartTween(target, seconds, [=] { return [=](float t) { set(from * (1 - t) + to * t); }; });
}

/// Tweens a property from its value of the moment: `TweenProperty(bar, &Bar::Fill, &Bar::SetFill, 1.0f, 0.3f)`.
template <class Target, class Getter, class Setter, class T>
Tween TweenProperty(Target& target, Getter get, Setter set, T to, float seconds) {
    return StartTween(target, seconds, [=, self = &target] {
        const T from = std::invoke(get, *self);
        return [=](float t) { std::invoke(set, *self, from * (1 - t) + to * t); };
    });
}

/// For anything with GetColor and SetColor.
template <class Target>
Tween TweenColor(Target& target, Color color, float seconds) {
    return TweenProperty(target, &Target::GetColor, &Target::SetColor, color, seconds);
}

/// For anything with SetAlpha and either Alpha or GetColor.
template <class Target>
Tween TweenFade(Target& target, float alpha, float seconds) {
    const auto get = [](const Target& faded) {
        if constexpr (requires { faded.Alpha(); }) {
            return faded.Alpha();
        } else {
            return faded.GetColor().a;
        }
    };
    return TweenProperty(target, get, &Target::SetAlpha, alpha, seconds);
}

/// For anything with AnchoredPosition and SetAnchoredPosition.
template <class Target>
Tween TweenAnchoredPosition(Target& target, Vec2 position, float seconds) {
    return TweenProperty(target, &Target::AnchoredPosition, &Target::SetAnchoredPosition, position, seconds);
}

}  // namespace ink

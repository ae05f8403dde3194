/*
 * Runs changes of values over time, alone or arranged in sequences. Handles refer weakly to a
 * TweenState that the Tweens system keeps in its list. Each frame the system adds to elapsed and
 * calls Seek, which works out the stage; Show then turns the moment into a loop, a progress and an
 * eased share for the step function. A sequence is a tween whose step seeks its parts, so parts
 * stay in the list but aren't advanced there. End only marks a tween, and the system erases marked
 * ones at the end of a pass.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ranges>

#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace ink {

/// One tween's settings and how far it has come.
struct TweenState {
    struct Part {
        double start;
        std::shared_ptr<TweenState> tween;
    };

    bool IsActive() const { return !ended && target; }
    double Length() const { return loops == loopForever ? std::numeric_limits<double>::infinity() : duration * loops; }

    /// Shows the moment `time` seconds after its making. A sequence may also move its parts backwards.
    void Seek(double time);
    void End();

    Ref<const Trackable> target;
    std::function<TweenStep()> begin;
    std::function<float(float)> curve = [](float t) { return Eased(Ease::OutQuad, t); };
    Event<> completed;
    double duration = 0;  // of one loop
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool paused = false;
    enum class Punch { None, Position, Rotation, Scale };
    Punch punch = Punch::None;  // a punch of that channel, of which a target runs one at a time

    double elapsed = 0;
    bool ended = false;

    std::vector<Part> parts;  // of a sequence
    double lastAppended = 0;  // where the part appended last starts
    bool isPart = false;      // its sequence plays and ends it

    enum class Stage { Before, Playing, After };
    Stage stage = Stage::Before;

private:
    void Show(double time);

    TweenStep step;
    int shownLoop = 0;
};

namespace {

/// Keeps rounding from costing a tween one more frame.
constexpr double timeTolerance = 1e-5;

class Tweens final : public System {
public:
    Tweens() : System(Phase::Tweens) {}

    // Goes by index, since a callback may add tweens and make the vector reallocate, which would
    // break iterators. Erasing waits until the pass is done.
    void Step() override {
        // Tweens that a callback starts make their first step in the next frame.
        for (size_t i = 0, count = all.size(); i < count; ++i) Advance(*all[i]);
        std::erase_if(all, [](const auto& tween) { return !tween->IsActive(); });
    }

    std::vector<std::shared_ptr<TweenState>> all;

private:
    static void Advance(TweenState& tween) {
        // A tween also comes here when its target is gone. Ending it ends its parts too, which
        // nothing would play any more.
        if (!tween.IsActive()) return tween.End();
        if (tween.isPart || tween.paused) return;
        tween.elapsed += tween.unscaled ? Time::realDelta : Time::Delta();
        // Stays true when Guarded comes back without the lambda having reached its end. The tween
        // is then ended instead of failing again every frame.
        bool failed = true;
        Guarded(tween.target, [&] {
            tween.Seek(tween.elapsed);
            failed = false;
        });
        if (failed) tween.End();
    }
};

std::shared_ptr<TweenState> Add(const Trackable& target, float seconds) {
    auto tween = Service<Tweens>().all.emplace_back(std::make_shared<TweenState>());
    tween->target = &target;
    tween->duration = std::max(seconds, 0.0f);
    return tween;
}

TweenStep PlayParts(TweenState& sequence) {
    // shown is the progress of the call before. It falls when a loop restarts or a yoyo runs back,
    // and the parts are then sought in reverse.
    return [&sequence, shown = 0.0f](float progress) mutable {
        const auto seek = [&](const TweenState::Part& part) {
            // With a duration of 3 and a progress of 0.5 the moment is 1.5: a part that starts at
            // 1 is sent to 0.5, and one that starts at 2 to -0.5, before its beginning.
            part.tween->Seek(progress * sequence.duration - part.start);
        };
        // Of two parts that set the same value, the one nearer to the new moment must come last.
        if (progress >= std::exchange(shown, progress)) {
            std::ranges::for_each(sequence.parts, seek);
        } else {
            std::ranges::for_each(sequence.parts | std::views::reverse, seek);
        }
    };
}

template <class Getter, class Setter>
Tween TweenRotation(Transform& target, Getter get, Setter set, Quat to, float seconds) {
    return StartTween(target, seconds, [=, self = &target] {
        return [=, from = (self->*get)()](float t) { (self->*set)(glm::normalize(glm::slerp(from, to, t))); };
    });
}

// points must not be empty. The curve passes each inner point in the direction from the point
// before it to the one after, so it has no corners there. At the ends the end point stands in for
// the neighbour it lacks. Three points at a resolution of 10 give 2 * 10 + 1 = 21.
std::vector<Vec3> CatmullRomThrough(const std::vector<Vec3>& points, int resolution) {
    const int last = static_cast<int>(points.size()) - 1;
    const auto at = [&](int index) { return points[std::clamp(index, 0, last)]; };
    std::vector<Vec3> curve;
    for (int i = 0; i < last; ++i) {
        const Vec3 chord = at(i + 1) - at(i);
        const Vec3 leaving = (at(i + 1) - at(i - 1)) * 0.5f;
        const Vec3 arriving = (at(i + 2) - at(i)) * 0.5f;
        for (int piece = 0; piece < resolution; ++piece) {
            const float t = static_cast<float>(piece) / static_cast<float>(resolution);
            curve.push_back(at(i) + chord * t + ((leaving - chord) * (1 - t) + (chord - arriving) * t) * t * (1 - t));
        }
    }
    curve.push_back(points.back());
    return curve;
}

/// The point at a share of the line's length.
Vec3 Along(const std::vector<Vec3>& line, float share) {
    // The distance to go: on stretches 3 and 1 long, a share of 0.5 gives 2, two thirds of the way
    // along the first. Going by length keeps the pace independent of how the points are spaced.
    float remaining = 0;
    for (size_t i = 1; i < line.size(); ++i) remaining += Distance(line[i - 1], line[i]) * share;
    for (size_t i = 1; i < line.size() && share < 1; ++i) {
        const float length = Distance(line[i - 1], line[i]);
        if (length > 0 && remaining < length) return Lerp(line[i - 1], line[i], remaining / length);
        remaining -= length;
    }
    return line.back();
}

/// Starts a punch of one channel: `begin` takes the resting value and gives a step that shows a swing, where 1 is the
/// full punch and 0 the rest.
Tween Punch(Transform& target, TweenState::Punch channel, float seconds, int vibrato, float elasticity,
            std::function<TweenStep()> begin) {
    const auto& all = Service<Tweens>().all;
    const auto earlier = std::ranges::find_if(all, [&](const auto& tween) {
        return tween->punch == channel && !tween->isPart && tween->IsActive() && tween->target == &target;
    });
    // Completing brings the value back to rest. Otherwise the new punch would take a half-swung
    // value for the rest, and the target would drift.
    if (earlier != all.end()) Tween{*earlier}.Complete();

    // Counts half waves, and whole ones, so that the sine ends at 0: a vibrato of 10 over 0.55
    // seconds gives 5. The first peak is then at t = 0.1, where fade is (1 - 0.1) / (1 - 0.1) = 1.
    const float swings = std::max(1.0f, std::floor(static_cast<float>(vibrato) * seconds));
    const auto wobble = [=](float t) {
        const float fade = std::min(1.0f, (1 - t) / (1 - 0.5f / swings));  // 1 up to the first peak
        const float wave = std::sin(t * swings * std::numbers::pi_v<float>) * fade;
        // An elasticity of 0 removes the swings to the far side and leaves those in the direction
        // of the punch.
        return wave < 0 ? wave * elasticity : wave;
    };
    const auto tween = Add(target, seconds);
    tween->punch = channel;
    tween->begin = [=, begin = std::move(begin)] { return [wobble, show = begin()](float t) { show(wobble(t)); }; };
    return Tween{tween}.SetEase(Ease::Linear);
}

}  // namespace

void TweenState::Seek(double time) {
    time -= delay;
    const Stage now = time + timeTolerance >= Length() ? Stage::After : time > 0 ? Stage::Playing : Stage::Before;
    // During the delay the stage stays Before, so nothing is shown and the starting value isn't
    // read yet.
    if (!IsActive() || (now == stage && now != Stage::Playing)) return;
    stage = now;
    Show(std::max(time, 0.0));
    // The step may have killed the tween or its target, and then it doesn't count as completed.
    if (now != Stage::After || !IsActive()) return;
    // Ended before the event, so that listeners find it inactive. A part is kept, since its
    // sequence may loop or run backwards and need it again.
    if (!isPart) End();
    completed.Raise();
}

void TweenState::Show(double time) {
    // begin runs once, at the first show, so every loop starts from the same value. An interval
    // has no begin and changes nothing.
    if (!step) step = begin ? begin() : [](float) {};
    // At the very end the division would name a loop past the last one, at progress 0, and a
    // duration of 0 can't be divided by.
    const bool atEnd = stage == Stage::After || duration <= 0;
    const int loop = atEnd ? loops - 1 : static_cast<int>(time / duration);
    const auto progress = atEnd ? 1 : static_cast<float>(time / duration - loop);
    // With a duration of 2, a time of 2.5 is loop 1 at progress 0.25, which a yoyo shows as 0.75.
    // After two yoyo loops the value is back at its start.
    const auto showInLoop = [this](int index, float t) {
        step(curve(loopType == LoopType::Yoyo && index % 2 != 0 ? 1 - t : t));
    };
    // A sequence must not skip the callbacks at the end of a loop.
    if (loop > shownLoop && !parts.empty()) showInLoop(shownLoop, 1);
    shownLoop = loop;
    showInLoop(loop, progress);
}

void TweenState::End() {
    ended = true;
    for (const Part& part : parts) part.tween->End();
}

Tween Tween::SetDelay(float seconds) const {
    if (const auto tween = state.lock()) tween->delay = seconds;
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    return SetEase([ease](float t) { return Eased(ease, t); });
}

Tween Tween::SetEase(std::function<float(float)> curve) const {
    if (const auto tween = state.lock()) tween->curve = std::move(curve);
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (const auto tween = state.lock()) {
        tween->loops = count < 0 ? loopForever : std::max(count, 1);
        tween->loopType = type;
    }
    return *this;
}

Tween Tween::SetUnscaled() const {
    if (const auto tween = state.lock()) tween->unscaled = true;
    return *this;
}

bool Tween::IsActive() const {
    const auto tween = state.lock();
    return tween && tween->IsActive();
}

void Tween::Pause() const {
    // Only Advance looks at this, and it passes over parts, so pausing a part doesn't hold it
    // back: its sequence goes on seeking it.
    if (const auto tween = state.lock()) tween->paused = true;
}

void Tween::Resume() const {
    if (const auto tween = state.lock()) tween->paused = false;
}

void Tween::Kill() const {
    if (const auto tween = state.lock()) tween->End();
}

void Tween::Complete() const {
    const auto tween = state.lock();
    if (!tween) return;
    // An endless tween has no final value and stops where it is. The others show their end and
    // raise completed on the way.
    if (tween->loops != loopForever) tween->Seek(tween->delay + tween->Length());
    tween->End();
}

Wait Tween::operator co_await() const {
    // Waiting also ends when the tween is killed or its target goes away.
    return Until([tween = *this] { return !tween.IsActive(); });
}

Event<>* Tween::Completed() const {
    const auto tween = state.lock();
    return tween ? &tween->completed : nullptr;
}

Sequence::Sequence(const Trackable& target) {
    const auto sequence = Add(target, 0);
    // A plain pointer, as a shared one kept inside the state it points to would keep that state
    // alive for good.
    sequence->begin = [self = sequence.get()] { return PlayParts(*self); };
    state = sequence;
    // Another curve, such as the default OutQuad, would bend the time of all the parts.
    SetEase(Ease::Linear);
}

Sequence Sequence::Append(const Tween& part) const {
    // Appending 1 second and then 2 puts them at 0 and 1 and makes 3 in all. A Join after that
    // starts at 1 as well.
    if (const auto sequence = state.lock()) sequence->lastAppended = sequence->duration;
    return Join(part);
}

Sequence Sequence::Join(const Tween& part) const {
    const auto sequence = state.lock();
    return sequence ? Insert(static_cast<float>(sequence->lastAppended), part) : *this;
}

Sequence Sequence::Insert(float seconds, const Tween& part) const {
    const auto sequence = state.lock();
    const auto tween = part.state.lock();
    if (!sequence || !tween || tween == sequence) return *this;
    tween->isPart = true;
    if (tween->loops == loopForever) tween->loops = 1;
    const double start = std::max(seconds, 0.0f);
    // In order of their start, so that of two parts that change one value in a frame the later one wins.
    const auto place = std::ranges::upper_bound(sequence->parts, start, {}, &TweenState::Part::start);
    sequence->parts.insert(place, {start, tween});
    // The part's delay and loops are counted here, once, so they must be set before it is added.
    sequence->duration = std::max(sequence->duration, start + tween->delay + tween->Length());
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    return IsActive() ? Append(Interval(*state.lock()->target, seconds)) : *this;
}

Tween Sequence::Interval(const Trackable& target, float seconds) {
    return Tween{Add(target, seconds)};
}

// End raises no event, so no callback can change the list during the loop. A sequence takes its
// parts along, whatever their targets.
void KillTweens(const Trackable& target) {
    for (const auto& tween : Service<Tweens>().all) {
        if (tween->target == &target) tween->End();
    }
}

// Delayed and paused tweens count. A part that has run its course doesn't, though it stays active
// until its sequence ends.
bool IsTweening(const Trackable& target) {
    return std::ranges::any_of(Service<Tweens>().all, [&](const auto& tween) {
        return tween->target == &target && tween->IsActive() && tween->stage != TweenState::Stage::After;
    });
}

Tween StartTween(const Trackable& target, float seconds, std::function<TweenStep()> begin) {
    const auto tween = Add(target, seconds);
    tween->begin = std::move(begin);
    return Tween{tween};
}

Tween TweenMove(Transform& target, Vec3 position, float seconds) {
    return TweenProperty(target, &Transform::Position, &Transform::SetPosition, position, seconds);
}

Tween TweenLocalMove(Transform& target, Vec3 position, float seconds) {
    return TweenProperty(target, &Transform::LocalPosition, &Transform::SetLocalPosition, position, seconds);
}

Tween TweenRotate(Transform& target, Quat rotation, float seconds) {
    return TweenRotation(target, &Transform::Rotation, &Transform::SetRotation, rotation, seconds);
}

Tween TweenRotate(Transform& target, Vec3 eulerAngles, float seconds) {
    return TweenRotate(target, FromEuler(eulerAngles), seconds);
}

Tween TweenLocalRotate(Transform& target, Quat rotation, float seconds) {
    return TweenRotation(target, &Transform::LocalRotation, &Transform::SetLocalRotation, rotation, seconds);
}

Tween TweenLocalRotate(Transform& target, Vec3 eulerAngles, float seconds) {
    return TweenLocalRotate(target, FromEuler(eulerAngles), seconds);
}

Tween TweenScale(Transform& target, Vec3 scale, float seconds) {
    return TweenProperty(target, &Transform::LocalScale, &Transform::SetLocalScale, scale, seconds);
}

Tween TweenPunchPosition(Transform& target, Vec3 punch, float seconds, int vibrato, float elasticity) {
    return Punch(target, TweenState::Punch::Position, seconds, vibrato, elasticity, [&target, punch] {
        return [&target, punch, rest = target.LocalPosition()](float swing) {
            target.SetLocalPosition(rest + punch * swing);
        };
    });
}

Tween TweenPunchRotation(Transform& target, Vec3 punch, float seconds, int vibrato, float elasticity) {
    return Punch(target, TweenState::Punch::Rotation, seconds, vibrato, elasticity, [&target, punch] {
        return [&target, punch, rest = target.LocalRotation()](float swing) {
            // Multiplied on the right, so the swing turns about the target's own axes.
            target.SetLocalRotation(glm::normalize(rest * FromEuler(punch * swing)));
        };
    });
}

Tween TweenPunchScale(Transform& target, Vec3 punch, float seconds, int vibrato, float elasticity) {
    return Punch(target, TweenState::Punch::Scale, seconds, vibrato, elasticity, [&target, punch] {
        return
            [&target, punch, rest = target.LocalScale()](float swing) { target.SetLocalScale(rest + punch * swing); };
    });
}

Tween TweenJump(Transform& target, Vec3 position, float height, int jumps, float seconds) {
    const auto begin = [=, self = &target] {
        return [=, from = self->Position()](float t) {
            // With 2 jumps, t = 0.25 gives a hop of 0.5 and a lift of 4 * height * 0.25 = height,
            // the top. At t = 1 hop is 0, so the target lands on position.
            const float hop = glm::fract(t * static_cast<float>(jumps));
            self->SetPosition(glm::mix(from, position, t) + worldUp * (4 * height * hop * (1 - hop)));
        };
    };
    return StartTween(target, seconds, begin).SetEase(Ease::Linear);
}

Tween TweenPath(Transform& target, std::vector<Vec3> waypoints, float seconds, PathType type, int resolution) {
    return StartTween(target, seconds, [=, self = &target, line = std::move(waypoints)]() mutable {
        // Done at the first step, so the path starts where the target is by then. It also makes
        // sure that the line has a point, which CatmullRomThrough and Along need.
        if (line.empty() || line.front() != self->Position()) line.insert(line.begin(), self->Position());
        if (type == PathType::CatmullRom) line = CatmullRomThrough(line, std::max(resolution, 1));
        return [self, line](float t) { self->SetPosition(Along(line, t)); };
    });
}

}  // namespace ink

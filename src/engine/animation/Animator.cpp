/*
 * Plays clips on an object and its descendants by blending weighted layers into local poses. Play,
 * CrossFade and the queue lead to Start, which binds the clip's tracks to joints, arranges the
 * layers and wakes the animator. AnimationSystem then calls Advance once a frame, which moves
 * weights and times, lets Show write the pose, starts a queued clip and raises the events passed.
 * The last layer is the current clip, and a layer with entry -1 is a held pose. `joints`, `rest`
 * and `held` run in parallel, indexed by the joint numbers that entries keep.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace ink {

INK_REGISTER(Animator);

/// Steps the animators that have something to move, once a frame after the walking agents.
class AnimationSystem final : public System {
public:
    AnimationSystem() : System(Phase::Animation) {}

    void Step() override {
        // Animators woken meanwhile (by an event handler, say) join `running` afresh.
        const auto current = std::exchange(running, {});
        for (const Ref<Animator>& animator : current) {
            if (!animator) continue;
            bool moving = false;
            // An animator that is inactive counts as not moving and leaves the list. It keeps its
            // layers, and OnEnable puts it back.
            if (animator->IsActiveAndEnabled()) {
                Guarded(animator, [&] { moving = animator->Advance(Time::Delta()); });
            }
            // Advance raises events, and a handler may have destroyed the animator, so the
            // reference is tested again before it is used.
            if (!animator) continue;
            if (moving) {
                // `listed` stays true throughout, so a Wake during Advance does not enter the
                // animator a second time.
                running.push_back(animator);
            } else {
                animator->listed = false;
            }
        }
    }

    std::vector<Ref<Animator>> running;
};

namespace {

/// The object of that name below `root`, if exactly one has it.
Transform* FindUniqueBelow(const Transform& root, std::string_view name, int& found) {
    Transform* match = nullptr;
    for (Transform* child : root.Children()) {
        if (child->object().Name() == name) {
            match = child;
            ++found;
        }
        // The search goes on after a match, since `found` must count every object of that name.
        // The match returned means something only when the count is 1.
        if (Transform* deeper = FindUniqueBelow(*child, name, found)) match = deeper;
    }
    return match;
}

}  // namespace

void Animator::Describe(Fields& fields) {
    std::vector<const AnimationClip*> clips;
    for (const Entry& entry : entries) clips.push_back(entry.clip);
    fields("clips", clips)("play", play)("speed", speed);
    fields.Operation("Play", this, &Animator::PlayFromContent);
    fields.Operation("CrossFade", this, &Animator::CrossFadeFromContent);
    // The entries are built anew from the list of clips, so each begins with its clip's own speed
    // and no bound joints.
    entries.clear();
    for (const AnimationClip* clip : clips) {
        if (clip) AddClip(*clip);
    }
    // Checked after the rebuild, because Find looks through the entries.
    if (!play.empty() && Find(play) < 0) fields.Fail("\"play\" names " + play + ", which is none of the \"clips\"");
}

// Starts the clip from its beginning even if it is playing already, and forgets what was queued.
// An unknown name is logged and changes nothing.
void Animator::Play(std::string_view clip) {
    const int entry = Require(clip);
    if (entry < 0) return;
    queue.clear();
    Start(entry, 0);
}

void Animator::CrossFade(std::string_view clip, float seconds) {
    const int entry = Require(clip);
    if (entry < 0) return;
    queue.clear();
    // Asking for the current clip again, as code that runs each frame may do, lets it run on
    // instead of restarting it. The queue has been dropped even so.
    if (!layers.empty() && layers.back().entry == entry && !HasEnded(layers.back())) return;
    Start(entry, seconds);
}

void Animator::CrossFadeQueued(std::string_view clip, float seconds) {
    const int entry = Require(clip);
    if (entry < 0) return;
    // With no layer, a held pose or an ended clip there is no coming end to wait for, since
    // Advance takes from the queue only when the current clip runs out or comes round.
    if (layers.empty() || layers.back().entry < 0 || HasEnded(layers.back())) {
        Start(entry, seconds);
    } else {
        queue.push_back({entry, seconds});
    }
}

void Animator::PlayDefault() {
    if (!play.empty()) Play(play);
}

void Animator::Stop() {
    layers.clear();
    queue.clear();
    // Counts as having played, so that a Stop before OnStart also keeps the default clip from
    // starting. The joints stay as they were last set.
    played = true;
}

bool Animator::IsPlaying() const {
    return std::ranges::any_of(layers, [&](const Layer& layer) {
        // A fade under way counts as playing, even between clips that have ended. A held pose that
        // is not fading does not.
        return layer.weight != layer.target || (layer.entry >= 0 && layer.weight > 0 && !HasEnded(layer));
    });
}

bool Animator::IsPlaying(std::string_view clip) const {
    const int entry = Find(clip);
    // Looks at the last layer only, so a clip that is fading out no longer counts.
    return entry >= 0 && !layers.empty() && layers.back().entry == entry && !HasEnded(layers.back());
}

bool Animator::HasClip(std::string_view clip) const {
    return Find(clip) >= 0;
}

std::vector<std::string> Animator::ClipNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries) names.push_back(entry.clip->Name());
    return names;
}

std::string_view Animator::CurrentClip() const {
    if (layers.empty() || layers.back().entry < 0) return {};
    return entries[layers.back().entry].clip->Name();
}

float Animator::Weight(std::string_view clip) const {
    float weight = 0;
    for (const Layer& layer : layers) {
        // Summed, because one clip can be in several layers: walk, stand and walk again in quick
        // succession leaves the first walk fading out beneath the new one. The weights are raw,
        // not shares of the total.
        if (layer.entry >= 0 && entries[layer.entry].clip->Name() == clip) weight += layer.weight;
    }
    return weight;
}

float Animator::ClipSpeed(std::string_view clip) const {
    const auto entry = std::ranges::find_if(entries, [&](const Entry& known) { return known.clip->Name() == clip; });
    return entry != entries.end() ? entry->speed : 1;
}

void Animator::SetClipSpeed(std::string_view clip, float value) {
    for (Entry& entry : entries) {
        if (entry.clip->Name() == clip) entry.speed = value;
    }
}

void Animator::AddClip(const AnimationClip& clip) {
    Entry added{&clip, clip.Speed()};
    if (const int known = Find(clip.Name()); known >= 0) {
        entries[known] = std::move(added);
    } else {
        entries.push_back(std::move(added));
    }
}

void Animator::OnStart() {
    // A clip started, or a Stop, before this point takes precedence over the default.
    if (!played) PlayDefault();
}

void Animator::OnEnable() {
    if (!layers.empty()) Wake();
}

int Animator::Find(std::string_view clip) const {
    const auto entry = std::ranges::find_if(entries, [&](const Entry& known) { return known.clip->Name() == clip; });
    return entry != entries.end() ? static_cast<int>(entry - entries.begin()) : -1;
}

int Animator::Require(std::string_view clip) const {
    const int entry = Find(clip);
    if (entry < 0) Log::Error("{}: the animator has no clip \"{}\"", object().Path(), clip);
    return entry;
}

// Looks the tracks up at the entry's first start and keeps one joint number per track, in the same
// order, with -1 where nothing was found. Objects added or renamed later are not looked up again
// for this entry.
void Animator::Bind(Entry& entry) {
    if (entry.bound) return;
    entry.bound = true;
    entry.joints.clear();
    for (const AnimationClip::Track& track : entry.clip->Tracks()) entry.joints.push_back(JointAt(track.path));
}

int Animator::JointAt(const std::string& path) {
    Transform* joint = nullptr;
    if (path.empty() || path == ".") {
        // A path is tried first. The search by name alone is for names without a slash.
        joint = &transform();
    } else if (!(joint = transform().Find(path)) && path.find('/') == std::string::npos) {
        int found = 0;
        joint = FindUniqueBelow(transform(), path, found);
        if (found > 1) {
            Log::Error("{}: {} objects below are called \"{}\"; give the track a path", object().Path(), found, path);
            joint = nullptr;
        }
    }
    if (!joint) {
        Log::Warning("{}: the animator finds nothing at \"{}\"", object().Path(), path);
        return -1;
    }
    // Tracks that reach the same object, by path or by name and from different clips, must share
    // one number, or their poses would not be blended with each other.
    for (size_t i = 0; i < joints.size(); ++i) {
        if (joints[i] == joint) return static_cast<int>(i);
    }
    joints.emplace_back(joint);
    // The pose at the first binding becomes the rest pose, which stands in for the channels a clip
    // has no keys for. The three vectors must grow together.
    const Pose pose{joint->LocalPosition(), joint->LocalRotation(), joint->LocalScale()};
    rest.push_back(pose);
    held.push_back(pose);
    return static_cast<int>(joints.size()) - 1;
}

void Animator::Start(int entry, float seconds) {
    Bind(entries[entry]);
    played = true;
    if (seconds <= 0) {
        // Without a fade the new clip replaces the other layers at once, at full weight.
        layers.assign(1, Layer{entry, 0, 1, 1, 0});
    } else {
        // With nothing playing, the fade starts from the pose the joints have now. Bind has run
        // already, so the new clip's joints are included.
        if (layers.empty()) HoldPose();
        // This also drops a clip started earlier in the same frame: its weight is still 0 and it
        // has not been seen.
        std::erase_if(layers, [](const Layer& layer) { return layer.weight <= 0; });
        if (layers.size() >= maxLayers) {
            // Each fade starts the others' lines afresh from their weights, so a character told to walk and to stand
            // by turns, frame after frame, keeps layers that fade for ever and all have to be sampled. Beyond a few,
            // the pose they make now is held, and fades out as one.
            float weight = 0;
            // The held pose takes over the combined weight of the layers it replaces. Weights of
            // 0.3, 0.5 and 0.4 make one layer of 1.2, which then fades like the others.
            for (const Layer& layer : layers) weight += layer.weight;
            layers.clear();
            HoldPose();
            layers.back().weight = weight;
        }
        for (Layer& layer : layers) {
            layer.target = 0;
            // Each old layer gets its own rate so that it reaches 0 just as the new one reaches 1:
            // a weight of 0.6 over 0.3 s falls by 2 a second.
            layer.rate = layer.weight / seconds;
        }
        layers.push_back({entry, 0, 0, 1, 1 / seconds});
    }
    Wake();
}

// Records the joints as they stand and adds a layer that shows them. There is a single `held`
// buffer, so Start calls this only when no layers are left.
void Animator::HoldPose() {
    for (size_t i = 0; i < joints.size(); ++i) {
        if (joints[i]) held[i] = {joints[i]->LocalPosition(), joints[i]->LocalRotation(), joints[i]->LocalScale()};
    }
    layers.push_back({-1, 0, 1, 1, 0});
}

bool Animator::HasEnded(const Layer& layer) const {
    // A held pose has no end of its own; it goes when its weight has faded.
    if (layer.entry < 0) return false;
    const AnimationClip& clip = *entries[layer.entry].clip;
    return !clip.Loops() && layer.time >= clip.Length();
}

bool Animator::Advance(float seconds) {
    for (Layer& layer : layers) {
        const float step = layer.rate * seconds;
        // Moves the weight towards its target and stops there, so that a long frame cannot
        // overshoot.
        layer.weight = layer.weight < layer.target ? std::min(layer.target, layer.weight + step)
                                                   : std::max(layer.target, layer.weight - step);
    }
    // The target is tested too, because a layer about to fade in may still have no weight.
    std::erase_if(layers, [](const Layer& layer) { return layer.weight <= 0 && layer.target <= 0; });
    if (layers.empty()) return false;

    // Names are gathered here and raised at the very end, so that a handler may call Play or Stop
    // without changing the layers under the loop.
    std::vector<std::string> reached;
    bool ranOut = false;
    for (Layer& layer : layers) {
        if (layer.entry < 0) continue;
        const Entry& entry = entries[layer.entry];
        const AnimationClip& clip = *entry.clip;
        const float length = clip.Length();
        const float from = layer.time;
        // Three factors multiply: the frame's time, the animator's speed and the entry's. At
        // speeds 2 and 0.5 the clip runs at its normal pace.
        float to = from + seconds * speed * entry.speed;
        // Only the current clip announces its markers and releases the queue; clips that are
        // fading out run on silently.
        const bool latest = &layer == &layers.back();
        const auto pass = [&](float begin, float end, bool inclusive) {
            if (!latest) return;
            for (const AnimationClip::Marker& marker : clip.Markers()) {
                // The end is left out, so that a marker on the border between two frames is raised
                // once, by the later one. A clip that stops at its end has no later frame, so
                // there the end is included.
                if (marker.time >= begin && (marker.time < end || (inclusive && marker.time <= end))) {
                    reached.push_back(marker.name);
                }
            }
        };
        // An ended clip keeps its final time, so it goes on showing its last pose without raising
        // its events again.
        if (HasEnded(layer)) continue;
        if (!clip.Loops()) {
            pass(from, std::min(to, length), to >= length);
            to = std::min(to, length);
            if (latest && to >= length) ranOut = true;
        } else if (length <= 0) {
            // A loop of no length stays at 0; fmod by zero would give NaN.
            to = 0;
        } else if (to >= length) {
            // Passing the seam takes two stretches. With a length of 1, going from 0.9 to 1.2
            // covers 0.9 to 1, then wraps to 0.2 and covers 0 to 0.2.
            pass(from, length, false);
            to = std::fmod(to, length);
            pass(0, to, false);
            if (latest) ranOut = true;
        } else {
            pass(from, to, false);
        }
        layer.time = to;
    }
    // Shown before the queue is served, so that the finished clip's last pose is on the joints
    // when the next one starts.
    Show();

    if (ranOut && !queue.empty()) {
        const Queued next = queue.front();
        queue.pop_front();
        Start(next.entry, next.seconds);
    }
    for (const std::string& name : reached) EventReached.Raise(name);
    // Worked out after the handlers have run: a clip started by one of them finds the animator
    // still listed, and this result is what keeps it there.
    return IsPlaying() || !queue.empty();
}

void Animator::Show() {
    float total = 0;
    for (const Layer& layer : layers) total += layer.weight;
    // Without weight there is nothing to show, and the shares below would divide by zero.
    if (total <= 0) return;

    // The buffers are kept from frame to frame, so that a playing animator allocates nothing.
    blended.assign(joints.size(), Pose{Vec3{0}, Quat{0, 0, 0, 0}, Vec3{0}});
    moved.assign(joints.size(), 0);
    for (const Layer& layer : layers) {
        if (layer.weight <= 0) continue;
        // Weights need not add up to 1 in the middle of a fade; the shares do.
        const float share = layer.weight / total;
        if (layer.entry < 0) {
            pose = held;
            // A held pose covers position, rotation and scale of each joint, whichever of them the
            // earlier clips moved.
            moved.assign(joints.size(), movesAll);
        } else {
            // Starts from the rest pose, so that a joint this clip does not move is drawn back to
            // rest while another clip that moves it fades.
            pose = rest;
            const Entry& entry = entries[layer.entry];
            const auto& tracks = entry.clip->Tracks();
            for (size_t t = 0; t < tracks.size(); ++t) {
                const int joint = entry.joints[t];
                if (joint < 0) continue;
                Pose& part = pose[joint];
                part.position = entry.clip->Sample(tracks[t].position, layer.time, part.position);
                part.rotation = entry.clip->Sample(tracks[t].rotation, layer.time, part.rotation);
                part.scale = entry.clip->Sample(tracks[t].scale, layer.time, part.scale);
                moved[joint] |= (tracks[t].position.empty() ? 0 : movesPosition) |
                                (tracks[t].rotation.empty() ? 0 : movesRotation) |
                                (tracks[t].scale.empty() ? 0 : movesScale);
            }
        }
        for (size_t j = 0; j < joints.size(); ++j) {
            blended[j].position += pose[j].position * share;
            blended[j].scale += pose[j].scale * share;
            // The shorter way: a quaternion and its negative are the same turn.
            const float sign = glm::dot(blended[j].rotation, pose[j].rotation) < 0 ? -1.0f : 1.0f;
            blended[j].rotation += pose[j].rotation * (share * sign);
        }
    }
    // What no playing clip moves is left alone, so that a tween may move it meanwhile.
    for (size_t j = 0; j < joints.size(); ++j) {
        Transform* joint = joints[j];
        if (!joint) continue;
        if (moved[j] & movesPosition) joint->SetLocalPosition(blended[j].position);
        // A weighted sum of quaternions is shorter than a unit one, so it is normalised before
        // use.
        if (moved[j] & movesRotation) joint->SetLocalRotation(glm::normalize(blended[j].rotation));
        if (moved[j] & movesScale) joint->SetLocalScale(blended[j].scale);
    }
}

void Animator::Wake() {
    // Keeps the animator from being listed twice, which would advance it twice a frame. The system
    // clears the flag when it drops the animator.
    if (listed) return;
    listed = true;
    Service<AnimationSystem>().running.emplace_back(this);
}

}  // namespace ink

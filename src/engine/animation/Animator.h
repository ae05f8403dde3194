#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace ink {

class AnimationClip;

/// Plays keyframed clips on an object's descendants and blends from one clip to the next.
///
///     animator->CrossFade("Walk", 0.2f);
///     animator->CrossFadeQueued("Idle", 0.3f);   // once the walk has run to its end
///
/// Fields: "clips" (paths, in an order that game code may rely on), "play" (the clip that plays from the start and
/// that PlayDefault plays again; empty plays nothing) and "speed" (a factor for all clips). Buttons and designer
/// events may call "Play" and "CrossFade" with a clip's name; content's cross-fades take a quarter of a second.
///
/// A cross-fade moves the weights of all playing clips in a straight line, so that they always add up to 1, and the
/// pose is the weighted mean of theirs: positions and scales by weight, rotations by normalised lerp. In that mean a
/// clip that leaves a part out gives it the pose it had when the animator first took hold of it. What no playing clip
/// moves at all is left alone, so a tween may turn a head while the body plays on. A fade begun while eight others
/// still run out (one every frame, say) first holds the pose that those make as one, which fades out in their stead.
/// Clips run in game time, after the tweens and the walking agents, and stand still while the animator is disabled.
class Animator final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Shows the clip alone at once, from its start.
    void Play(std::string_view clip);
    /// Fades the clip in over `seconds` while all others fade out. A clip that is already the one playing goes on
    /// undisturbed; any other starts from its beginning.
    void CrossFade(std::string_view clip, float seconds);
    /// Cross-fades when the clip that plays now ends, or a looping one ends its present run. With nothing playing it
    /// starts at once. Several queue in order; Play, CrossFade and Stop empty the queue.
    void CrossFadeQueued(std::string_view clip, float seconds);
    /// Plays the clip named by "play" again.
    void PlayDefault();
    /// Holds the pose as it is.
    void Stop();

    /// Something is moving: a clip that has not run to its end, or a fade.
    bool IsPlaying() const;
    /// The clip is the one played last and has not run to its end.
    bool IsPlaying(std::string_view clip) const;
    bool HasClip(std::string_view clip) const;
    /// The names of the clips in the order of "clips".
    std::vector<std::string> ClipNames() const;
    /// The clip played last, or empty.
    std::string_view CurrentClip() const;
    /// Its share of the pose, 0 to 1.
    float Weight(std::string_view clip) const;

    /// A factor on top of the animator's speed. Unknown names are ignored.
    float ClipSpeed(std::string_view clip) const;
    void SetClipSpeed(std::string_view clip, float speed);

    /// Adds a clip that content did not list. One of the same name replaces it.
    void AddClip(const AnimationClip& clip);

    /// Raised with the name of each event of the clip played last, as its time passes.
    Event<std::string_view> EventReached;

    float speed = 1;

private:
    friend class AnimationSystem;

    struct Entry {
        const AnimationClip* clip;
        float speed;
        std::vector<int> joints{};  // by track, or -1 for a track whose object is missing
        bool bound = false;         // the joints are found when it first plays
    };

    struct Pose {
        Vec3 position{0};
        Quat rotation = noRotation;
        Vec3 scale{1};
    };

    /// A clip being shown, or (without a clip) the pose that was held when the fade began.
    struct Layer {
        int entry = -1;
        float time = 0;
        float weight = 0;
        float target = 0;
        float rate = 0;  // weight a second
    };

    struct Queued {
        int entry;
        float seconds;
    };

    void CrossFadeFromContent(const std::string& clip) { CrossFade(clip, 0.25f); }
    void PlayFromContent(const std::string& clip) { Play(clip); }

    void OnStart() override;
    void OnEnable() override;

    /// The clip's entry, or -1.
    int Find(std::string_view clip) const;
    /// The same, logging the mistake.
    int Require(std::string_view clip) const;
    /// Finds the objects of a clip's tracks, once.
    void Bind(Entry& entry);
    int JointAt(const std::string& path);
    void Start(int entry, float seconds);
    void HoldPose();
    /// One frame; false when nothing moves any more.
    bool Advance(float seconds);
    void Show();
    bool HasEnded(const Layer& layer) const;
    void Wake();

    std::string play;

    std::vector<Entry> entries;  // in the order of "clips"
    std::vector<Ref<Transform>> joints;
    std::vector<Pose> rest;      // by joint
    std::vector<Pose> held;      // by joint, while a layer holds the pose
    std::vector<Pose> pose;      // one layer's, by joint
    std::vector<Pose> blended;   // all layers', by joint
    std::vector<uint8_t> moved;  // by joint, the channels that the playing clips move
    static constexpr uint8_t movesPosition = 1, movesRotation = 2, movesScale = 4, movesAll = 7;
    std::vector<Layer> layers;              // the newest last
    static constexpr size_t maxLayers = 8;  // fading at once, before they are held as one pose
    std::deque<Queued> queue;
    bool played = false;
    bool listed = false;  // with the system that steps it
};

}  // namespace ink

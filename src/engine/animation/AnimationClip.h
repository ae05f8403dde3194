#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace ink {

class ContentValue;

/// A keyframed movement of an object and its descendants, such as a walk or a lid that opens. It is content: a file
/// under content/animations/ whose name is the clip's name, so "animations/person/Sitting Idle" is "Sitting Idle".
///
///     {
///       "loop": true, "length": 1.0, "speed": 1, "smooth": true,
///       "tracks": {
///         "KneeL": { "rotation": [[0, [10, 0, 0]], [0.5, [40, 0, 0]]] },   // [seconds, euler degrees]
///         "Hips": { "position": [[0, [0, 0.95, 0]], [0.25, [0, 0.97, 0]]], "scale": [[0, 1]] }
///       },
///       "events": [[0.25, "Step"], [0.75, "Step"]]
///     }
///
/// A track names a descendant by its path below the animated object ("Hips/Spine"), by a name that is unique below it
/// ("KneeL"), or "." for the object itself. Its keys set the local position, rotation or scale and go forward in time.
/// "length" is the last key's time when left out. With "smooth" (the default) the values follow a curve through every
/// key that starts and ends at rest, unless the clip loops: then it runs on from the last key round to the first.
/// Without it they move in straight lines from key to key.
class AnimationClip {
public:
    template <class T>
    struct Key {
        float time;  // seconds from the clip's start
        T value;
    };

    struct Track {
        std::string path;
        std::vector<Key<Vec3>> position;
        std::vector<Key<Quat>> rotation;
        std::vector<Key<Vec3>> scale;
    };

    /// A named moment of the clip that its Animator announces.
    struct Marker {
        float time;
        std::string name;
    };

    /// Throws ContentError naming the file and the key.
    static std::unique_ptr<AnimationClip> Load(const std::string& path);
    /// From JSON text; `path` names the clip and the errors.
    static std::unique_ptr<AnimationClip> Parse(std::string_view json, const std::string& path);

    const std::string& Name() const { return name; }
    /// Seconds of one run, at speed 1.
    float Length() const { return length; }
    bool Loops() const { return loops; }
    /// How fast it plays unless its Animator is told otherwise.
    float Speed() const { return speed; }
    const std::vector<Track>& Tracks() const { return tracks; }
    /// In order of time.
    const std::vector<Marker>& Markers() const { return markers; }

    /// The value of some keys at a moment of the clip, which must lie in 0..Length(). Empty keys give `rest`.
    Vec3 Sample(const std::vector<Key<Vec3>>& keys, float time, Vec3 rest) const;
    Quat Sample(const std::vector<Key<Quat>>& keys, float time, Quat rest) const;

private:
    static std::unique_ptr<AnimationClip> Read(const ContentValue& definition, const std::string& path);

    /// The value of keys that are not empty.
    template <class T>
    T Curve(const std::vector<Key<T>>& keys, float time) const;

    std::string name;
    float length = 0;
    float speed = 1;
    bool loops = false;
    bool smooth = true;
    std::vector<Track> tracks;
    std::vector<Marker> markers;
};

}  // namespace ink

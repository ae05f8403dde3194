/*
 * Reads keyframed clips from JSON and works out their values at a given time. Load and Parse both
 * end in Read, which checks the definition strictly and leaves keys in rising order of time,
 * markers sorted, and a length that no key exceeds. Sample relies on that: it hands keys that are
 * not empty to Curve, which finds the two keys around the time and blends them. For looping clips,
 * Row makes the keys look endless, so that the blend across the seam needs no code of its own.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"

namespace ink {

namespace {

/// [seconds, value] pairs in order of time.
template <class T, class Convert>
std::vector<AnimationClip::Key<T>> ReadKeys(const ContentValue& list, Convert convert) {
    std::vector<AnimationClip::Key<T>> keys;
    for (const ContentValue& item : list.Items()) {
        const auto pair = item.Items();
        if (pair.size() != 2) item.Fail("a key is [seconds, value]");
        const float time = pair[0].AsFloat();
        if (time < 0) pair[0].Fail("a key's time must not be negative");
        // Equal times are refused too. Curve searches the keys by time and divides by the gap
        // between neighbours.
        if (!keys.empty() && time <= keys.back().time) pair[0].Fail("keys must go forward in time");
        Vec3 value{0};
        ReadField(FieldSource{pair[1]}, value);
        // Positions and scales pass through Same unchanged, while rotations are written as euler
        // angles and turned into quaternions here, once, rather than at each sample.
        keys.push_back({time, convert(value)});
    }
    return keys;
}

Vec3 Same(Vec3 value) {
    return value;
}

template <class T>
float LastTime(const std::vector<AnimationClip::Key<T>>& keys) {
    return keys.empty() ? 0 : keys.back().time;
}

}  // namespace

std::unique_ptr<AnimationClip> AnimationClip::Load(const std::string& path) {
    return Read(Service<Content>().ReadJson(path), path);
}

std::unique_ptr<AnimationClip> AnimationClip::Parse(std::string_view json, const std::string& path) {
    return Read(ContentValue::Parse(json, path), path);
}

std::unique_ptr<AnimationClip> AnimationClip::Read(const ContentValue& definition, const std::string& path) {
    auto clip = std::make_unique<AnimationClip>();
    // The last part of the path is the name unless the file gives one. Without a slash,
    // find_last_of gives npos, and npos + 1 is 0, so the whole path is taken.
    clip->name = path.substr(path.find_last_of('/') + 1);
    // Optional, to tell a length that was left out, which follows the last key, from one that was
    // given, which must be checked against it.
    std::optional<float> length;
    Fields fields(FieldSource{definition}, {"tracks", "events"});
    fields("name", clip->name)("length", length)("loop", clip->loops)("speed", clip->speed)("smooth", clip->smooth);
    fields.RejectUnknownKeys();
    if (clip->speed < 0) definition.At("speed").Fail("must not be negative");

    float lastKey = 0;
    if (const ContentValue* tracks = definition.Find("tracks")) {
        for (const ContentValue& entry : tracks->Members()) {
            Track& track = clip->tracks.emplace_back();
            track.path = entry.Key();
            for (const ContentValue& channel : entry.Members()) {
                if (channel.Key() == "position") {
                    track.position = ReadKeys<Vec3>(channel, Same);
                } else if (channel.Key() == "rotation") {
                    track.rotation = ReadKeys<Quat>(channel, FromEuler);
                } else if (channel.Key() == "scale") {
                    track.scale = ReadKeys<Vec3>(channel, Same);
                } else {
                    channel.Fail("unknown key: a track has \"position\", \"rotation\" and \"scale\"");
                }
            }
            lastKey = std::max({lastKey, LastTime(track.position), LastTime(track.rotation), LastTime(track.scale)});
        }
    }
    // A length beyond the last key is allowed. With keys at 0 and 0.5 and a length of 1, a loop
    // spends the second half returning to the first key, and a clip that does not loop holds its
    // last value.
    clip->length = length.value_or(lastKey);
    if (length && (*length < lastKey || *length < 0)) {
        definition.At("length").Fail("the clip is shorter than its keys");
    }

    // Events come after the length is settled, since they are checked against it. One exactly at
    // the end is accepted.
    if (const ContentValue* events = definition.Find("events")) {
        for (const ContentValue& item : events->Items()) {
            const auto pair = item.Items();
            if (pair.size() != 2) item.Fail("an event is [seconds, \"name\"]");
            const float time = pair[0].AsFloat();
            if (time < 0 || time > clip->length) pair[0].Fail("the event lies outside the clip");
            clip->markers.push_back({time, pair[1].AsString()});
        }
        // Stable, so that events at the same moment keep the order of the file, which is also the
        // order in which they are raised.
        std::ranges::stable_sort(clip->markers, {}, &Marker::time);
    }
    return clip;
}

namespace {

/// Keys seen as an endless row: a looping clip repeats them every `length` seconds, and one that does not loop has
/// none beyond its ends.
template <class T>
struct Row {
    // Borrowed from the caller, so a Row must not outlive the keys.
    const std::vector<AnimationClip::Key<T>>& keys;
    float length;
    bool loops;

    bool Has(int index) const { return loops || Inside(index); }
    int Count() const { return static_cast<int>(keys.size()); }
    bool Inside(int index) const { return index >= 0 && index < Count(); }
    // Most samples fall between keys of the first round, which these take without dividing: a character samples a
    // few hundred curves a frame.
    int Wrapped(int index) const { return Inside(index) ? index : ((index % Count()) + Count()) % Count(); }
    float Time(int index) const {
        if (Inside(index)) return keys[index].time;
        // Division that rounds down for negative indices as well. With three keys at 0, 0.5 and
        // 0.8 and a length of 1, index 3 is round 1 and lies at 1.0, while index -1 is round -1,
        // the last key, and lies at -0.2.
        const int round = index >= 0 ? index / Count() : -((Count() - 1 - index) / Count());
        return keys[Wrapped(index)].time + static_cast<float>(round) * length;
    }
};

/// A quaternion's components, turned to the side of `near`, so that blending them takes the shorter way.
Vec4 Components(Quat rotation, Vec4 near) {
    const Vec4 components{rotation.x, rotation.y, rotation.z, rotation.w};
    return glm::dot(components, near) < 0 ? -components : components;
}

// Gives quaternions as plain vectors, so that Curve can add and scale both kinds of value with the
// same arithmetic.
template <class T>
auto Value(const T& value) {
    if constexpr (std::is_same_v<T, Quat>) {
        return Vec4{value.x, value.y, value.z, value.w};
    } else {
        return value;
    }
}

}  // namespace

template <class T>
T AnimationClip::Curve(const std::vector<Key<T>>& keys, float time) const {
    // A looping clip of no length is treated as one that does not loop, since its rounds would all
    // fall on the same moment.
    const Row<T> row{keys, length, loops && length > 0};
    const int count = row.Count();
    if (count == 1) return keys.front().value;
    int from = 0;
    if (time < keys.front().time) {
        if (!row.loops) return keys.front().value;
        // Before the first key, a loop is still on its way from the last key of the round before.
        from = -1;
    } else if (time >= keys.back().time) {
        if (!row.loops) return keys.back().value;
        from = count - 1;
    } else {
        // upper_bound finds the first key later than `time`, and the one before it starts the
        // span. With keys at 0, 0.5 and 1, time 0.5 gives index 1.
        from = static_cast<int>(std::ranges::upper_bound(keys, time, {}, &Key<T>::time) - keys.begin()) - 1;
    }
    const int to = from + 1;
    const float start = row.Time(from);
    const float span = row.Time(to) - start;
    // The span is 0 when a loop has keys at both 0 and its length and is sampled exactly at the
    // end. The value is then the first key's, where the next round begins.
    const float s = span > 0 ? Clamp01((time - start) / span) : 1;

    const auto p0 = Value(keys[row.Wrapped(from)].value);  // a vector, for quaternions too
    using V = std::remove_const_t<decltype(p0)>;
    // Every quaternion is turned to the side of p0, so that the differences taken in `slope` do
    // not jump between a rotation and its negative.
    const auto at = [&](int index) {
        if constexpr (std::is_same_v<T, Quat>) {
            return Components(keys[row.Wrapped(index)].value, p0);
        } else {
            return keys[row.Wrapped(index)].value;
        }
    };
    const V p1 = at(to);
    V result;
    if (!smooth) {
        result = glm::mix(p0, p1, s);
    } else {
        // A curve through every key (Catmull-Rom, paced by the keys' times) that comes to rest at the ends of a clip
        // that does not loop.
        const auto slope = [&](int index) {
            // A missing neighbour means the end of a clip that does not loop; a slope of zero
            // there brings the movement to rest.
            if (!row.Has(index - 1) || !row.Has(index + 1)) return V{0};
            const float gap = row.Time(index + 1) - row.Time(index - 1);
            return gap > 0 ? (at(index + 1) - at(index - 1)) / gap : V{0};
        };
        // Slopes are per second, but s runs from 0 to 1 over the span. Values 0, 10 and 40 at 0,
        // 0.5 and 1 s give the middle key a slope of 40 a second, which is 20 over a span of 0.5
        // s.
        const V m0 = slope(from) * span;
        const V m1 = slope(to) * span;
        const float s2 = s * s;
        const float s3 = s2 * s;
        // The cubic Hermite weights: s = 0 gives p0 and s = 1 gives p1. Halfway they are 0.5,
        // 0.125, 0.5 and -0.125.
        result = p0 * (2 * s3 - 3 * s2 + 1) + m0 * (s3 - 2 * s2 + s) + p1 * (3 * s2 - 2 * s3) + m1 * (s3 - s2);
    }
    if constexpr (std::is_same_v<T, Quat>) {
        // Blended components are no longer of unit length. If they cancel out entirely there is no
        // direction to normalise, and the first key stands in.
        const Vec4 unit = glm::length(result) > 0 ? glm::normalize(result) : p0;
        // The constructor takes w first, unlike the x, y, z, w order of the vector.
        return Quat{unit.w, unit.x, unit.y, unit.z};
    } else {
        return result;
    }
}

// Curve reads the first key without asking, so empty keys must be caught here.
Vec3 AnimationClip::Sample(const std::vector<Key<Vec3>>& keys, float time, Vec3 rest) const {
    return keys.empty() ? rest : Curve(keys, time);
}

Quat AnimationClip::Sample(const std::vector<Key<Quat>>& keys, float time, Quat rest) const {
    return keys.empty() ? rest : Curve(keys, time);
}

}  // namespace ink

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
        if (!keys.empty() && time <= keys.back().time) pair[0].Fail("keys must go forward in time");
        Vec3 value{0};
        ReadField(FieldSource{pair[1]}, value);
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
    clip->name = path.substr(path.find_last_of('/') + 1);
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
    clip->length = length.value_or(lastKey);
    if (length && (*length < lastKey || *length < 0)) {
        definition.At("length").Fail("the clip is shorter than its keys");
    }

    if (const ContentValue* events = definition.Find("events")) {
        for (const ContentValue& item : events->Items()) {
            const auto pair = item.Items();
            if (pair.size() != 2) item.Fail("an event is [seconds, \"name\"]");
            const float time = pair[0].AsFloat();
            if (time < 0 || time > clip->length) pair[0].Fail("the event lies outside the clip");
            clip->markers.push_back({time, pair[1].AsString()});
        }
        std::ranges::stable_sort(clip->markers, {}, &Marker::time);
    }
    return clip;
}

template <class T>
void AnimationClip::Around(const std::vector<Key<T>>& keys, float time, const T*& from, const T*& to,
                           float& share) const {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key<T>::time);
    float start = 0;
    float end = 0;
    if (next == keys.begin() || next == keys.end()) {
        // Before the first key or after the last: a loop goes round from the last to the first, else it holds.
        const Key<T>& first = keys.front();
        const Key<T>& last = keys.back();
        if (!loops || keys.size() < 2) {
            from = to = next == keys.begin() ? &first.value : &last.value;
            share = 0;
            return;
        }
        from = &last.value;
        to = &first.value;
        start = last.time - (next == keys.begin() ? length : 0);
        end = first.time + (next == keys.end() ? length : 0);
    } else {
        from = &std::prev(next)->value;
        to = &next->value;
        start = std::prev(next)->time;
        end = next->time;
    }
    share = end > start ? Clamp01((time - start) / (end - start)) : 1;
    if (smooth) share = share * share * (3 - 2 * share);
}

Vec3 AnimationClip::Sample(const std::vector<Key<Vec3>>& keys, float time, Vec3 rest) const {
    if (keys.empty()) return rest;
    const Vec3* from = nullptr;
    const Vec3* to = nullptr;
    float share = 0;
    Around(keys, time, from, to, share);
    return glm::mix(*from, *to, share);
}

Quat AnimationClip::Sample(const std::vector<Key<Quat>>& keys, float time, Quat rest) const {
    if (keys.empty()) return rest;
    const Quat* from = nullptr;
    const Quat* to = nullptr;
    float share = 0;
    Around(keys, time, from, to, share);
    return Nlerp(*from, *to, share);
}

}  // namespace ink

/*
 * Plays clips through OpenAL sources and keeps a clock of its own for when it has none. Play asks
 * for a device source, hands it the clip's buffer and starts it; pitch, volume and looping go
 * straight to a source that exists and are otherwise picked up when one is made. While `source` is
 * 0, startedAt and playedBefore tell how far the clip would have got. Enabled listeners share one
 * list, whose last living entry is the current one.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <stdexcept>

#include <AL/al.h>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace ink {
namespace {

/// The enabled listeners, newest last.
struct Listeners {
    std::vector<Ref<AudioListener>> all;
};

}  // namespace

INK_REGISTER(AudioSource);
INK_REGISTER(AudioListener);

void AudioSource::Describe(Fields& fields) {
    fields("clip", clip)("volume", volume)("pitch", pitch)("loop", loop)("playOnStart", playOnStart);
    fields("spatial", spatial)("channel", channel)("minDistance", minDistance)("maxDistance", maxDistance);
    if (pitch <= 0) fields.Fail("the pitch must be above 0");
    if (volume < 0) fields.Fail("the volume must not be below 0");
    if (minDistance <= 0 || maxDistance < minDistance)
        fields.Fail("the distances must be 0 < minDistance <= maxDistance");
}

unsigned AudioSource::Source() {
    if (source) return source;
    Audio& audio = Service<Audio>();
    // Comes before the device check, so Audio hears of this source even when no device source can
    // be made.
    audio.Track(*this);
    if (!audio.HasDevice()) return 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        source = 0;  // the device has no more voices: this one stays silent
        return 0;
    }
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_REFERENCE_DISTANCE, minDistance);
    alSourcef(source, AL_MAX_DISTANCE, maxDistance);
    // A relative source left at its default position of zero sounds at the ears, wherever the
    // listener goes.
    alSourcei(source, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    ApplyGain();
    return source;
}

void AudioSource::ApplyGain() {
    if (source) alSourcef(source, AL_GAIN, volume * Service<Audio>().Gain(channel));
}

bool AudioSource::FollowsObject() const {
    return source && spatial && playing;
}

void AudioSource::ApplyPosition() {
    const Vec3 position = transform().Position();
    // OpenAL is right-handed, so z changes sign: an object at z = 5 is placed at -5.
    alSource3f(source, AL_POSITION, position.x, position.y, -position.z);
}

void AudioSource::Detach() {
    if (source) alDeleteSources(1, &source);
    source = 0;
    playing = paused = false;
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    // OpenAL refuses a new buffer on a source that is playing or paused. Stopping also clears an
    // earlier pause.
    Stop();
    if (const unsigned name = Source()) {
        alSourcei(name, AL_BUFFER, static_cast<ALint>(Service<Audio>().BufferOf(*clip)));
        if (spatial) ApplyPosition();
        alSourcePlay(name);
    }
    playing = true;
    startedAt = Time::Real();
    playedBefore = 0;
}

void AudioSource::Play(AudioClip& other) {
    SetClip(&other);
    Play();
}

void AudioSource::Stop() {
    if (source) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }
    playing = paused = false;
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    if (source) alSourcePause(source);
    // Banks the time so far, because Resume restarts the clock: 3 seconds at pitch 2 bank 6, and
    // the length of the pause adds nothing.
    playedBefore = Played();
    paused = true;
}

void AudioSource::Resume() {
    if (!paused) return;
    paused = false;
    if (source) alSourcePlay(source);
    startedAt = Time::Real();
}

double AudioSource::Played() const {
    return playedBefore + (Time::Real() - startedAt) * pitch;
}

bool AudioSource::IsPlaying() const {
    if (!playing || paused) return false;
    // `playing` stays true when a clip runs out, so the end is read from the device, or from the
    // clock without one.
    if (source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    return loop || (clip && Played() < clip->Length());
}

void AudioSource::SetClip(AudioClip* value) {
    Stop();
    clip = value;
}

void AudioSource::SetPitch(float value) {
    if (value <= 0) throw std::invalid_argument("a pitch must be above 0");
    // Banks what was played at the old pitch: 4 seconds at pitch 1, then 3 at pitch 2, make 4 + 3
    // * 2 = 10, not 14. A paused source has banked already.
    if (playing && !paused && !source) {
        playedBefore = Played();
        startedAt = Time::Real();
    }
    pitch = value;
    if (source) alSourcef(source, AL_PITCH, pitch);
}

void AudioSource::SetVolume(float value) {
    volume = std::max(value, 0.0f);
    ApplyGain();
}

void AudioSource::SetLooping(bool value) {
    loop = value;
    if (source) alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::OnStart() {
    if (playOnStart) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (source && World::Current().Find<Audio>()) alDeleteSources(1, &source);
    source = 0;
}

AudioListener* AudioListener::Current() {
    // Dead handles go first, so that the last entry is a living listener. Enabling one again puts
    // it back at the end.
    auto& all = Service<Listeners>().all;
    RemoveDead(all);
    return all.empty() ? nullptr : all.back().get();
}

void AudioListener::OnEnable() {
    Service<Listeners>().all.emplace_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Service<Listeners>().all, Ref<AudioListener>(this));
}

}  // namespace ink

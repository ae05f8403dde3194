#pragma once

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"

namespace ink {

class AudioClip;

/// Plays a clip from its object: a click of the interface, a step, the music. A spatial source sounds from its
/// object's place and fades with the distance to the listener (its clip must be mono); another sounds the same
/// everywhere. Disabling it stops it.
class AudioSource final : public Component {
public:
    void Describe(Fields& fields) override;

    /// From the start. Without a clip it does nothing.
    void Play();
    /// Plays another clip from the start.
    void Play(AudioClip& other);
    void Stop();
    void Pause();
    /// Goes on after Pause; does nothing unless paused.
    void Resume();
    /// From Play until the clip ends or Stop; a looping source until Stop. Paused counts as not playing.
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }

    AudioClip* Clip() const { return clip; }
    /// Stops what plays.
    void SetClip(AudioClip* value);
    float Pitch() const { return pitch; }
    /// Also while playing; 2 plays an octave higher in half the time.
    void SetPitch(float value);
    float Volume() const { return volume; }
    void SetVolume(float value);
    bool IsLooping() const { return loop; }
    void SetLooping(bool value);
    AudioChannel Channel() const { return channel; }

    // For Audio.

    /// Sets the device's gain from the volume and the channel.
    void ApplyGain();
    /// Moves the device's source to the object. Only a spatial one that plays needs it.
    bool FollowsObject() const;
    void ApplyPosition();
    /// Gives up the device's source, as the device closes.
    void Detach();

private:
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The device's source, made on first use; 0 without a device.
    unsigned Source();
    /// Seconds played at the given moment, for a source without a device.
    double Played() const;

    AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnStart = false;
    bool spatial = false;
    AudioChannel channel = AudioChannel::Effects;
    float minDistance = 1;   // metres at which it sounds at full volume
    float maxDistance = 30;  // metres beyond which it fades no more

    unsigned source = 0;
    bool playing = false;
    bool paused = false;
    // Without a device: real time of the last Play or Resume, and seconds played before it, at pitch 1.
    double startedAt = 0;
    double playedBefore = 0;
};

/// Where the player hears from: the ears follow this object, usually the camera. The last enabled one counts.
class AudioListener final : public Component {
public:
    static AudioListener* Current();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ink

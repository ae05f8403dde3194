#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/World.h"

namespace ink {

class AudioClip;
class AudioSource;

/// Each source plays on one channel; the player sets the volume of each and can mute it.
enum class AudioChannel { Effects, Music };

/// The sound output: `Service<Audio>()`. It follows the enabled AudioListener and moves the spatial sources at the
/// end of each frame.
///
/// Without a sound device the game runs the same in silence: sources still play for their clip's length.
/// A test uses Loopback to hear what would come out.
class Audio final : public System {
public:
    /// Opens the default output device. Without one, logs a line and stays silent.
    Audio();
    /// Mixes into memory for Render instead of a device.
    static std::shared_ptr<Audio> Loopback(int sampleRate = 44100);
    /// Opens no device at all, for drivers that run without sound.
    static std::shared_ptr<Audio> Silent();
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool HasDevice() const { return device != nullptr; }
    int SampleRate() const { return sampleRate; }

    /// 0..1 for the channel, on top of each source's own volume.
    void SetVolume(AudioChannel channel, float volume);
    float Volume(AudioChannel channel) const { return volumes[static_cast<int>(channel)]; }
    void SetMuted(AudioChannel channel, bool muted);
    bool IsMuted(AudioChannel channel) const { return muted[static_cast<int>(channel)]; }
    /// What the channel's volume and mute make of a source's volume.
    float Gain(AudioChannel channel) const;

    /// Holds every sound where it is, as while the game has no focus.
    void SetPaused(bool value);
    bool IsPaused() const { return paused; }

    /// Of a loopback output only: mixes the next frames and gives them as interleaved stereo samples.
    std::vector<int16_t> Render(int frames);

    void Step() override;

    // For AudioSource.

    /// The device's name for a clip's samples, loaded on first use; 0 without a device.
    unsigned BufferOf(const AudioClip& clip);
    void Track(AudioSource& source);

private:
    struct Loop {};
    struct Quiet {};
    explicit Audio(Loop, int rate);
    explicit Audio(Quiet);
    void Open(void* openedDevice, const int* attributes);
    void ApplyGains();

    struct Buffer {
        Lifetime clip;
        unsigned name;
    };

    void* device = nullptr;   // ALCdevice
    void* context = nullptr;  // ALCcontext
    bool loopback = false;
    bool paused = false;
    int sampleRate = 0;
    std::array<float, 2> volumes{1, 1};
    std::array<bool, 2> muted{};
    std::vector<std::pair<const AudioClip*, Buffer>> buffers;
    std::vector<Ref<AudioSource>> sources;
};

}  // namespace ink

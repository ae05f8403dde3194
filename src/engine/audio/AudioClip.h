#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace ink {

/// A sound held in memory: `Load<AudioClip>("sounds/click")` reads content/sounds/click.wav. The file is PCM WAV of
/// 8 or 16 bits or 32-bit float, mono or stereo. Only a mono clip can sound from a place in the world.
class AudioClip final : public Trackable {
public:
    /// Throws ContentError naming the file.
    static std::unique_ptr<AudioClip> Load(const std::string& path);
    /// Decodes the bytes of a WAV file; `file` names it in errors. Throws ContentError.
    static std::unique_ptr<AudioClip> Decode(std::string_view bytes, const std::string& file);
    /// Interleaved 16-bit samples.
    AudioClip(std::vector<int16_t> samples, int sampleRate, int channels);

    const std::vector<int16_t>& Samples() const { return samples; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    /// Seconds at a pitch of 1.
    float Length() const;

private:
    std::vector<int16_t> samples;
    int sampleRate;
    int channels;
};

/// Writes a clip as a 16-bit PCM WAV file's bytes.
std::string EncodeWav(const AudioClip& clip);

}  // namespace ink

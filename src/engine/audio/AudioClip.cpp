/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples and writes such samples back as a
 * file. Decode first walks the chunks, noting the format and where the data lies, and converts
 * only after the walk, so the two chunks may come in either order. The helpers build numbers byte
 * by byte, lowest first, whatever the machine's own order; they check no bounds, which is left to
 * their callers.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/content/Content.h"

namespace ink {
namespace {

uint32_t Read32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    // Goes from the highest byte down: 44 AC 00 00 in hex gives 0xAC44, which is 44100. Without
    // the cast to uint8_t a signed char of 0x80 or more would spread its sign over the upper bits.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

uint16_t Read16(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

void Write32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i) & 0xff);
}

void Write16(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>(value >> 8);
}

}  // namespace

AudioClip::AudioClip(std::vector<int16_t> samples, int sampleRate, int channels)
    : samples(std::move(samples)), sampleRate(sampleRate), channels(channels) {}

float AudioClip::Length() const {
    // The samples of all channels are counted together: 88200 of them in stereo at 44100 last one
    // second.
    return static_cast<float>(samples.size()) / static_cast<float>(channels) / static_cast<float>(sampleRate);
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    const std::string file = path + ".wav";
    return Decode(Service<Content>().ReadFile(file), file);
}

std::unique_ptr<AudioClip> AudioClip::Decode(std::string_view bytes, const std::string& file) {
    // It always throws, so the code after a failed check can rely on what was checked.
    const auto fail = [&file](std::string_view problem) { throw ContentError(fmt::format("{}: {}", file, problem)); };
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") fail("is no WAV file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::string_view data;
    bool haveData = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const size_t size = Read32(bytes, at + 4);
        const size_t body = at + 8;
        // Compares with what is left instead of adding to `body`; the loop's condition ensures
        // that the subtraction cannot wrap.
        if (size > bytes.size() - body) fail(fmt::format("the chunk \"{}\" is cut short", id));
        if (id == "fmt ") {
            if (size < 16) fail("the format chunk is too short");
            format = Read16(bytes, body);
            channels = Read16(bytes, body + 2);
            rate = static_cast<int>(Read32(bytes, body + 4));
            bits = Read16(bytes, body + 14);
            // The sub-format's first two bytes lie at 24 and 25, hence the 26.
            if (format == 0xfffe && size >= 26) format = Read16(bytes, body + 24);  // extensible: the sub-format
        } else if (id == "data") {
            data = bytes.substr(body, size);
            haveData = true;
        }
        // A chunk of 5 bytes moves on by 6. If the last one lacks its padding, `at` passes the end
        // and the loop stops.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (!format) fail("has no format chunk");
    if (!haveData) fail("has no data chunk");
    if (channels != 1 && channels != 2) fail(fmt::format("has {} channels; 1 or 2 are supported", channels));
    // A rate too large for int has become negative by now and is refused here too.
    if (rate < 1000 || rate > 192000) fail(fmt::format("has a sample rate of {}", rate));

    std::vector<int16_t> samples;
    if (format == 1 && bits == 16) {
        samples.resize(data.size() / 2);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(Read16(data, 2 * i));
    } else if (format == 1 && bits == 8) {
        samples.resize(data.size());
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((uint8_t(data[i]) - 128) << 8);
    } else if (format == 3 && bits == 32) {
        samples.resize(data.size() / 4);
        for (size_t i = 0; i < samples.size(); ++i) {
            const uint32_t word = Read32(data, 4 * i);
            float value;
            std::memcpy(&value, &word, sizeof value);
            // Clamped before scaling, as louder values would not fit 16 bits; 1 gives 32767 and -1
            // gives -32767.
            samples[i] = static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767));
        }
    } else {
        fail(fmt::format("has format {} with {} bits; PCM of 8 or 16 bits or 32-bit float is supported", format, bits));
    }
    // Cuts off an incomplete last frame: 7 stereo samples become 6.
    samples.resize(samples.size() / channels * channels);
    return std::make_unique<AudioClip>(std::move(samples), rate, channels);
}

std::string EncodeWav(const AudioClip& clip) {
    const auto dataSize = static_cast<uint32_t>(clip.Samples().size() * 2);
    std::string out = "RIFF";
    // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data chunk's header make 36. With 400 bytes of samples it is 436.
    Write32(out, 36 + dataSize);
    out += "WAVEfmt ";
    Write32(out, 16);
    Write16(out, 1);
    Write16(out, static_cast<uint16_t>(clip.Channels()));
    Write32(out, static_cast<uint32_t>(clip.SampleRate()));
    Write32(out, static_cast<uint32_t>(clip.SampleRate() * clip.Channels() * 2));
    Write16(out, static_cast<uint16_t>(clip.Channels() * 2));
    Write16(out, 16);
    out += "data";
    Write32(out, dataSize);
    // Two bytes a sample keep the chunk even, so no padding has to follow.
    for (const int16_t sample : clip.Samples()) Write16(out, static_cast<uint16_t>(sample));
    return out;
}

}  // namespace ink

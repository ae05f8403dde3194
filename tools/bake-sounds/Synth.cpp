/*
 * Turns a JSON description of a sound into mono samples, and samples into the bytes of a WAV file.
 * Synthesise reads the top-level keys, sizes a silent buffer and lets AddVoice mix each voice into
 * it, then scales the sum to the wanted peak. AddVoice first turns its description into a list of
 * timed notes and then renders them through oscillator, low-pass filter and envelope. Both read
 * their keys through a Reader, which notes each key asked for, so RejectUnknown must come after
 * the last read. A bad description ends in a runtime_error that names the place.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace ink::bake {
namespace {

using nlohmann::json;

// One full turn in radians, 2π.
constexpr double tau = 6.283185307179586;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Reads the keys of one object, rejecting those it does not know.
class Reader {
public:
    // Only a reference to the object is kept, so the JSON must outlive the reader.
    Reader(const json& object, std::string where) : object(object), where(std::move(where)) {
        if (!object.is_object()) Fail("", "must be an object");
    }

    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const {
        // An empty key blames the object itself. With a key the message reads like
        // "file/voices/0/wave: must be a string".
        throw std::runtime_error(fmt::format("{}{}{}: {}", where, key.empty() ? "" : "/", key, problem));
    }

    // The range applies to values from the file only; the fallback is returned unchecked.
    double Number(const std::string& key, double fallback, double min, double max) {
        known.insert(key);
        if (!object.contains(key)) return fallback;
        const json& value = object[key];
        if (!value.is_number()) Fail(key, "must be a number");
        const double number = value.get<double>();
        if (number < min || number > max) Fail(key, fmt::format("must be between {} and {}", min, max));
        return number;
    }

    std::string Text(const std::string& key, const std::string& fallback) {
        known.insert(key);
        if (!object.contains(key)) return fallback;
        if (!object[key].is_string()) Fail(key, "must be a string");
        return object[key].get<std::string>();
    }

    // Returns a pointer into the description, or null when the key is absent. Either way the key
    // counts as known from then on.
    const json* Find(const std::string& key) {
        known.insert(key);
        return object.contains(key) ? &object[key] : nullptr;
    }

    void RejectUnknown() const {
        for (const auto& [key, value] : object.items()) {
            if (!known.contains(key)) Fail(key, "is not a known key");
        }
    }

    const std::string& Where() const { return where; }

private:
    const json& object;
    std::string where;
    std::set<std::string> known;
};

/// The frequency of a note such as "A4", "C#5" or "Eb3".
std::optional<double> NoteFrequency(std::string_view name) {
    // Octaves change at C, so A and B sit at the top of theirs, 9 and 11 semitones up.
    static constexpr int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = steps[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        semitone += 1, ++at;
    else if (name[at] == 'b')
        semitone -= 1, ++at;
    // The length is tested first, so a name that ends after its accidental, such as "A#", is
    // refused before a character past its end is read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
    const int octave = name[at] - '0';
    // "C#5" gives 1 - 9 + 12 = 4 semitones above A4, about 554.4 Hz; "Eb3" gives 3 - 9 - 12 = -18,
    // about 155.6 Hz.
    const int fromA4 = semitone - 9 + (octave - 4) * 12;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

struct Envelope {
    double attack, decay, sustain, release;

    /// The level at time t of a note that lasts `length` seconds.
    double At(double t, double length) const {
        if (t < 0 || t >= length) return 0;
        double level = t < attack           ? t / attack
                       : t < attack + decay ? 1 - (1 - sustain) * (t - attack) / decay
                                            : sustain;
        // The release lies inside the note's length and scales whatever level has been reached,
        // even during the attack or decay. With sustain 0.5, release 0.2 and length 1, the level
        // at 0.9 s is 0.5 * 0.1 / 0.2 = 0.25.
        if (const double left = length - t; left < release) level *= left / release;
        return level;
    }
};

struct Note {
    double start, length, from, to;
};

// The phase counts cycles, not radians, and only its fraction matters. Noise ignores it and draws
// a new number from `random` at each call.
double Oscillate(Wave wave, double phase, double duty, std::minstd_rand& random) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(tau * cycle);
        case Wave::Square:
            return cycle < duty ? 1 : -1;
        case Wave::Triangle:
            // Rises from -1 at 0 to 1 at 0.5 and falls back: 0.25 and 0.75 both give 0.
            return cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle;
        case Wave::Saw:
            return 2 * cycle - 1;
        case Wave::Noise:
            return std::uniform_real_distribution<double>(-1, 1)(random);
    }
    return 0;
}

void AddVoice(const json& description, const std::string& where, double soundLength, Sound& sound) {
    Reader voice(description, where);
    const std::string waveName = voice.Text("wave", "sine");
    static constexpr std::pair<const char*, Wave> waves[] = {{"sine", Wave::Sine},
                                                             {"square", Wave::Square},
                                                             {"triangle", Wave::Triangle},
                                                             {"saw", Wave::Saw},
                                                             {"noise", Wave::Noise}};
    const auto found = std::ranges::find(waves, waveName, [](const auto& entry) { return std::string(entry.first); });
    if (found == std::end(waves))
        voice.Fail("wave", fmt::format("\"{}\" is no wave; sine, square, triangle, saw or noise", waveName));
    const Wave wave = found->second;

    const double start = voice.Number("start", 0, 0, 600);
    const double volume = voice.Number("volume", 1, 0, 4);
    const double duty = voice.Number("duty", 0.5, 0.01, 0.99);
    const double lowpass = voice.Number("lowpass", 0, 0, 20000);
    const double vibratoRate = voice.Number("vibratoRate", 0, 0, 50);
    const double vibratoDepth = voice.Number("vibratoDepth", 0, 0, 12);  // semitones
    const Envelope envelope{voice.Number("attack", 0.005, 0.0001, 10), voice.Number("decay", 0.05, 0.0001, 10),
                            voice.Number("sustain", 0.7, 0, 1), voice.Number("release", 0.05, 0.0001, 10)};
    // Counted in semitones: 12 makes `shift` 2 and -12 makes it 0.5.
    const double octave = voice.Number("transpose", 0, -48, 48);
    const double shift = std::pow(2.0, octave / 12.0);
    const int seed = static_cast<int>(voice.Number("seed", 1, 1, 1e9));

    std::vector<Note> notes;
    // The keys read in each branch are known only there. A voice with "notes" that also has
    // "frequency" is rejected as having an unknown key, and so is one with "beat" but no "notes".
    if (const json* line = voice.Find("notes")) {
        if (!line->is_string()) voice.Fail("notes", "must be a string such as \"C4 E4*2 . G4\"");
        const double beat = voice.Number("beat", 0.25, 0.01, 10);
        const double repeat = voice.Number("repeat", 1, 1, 1000);
        // The share of its time that a note sounds. With the defaults, "C4 E4*2 . G4" starts C4 at
        // 0 for 0.225 s, E4 at 0.25 for 0.45 s and, after the rest, G4 at 1.0.
        const double legato = voice.Number("legato", 0.9, 0.05, 1);
        const double bend = std::pow(2.0, voice.Number("bend", 0, -48, 48) / 12);  // semitones over each note
        double at = start;
        // A fractional repeat is cut down: 2.5 plays the line twice.
        for (int round = 0; round < static_cast<int>(repeat); ++round) {
            std::string_view rest = line->get_ref<const std::string&>();
            while (!rest.empty()) {
                const size_t space = rest.find(' ');
                std::string_view token = rest.substr(0, space);
                rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
                // Several spaces in a row yield empty tokens, which take no time.
                if (token.empty()) continue;
                double beats = 1;
                if (const size_t star = token.find('*'); star != std::string_view::npos) {
                    // atof gives 0 for text that is no number, so "C4*x" is refused below along
                    // with zero and negative lengths.
                    beats = std::atof(std::string(token.substr(star + 1)).c_str());
                    token = token.substr(0, star);
                    if (beats <= 0) voice.Fail("notes", fmt::format("\"{}\" has no length", token));
                }
                if (token != ".") {
                    const auto frequency = NoteFrequency(token);
                    if (!frequency) voice.Fail("notes", fmt::format("\"{}\" is no note", token));
                    notes.push_back({at, beats * beat * legato, *frequency * shift, *frequency * shift * bend});
                }
                // Rests advance the time too, and by the full beats: legato shortens the sound,
                // not the spacing.
                at += beats * beat;
            }
        }
    } else {
        const double from = voice.Number("frequency", 440, 1, 20000) * shift;
        // Dividing by `shift` undoes the transposition before it is applied again, so a voice
        // without "to" holds its pitch.
        const double to = voice.Number("to", from / shift, 1, 20000) * shift;
        notes.push_back({start, voice.Number("length", soundLength - start, 0.001, 600), from, to});
    }
    voice.RejectUnknown();

    // Each voice has its own generator, so its noise depends on its seed and notes, not on the
    // other voices.
    std::minstd_rand random(static_cast<unsigned>(seed));
    const double rate = sound.sampleRate;
    // The weight of each new sample in a one-pole low-pass filter. At 22050 Hz a lowpass of 1000
    // gives about 0.25; without one, the weight of 1 lets the wave through unchanged.
    const double smoothing = lowpass > 0 ? 1 - std::exp(-tau * lowpass / rate) : 1;
    for (const Note& note : notes) {
        const auto first = static_cast<size_t>(note.start * rate);
        const auto count = static_cast<size_t>(note.length * rate);
        double phase = 0, filtered = 0;
        // A note that runs past the end of the sound is cut off there.
        for (size_t i = 0; i < count && first + i < sound.samples.size(); ++i) {
            const double t = i / rate;
            // Glides are even in pitch, not in hertz.
            double frequency = note.from * std::pow(note.to / note.from, t / note.length);
            if (vibratoRate > 0) frequency *= std::pow(2.0, vibratoDepth / 12 * std::sin(tau * vibratoRate * t));
            // Summing the phase step by step keeps the wave continuous while glide and vibrato
            // change the frequency.
            phase += frequency / rate;
            filtered += smoothing * (Oscillate(wave, phase, duty, random) - filtered);
            sound.samples[first + i] += static_cast<float>(filtered * volume * envelope.At(t, note.length));
        }
    }
}

}  // namespace

Sound Synthesise(const json& description, const std::string& file) {
    Reader top(description, file);
    Sound sound;
    sound.sampleRate = static_cast<int>(top.Number("sampleRate", 22050, 8000, 96000));
    const double length = top.Number("length", 1, 0.001, 600);
    const double gain = top.Number("gain", 0.8, 0.01, 1);
    sound.samples.assign(static_cast<size_t>(length * sound.sampleRate), 0.0f);
    const json* voices = top.Find("voices");
    if (!voices || !voices->is_array() || voices->empty()) top.Fail("voices", "must be a list of one voice or more");
    // Asked for only to make the key known; its value is not used.
    top.Find("about");  // a line for people
    top.RejectUnknown();
    for (size_t i = 0; i < voices->size(); ++i) {
        AddVoice((*voices)[i], fmt::format("{}/voices/{}", file, i), length, sound);
    }
    float peak = 0;
    for (const float sample : sound.samples) peak = std::max(peak, std::abs(sample));
    // Silence has to stop here, since the scaling below divides by the peak.
    if (peak == 0) top.Fail("voices", "make no sound");
    // The loudest sample ends at `gain`: a peak of 2.5 with gain 0.8 scales by 0.32. Voice volumes
    // therefore set only the balance between voices.
    for (float& sample : sound.samples) sample *= static_cast<float>(gain) / peak;
    return sound;
}

std::string EncodeWav(const Sound& sound) {
    std::string out;
    const auto put = [&out](uint32_t value, int bytes) {
        // Lowest byte first, as WAV requires, whatever the byte order of the machine.
        for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xff);
    };
    const auto dataSize = static_cast<uint32_t>(sound.samples.size() * 2);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36. One second
    // at 22050 Hz has 44100 bytes of data and gives 44136.
    put(36 + dataSize, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(static_cast<uint32_t>(sound.sampleRate), 4);
    // Bytes per second, at two bytes for each mono sample.
    put(static_cast<uint32_t>(sound.sampleRate * 2), 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(dataSize, 4);
    for (const float sample : sound.samples) {
        // Going through int16_t first keeps the sign bits: -1.0 becomes -32767 and is written as
        // the bytes 01 80.
        put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767))), 2);
    }
    return out;
}

}  // namespace ink::bake

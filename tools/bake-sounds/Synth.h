#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ink::bake {

/// A sound made from its description: voices of simple waves or noise, each shaped by an envelope, played as one
/// tone, a glide or a line of notes. docs/sounds.md describes the keys.
struct Sound {
    int sampleRate = 22050;
    std::vector<float> samples;  // mono, -1..1
};

/// Throws std::runtime_error that names the file and the key.
Sound Synthesise(const nlohmann::json& description, const std::string& file);

/// A 16-bit mono PCM WAV file's bytes.
std::string EncodeWav(const Sound& sound);

}  // namespace ink::bake

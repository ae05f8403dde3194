// Bakes the game's sounds: reads each description given and writes its WAV file into the output folder.
//
//     bake-sounds <output folder> <description.json>...

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Synth.h"

// Handles each description on its own: an exception while reading, parsing, synthesising or
// writing one is printed and counted, and the loop moves on, so a single run reports every broken
// file. Exits with 2 for too few arguments, 1 if any description failed, otherwise 0.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: bake-sounds <output folder> <description.json>...\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    std::filesystem::create_directories(output);
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path source = argv[i];
        try {
            std::ifstream in(source);
            if (!in) throw std::runtime_error(source.string() + ": cannot be read");
            std::stringstream text;
            text << in.rdbuf();
            nlohmann::json description;
            try {
                description = nlohmann::json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
            } catch (const nlohmann::json::parse_error& error) {
                // The parser's message gives only a position in the text, so the path goes in
                // front.
                throw std::runtime_error(source.string() + ": " + error.what());
            }
            const auto sound = ink::bake::Synthesise(description, source.string());
            const std::filesystem::path target = output / (source.stem().string() + ".wav");
            const std::filesystem::path partial = target.string() + ".part";
            {
                // Truncating drops what an interrupted run left in the .part file; the enclosing
                // block closes the stream before the rename.
                std::ofstream out(partial, std::ios::binary | std::ios::trunc);
                const std::string bytes = ink::bake::EncodeWav(sound);
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                if (!out) throw std::runtime_error(target.string() + ": cannot be written");
            }
            std::filesystem::rename(partial, target);  // a failed bake leaves the old sound whole
        } catch (const std::exception& error) {
            std::cerr << "bake-sounds: " << error.what() << '\n';
            ++failures;
        }
    }
    // Not the count itself: POSIX keeps eight bits of it, so 256 failures would read as 0.
    return failures ? 1 : 0;
}

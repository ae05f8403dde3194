#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace ink {
class DataSaver;
class Template;
}  // namespace ink

namespace ink::damaged {

/// A broken promise of the game: the run reports it and goes on with the next case.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The log lines of warning and above while it lives; a fault (a bug caught before it ended the game) is a failure.
class LogLines : public Trackable {
public:
    LogLines();
    ~LogLines() override;
    bool Has(std::string_view text) const;
    size_t Count(std::string_view text) const;

    std::vector<std::string> lines;
    std::vector<std::string> faults;
};

/// The good files that damaged copies are made from: written by the game itself on a fresh data folder, after the
/// consent questions were answered and the services library had stored its content.
struct Corpus {
    std::string save;         // a slot as the game writes it
    std::string stocked;      // a save of a shop with furniture, goods and boxes
    std::string preferences;  // with the newest slot, the consent and the services' backup and counters
    std::string store;        // OrvexData.dat
    std::string record;       // service-record.json
    std::string settings;     // the bundled services settings
    std::string config;       // the bundled services configuration
    std::string appKey;
};

/// Where a run keeps its folders, and what it needs to boot worlds in them.
struct Bench {
    std::filesystem::path work;
    Corpus corpus;
    uint64_t seed = 1;

    /// An empty folder below the work folder.
    std::filesystem::path Fresh(const std::string& name) const;
    /// A world that holds only the services, as the game's start-up makes them, on these folders.
    std::unique_ptr<World> Boot(const std::filesystem::path& data,
                                std::vector<std::filesystem::path> contentFirst = {}) const;
};

/// The save system spawned into the current world and loaded as the game loads it at start-up.
DataSaver& LoadSave(std::vector<std::unique_ptr<Template>>& spawned);
/// Runs frames of the current world.
void RunFrames(int count);

/// The save's text with other dollars, days and time of writing (seconds after a fixed moment).
std::string SaveWith(const std::string& save, float dollars, int day = 1, int writtenAt = 0);
/// Whether the text is a save that the game takes.
bool IsGoodSave(const std::string& text);
std::string Read(const std::filesystem::path& file);
void Write(const std::filesystem::path& file, std::string_view bytes);

/// Guards each case with a time limit on the wall clock: past it the process reports the case as hung and ends.
class Watchdog {
public:
    explicit Watchdog(double seconds);
    ~Watchdog();
    void Start(std::string name);
    void Stop();

private:
    struct State;
    std::unique_ptr<State> state;
    double limit = 0;
};

/// The name of the case under way, for a crash report.
void NoteCase(const std::string& name);
void InstallCrashReport();

}  // namespace ink::damaged

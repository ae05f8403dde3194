// Feeds the game damaged copies of every file it reads from its data folder, and fails its disk while it writes.
// Every run is seeded and repeats exactly; docs/damaged-files.md tells what each part demands.
//
//     damaged-files --count 10000 --boots 300 --disk --mount     the long run
//     damaged-files --kinds save --only 4711 -v      one case again

#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "DiskFaults.h"
#include "FileKinds.h"
#include "Harness.h"
#include "engine/content/Content.h"
#include "engine/storage/Files.h"
#include "game/save/DataSaver.h"
#include "orvex/ServicesSettings.h"
#include "orvex/content/LocalContent.h"
#include "playtest/Driver.h"
#include "providers/ServiceRecord.h"

namespace ink::damaged {
namespace {

/// The seed of one case: the same for the same run seed, kind and number, whatever else runs.
uint64_t CaseSeed(uint64_t seed, const std::string& kind, size_t index) {
    uint64_t hash = 1469598103934665603ULL;
    // Mixes in the name byte by byte, so kinds with the same case number get different damage.
    // Unsigned overflow wraps by definition and is part of the mixing. Changing a constant here
    // changes every case that a seed stands for.
    for (const char c : kind) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return seed * 0x9E3779B97F4A7C15ULL ^ hash ^ (index * 0xBF58476D1CE4E5B9ULL);
}

/// Plays a new game up to the shop on a fresh folder, and takes the files it wrote.
Corpus MakeCorpus(const std::filesystem::path& work, uint64_t seed) {
    const std::filesystem::path data = work / "corpus";
    std::filesystem::remove_all(data);
    {
        // The block ends the driver before the files are read and before a case boots a world of
        // its own.
        std::ostringstream ignored;
        playtest::Driver driver{playtest::Driver::Headless({640, 360}, {}, data, seed), ignored, work};
        driver.Run(playtest::ParseScript("wait 0.5\ntap widget AgeOk\ntap widget SummaryAccept\nwait 0.3\n"
                                         "tap widget Buttons/Start\nwait 5\nclose\n",
                                         "corpus"),
                   "corpus");
    }
    Corpus corpus;
    const auto newest = [&] {
        const auto preferences = nlohmann::json::parse(Read(data / "preferences.json"));
        // The preferences name the slot written last; without the key, slot 0 is taken. A missing
        // file makes the parse throw, which main reports as a failed corpus.
        return preferences.value(DataSaver::lastSaveIndexKey, 0);
    }();
    corpus.save = Read(data / DataSaver::saveNames[static_cast<size_t>(newest)]);
    // This save comes from the playthrough tests, because the short script above never gets as far
    // as a stocked shop.
    corpus.stocked = Read(SharedDataDir().parent_path() / "tests/playthroughs/saves/stocked/save.json");
    corpus.preferences = Read(data / "preferences.json");
    corpus.store = Read(data / orvex::Content::LocalContent::fileName);
    corpus.record = Read(data / ServiceRecord::fileName);
    corpus.settings = Read(SharedDataDir() / "content/services/settings.json");
    // The application key is known only after the settings are merged, and it names the folder of
    // the configuration read below. Merge returns an error text, empty on success.
    orvex::ServicesSettings settings(orvex::ServicesSettings::Unread{});
    if (const std::string error = settings.Merge(corpus.settings); !error.empty()) throw Failure(error);
    corpus.appKey = settings.applicationKey;
    corpus.config = Read(SharedDataDir() / "content/services" / corpus.appKey / "config.json");
    const std::pair<const char*, const std::string*> needed[] = {
        {"save", &corpus.save},     {"preferences", &corpus.preferences}, {"store", &corpus.store},
        {"record", &corpus.record}, {"configuration", &corpus.config},    {"stocked save", &corpus.stocked}};
    for (const auto& [name, text] : needed) {
        // "<missing>" is what Read gives for a file it cannot read. An empty text is refused too,
        // since Mutate could only damage it blindly.
        if (*text == "<missing>" || text->empty()) throw Failure(std::string("the new game wrote no ") + name);
    }
    // Both saves must load undamaged; otherwise a rejected copy would say nothing about the damage
    // done to it.
    if (!IsGoodSave(corpus.save) || !IsGoodSave(corpus.stocked)) throw Failure("the corpus' saves do not load");
    return corpus;
}

// runCase adds one outcome and one damage per case. Failures can outnumber the failed cases,
// because a case that throws and also leaves a world behind adds two.
struct Tally {
    std::map<std::string, std::map<std::string, size_t>> outcomes;  // kind, outcome
    std::map<std::string, std::map<std::string, size_t>> damages;   // kind, damage
    std::vector<std::string> failures;
};

// The maps are sorted, so kinds and outcomes print in the same order on every run. With 60 loaded
// and 40 fell back, the line for the kind reads "100 cases: 40 fell back, 60 loaded".
void Print(const Tally& tally, double seconds) {
    for (const auto& [kind, outcomes] : tally.outcomes) {
        size_t total = 0;
        std::string parts;
        for (const auto& [outcome, count] : outcomes) {
            total += count;
            parts += fmt::format("{}{} {}", parts.empty() ? "" : ", ", count, outcome);
        }
        std::printf("%-24s %6zu cases: %s\n", kind.c_str(), total, parts.c_str());
    }
    for (const auto& failure : tally.failures) std::printf("FAILED %s\n", failure.c_str());
    std::printf("%zu failures in %.1f s\n", tally.failures.size(), seconds);
}

}  // namespace
}  // namespace ink::damaged

// Runs the corpus first, then the loader cases, the whole-game boots and, if asked, the disk
// cases. The process returns 0 only when no failure was noted, and 1 for a failure in a case or in
// making the corpus.
int main(int argc, char** argv) {
    using namespace ink::damaged;
    CLI::App app{"Feeds the game damaged files and a failing disk, and checks that nothing breaks or is lost."};
    uint64_t seed = 1;
    size_t count = 100;
    size_t boots = 3;
    int frames = 120;
    double limit = 60;
    std::string kinds = "all";
    std::optional<size_t> only;
    std::string work = (std::filesystem::temp_directory_path() / "damaged-files").string();
    bool disk = false;
    std::string diskCase;
    bool mount = false;
    bool verbose = false;
    bool keep = false;
    app.add_option("--seed", seed, "The run's seed; the same seed repeats the same cases");
    app.add_option("--count", count, "Damaged files of each kind, through the game's own loaders");
    app.add_option("--boots", boots, "Damaged files played in the whole game, spread over the chosen kinds");
    app.add_option("--frames", frames, "Frames that each whole game runs before its restart (half as many after)");
    app.add_option("--case-limit", limit, "Seconds that one case may take before it counts as hung");
    app.add_option("--kinds", kinds,
                   "Comma-separated kinds, or all: save, preferences, config, config-backup, "
                   "store, settings, record");
    app.add_option("--only", only, "Runs only this case number of each kind chosen");
    app.add_option("--work", work, "A folder for the run's files; emptied first");
    app.add_flag("--disk", disk,
                 "Also fails the disk under the game: each file operation in turn, a file size limit, "
                 "a full tmpfs and a read-only folder");
    app.add_option("--disk-case", diskCase, "Only the disk cases whose name holds this text");
    app.add_flag("--mount", mount, "As root, also plays on a 1 MB tmpfs and a read-only bind mount");
    app.add_flag("-v,--verbose", verbose, "Names each case as it starts");
    app.add_flag("--keep", keep, "Keeps the work folder, with the files of the last case of each kind");
    CLI11_PARSE(app, argc, argv);

    // Comes before the corpus is made, so a crash in that step is named as well.
    InstallCrashReport();
    ink::Log::SetConsoleLevel(ink::LogLevel::Fault);
    const auto started = std::chrono::steady_clock::now();
    Bench bench;
    bench.work = work;
    bench.seed = seed;
    std::filesystem::remove_all(bench.work);
    std::filesystem::create_directories(bench.work);
    // One watchdog serves the whole run, since cases run one after another; Start sets a new
    // deadline for each.
    Watchdog watchdog(limit);
    Tally tally;
    // Every case needs the corpus, so an error here ends the run instead of being tallied.
    try {
        watchdog.Start("making the corpus");
        bench.corpus = MakeCorpus(bench.work, seed);
        watchdog.Stop();
    } catch (const std::exception& error) {
        std::printf("FAILED making the corpus: %s\n", error.what());
        return 1;
    }

    const auto isChosen = [&](const std::string& kind) {
        // The commas around both sides make whole names match: config is not found in
        // ",config-backup,". The list must hold no spaces, because they would count as part of a
        // name.
        return kinds == "all" || ("," + kinds + ",").find("," + kind + ",") != std::string::npos;
    };
    std::vector<FileKind> chosen;
    for (FileKind& kind : FileKinds()) {
        if (isChosen(kind.name)) {
            chosen.push_back(std::move(kind));
        }
    }
    // Runs one case of any sort and keeps its exceptions from ending the run. The body gets a
    // generator seeded for this case alone, and returns the outcome or throws.
    const auto runCase = [&](const std::string& kind, size_t index, const auto& body) {
        Mutator mutator(CaseSeed(seed, kind, index));
        const std::string name = fmt::format("{} #{} (seed {})", kind, index, seed);
        // Flushed at once, so the name is already out if the case takes the process down.
        if (verbose) std::printf("%s\n", name.c_str()), std::fflush(stdout);
        watchdog.Start(name);
        // Passed by reference, so the failure message can name the damage even when the body
        // throws halfway.
        std::string how = "none";
        try {
            const std::string outcome = body(mutator, how);
            ++tally.outcomes[kind][outcome];
        } catch (const std::exception& error) {
            ++tally.outcomes[kind]["failed"];
            tally.failures.push_back(fmt::format("{}, {}: {}", name, how, error.what()));
        }
        // Reached after success and failure alike, so both are counted here and the deadline is
        // always lifted.
        ++tally.damages[kind][how];
        watchdog.Stop();
        // A world that outlives its case could affect the next one, so it counts as a failure even
        // when the case itself went well.
        if (ink::World::Exists()) tally.failures.push_back(name + ": a world was left behind");
    };

    for (const FileKind& kind : chosen) {
        for (size_t index = only.value_or(0); index < std::min(count, only ? *only + 1 : count); ++index) {
            runCase(kind.name, index,
                    [&](Mutator& mutator, std::string& how) { return kind.run(bench, mutator, how); });
        }
    }
    // The whole game is booted with each chosen kind in turn.
    std::vector<std::string> bootKinds;
    // config-backup is not among the boot kinds, so choosing it alone leaves this list empty.
    for (const char* kind : {"save", "preferences", "config", "store", "settings", "record"}) {
        if (isChosen(kind)) bootKinds.emplace_back(kind);
    }
    // Also keeps the remainder below from dividing by zero.
    if (bootKinds.empty()) boots = 0;
    for (size_t index = only.value_or(0); index < std::min(boots, only ? *only + 1 : boots); ++index) {
        // With all six kinds, 300 boots give each kind 50, while the default of 3 reaches only
        // save, preferences and config. The kind depends on the list: index 7 is preferences among
        // all six, but save when only save is chosen. Repeating a boot therefore takes the same
        // --kinds as before.
        const std::string kind = bootKinds[index % bootKinds.size()];
        // The prefix gives boots their own lines in the tally and other seeds than the loader
        // cases of the same kind.
        runCase("boot-" + kind, index,
                [&](Mutator& mutator, std::string& how) { return BootWithDamage(bench, kind, mutator, how, frames); });
    }
    if (disk) {
        for (DiskCase& test : DiskCases(mount)) {
            // Without --disk-case the text is empty, and an empty text is found in every name. The
            // option only narrows the choice and does nothing without --disk.
            if (test.name.find(diskCase) == std::string::npos) continue;
            // The name serves as the kind, so each disk case gets its own line in the tally. The
            // mutator goes unused, as the files here are good and the disk is what fails.
            runCase("disk: " + test.name, 0, [&](Mutator&, std::string& how) {
                how = "a failing disk";
                return test.run(bench);
            });
        }
    }

    // Includes the time spent on the corpus.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Print(tally, seconds);
    if (verbose) {
        for (const auto& [kind, damages] : tally.damages) {
            for (const auto& [how, number] : damages) std::printf("  %s: %s %zu\n", kind.c_str(), how.c_str(), number);
        }
    }
    // Stays behind in any case when the process ends early, as after a hang or a failed corpus.
    if (!keep) std::filesystem::remove_all(bench.work);
    return tally.failures.empty() ? 0 : 1;
}

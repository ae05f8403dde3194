#include "DiskFaults.h"

#include <csignal>
#include <optional>

#include <nlohmann/json.hpp>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include "app/Game.h"
#include "engine/content/Template.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "game/save/DataSaver.h"

namespace ink::damaged {
namespace {

void Demand(bool holds, const std::string& what) {
    if (!holds) throw Failure(what);
}

/// The lines that tell of a file the game could not write.
size_t WriteFailures(const LogLines& log) {
    return log.Count("Cannot write") + log.Count("Couldn't save") + log.Count("Cannot note");
}

/// Every file the game left in the folder is whole: each slot a good save, no temporary file left behind.
void FolderIsWhole(const std::filesystem::path& data) {
    for (const auto& file : std::filesystem::directory_iterator(data)) {
        const std::string name = file.path().filename().string();
        Demand(!name.ends_with(".new"), "a temporary file was left behind: " + name);
        for (const auto slot : DataSaver::saveNames) {
            if (name == slot) Demand(IsGoodSave(Read(file.path())), "the slot " + name + " is not a good save");
        }
    }
}

// Each file operation of four saves, failed in turn, once or from then on (a disk that fills up and stays full).
// Each save changes the day, which waits for a write, and then the dollars, which write at once, so a save that
// holds one change without the other would be a mix.
std::string EachOperationInTurn(const Bench& bench) {
    constexpr int writes = 4;
    struct Failing {
        std::optional<int> at;  // the operation that fails first, counted from the first write
        bool stays = false;
        int seen = 0;
    };
    // Plays the writes; gives the state after each, and whether each reached the disk as a whole.
    const auto play = [&](Failing failing, int& operations) {
        const std::filesystem::path data = bench.Fresh("operations");
        {
            auto world = bench.Boot(data);
            std::vector<std::unique_ptr<Template>> spawned;
            DataSaver& saver = LoadSave(spawned);
            auto& faults = world->Install(std::make_shared<FileFaults>());
            faults.shouldFail = [&](FileOperation, const std::filesystem::path&) {
                const int number = failing.seen++;
                return failing.at && (failing.stays ? number >= *failing.at : number == *failing.at);
            };
            for (int write = 1; write <= writes; ++write) {
                saver.SetDayNumber(100 + write);
                saver.IncreaseDollars(static_cast<float>(write));
            }
            faults.shouldFail = nullptr;
            operations = failing.seen;
        }
        FolderIsWhole(data);
        auto world = bench.Boot(data);
        std::vector<std::unique_ptr<Template>> spawned;
        DataSaver& saver = LoadSave(spawned);
        return std::pair{saver.GetDayNumber(), saver.GetDollars()};
    };
    int operations = 0;
    const auto [lastDay, lastDollars] = play({}, operations);
    const float start = lastDollars - writes * (writes + 1) / 2.0f;
    Demand(lastDay == 100 + writes, "the writes without a fault did not last");
    size_t older = 0;
    for (const bool stays : {false, true}) {
        for (int at = 0; at < operations; ++at) {
            int seen = 0;
            LogLines log;
            const auto [day, dollars] = play({at, stays, 0}, seen);
            const int write = day - 100;
            Demand(!log.faults.size(), "a fault was logged: " + (log.faults.empty() ? "" : log.faults.front()));
            const bool state = (write == 0 && day == 100 + 0) || (write >= 1 && write <= writes);
            Demand(state || day == 1, fmt::format("operation {} failed{}: the day {} is no state of the game", at,
                                                  stays ? " from then on" : "", day));
            const int reached = write >= 1 && write <= writes ? write : 0;
            Demand(dollars == start + reached * (reached + 1) / 2.0f,
                   fmt::format("operation {} failed{}: day {} came back with {} dollars, a mix of two states", at,
                               stays ? " from then on" : "", day, dollars));
            // A single failure costs at most the write it hit: the next one takes everything along.
            if (!stays) {
                Demand(reached >= writes - 1, fmt::format("operation {} failed once and lost the writes after it", at));
            }
            if (reached < writes) ++older;
            Demand(WriteFailures(log) > 0, fmt::format("operation {} failed without a message", at));
        }
    }
    return fmt::format("{} operations, {} cases left the older state", operations, older);
}

/// A data folder with a good save of the stocked shop, played by the whole game while `fail` holds and after.
struct Played {
    std::vector<std::string> lines;  // of the last minute
    size_t failureLines = 0;
    size_t linesAfter = 0;  // the same, in the last minute of play on the failing disk
};

Played PlayWhileFailing(const Bench& bench, const std::filesystem::path& data, const std::function<void()>& fail,
                        const std::function<void()>& mend) {
    const std::string good = SaveWith(bench.corpus.stocked, 111, 1, 0);
    Write(data / "save", good);
    auto preferences = nlohmann::json::parse(bench.corpus.preferences);
    preferences[DataSaver::lastSaveIndexKey] = 0;
    Write(data / "preferences.json", preferences.dump(2));
    Played played;
    std::map<std::string, std::string> before;
    float dollars = 0;
    {
        GameSetup setup;
        setup.world = WorldSettings{.contentDirs = {SharedDataDir() / "content"}, .dataDir = data, .seed = bench.seed};
        setup.sound = false;
        Game game{std::move(setup)};
        for (int frame = 0; frame < 120; ++frame) game.Step();
        for (const auto slot : DataSaver::saveNames) {
            if (std::filesystem::exists(data / slot)) before[std::string(slot)] = Read(data / slot);
        }
        LogLines log;
        fail();
        // Sales write at once; the timed save tries again every 30 s of game time.
        for (int second = 0; second < 100; ++second) {
            if (second == 40) {
                played.failureLines = WriteFailures(log);
                log.lines.clear();
            }
            if (second % 5 == 0) DataSaver::Instance->IncreaseDollars(1);
            for (int frame = 0; frame < 60; ++frame) Demand(game.Step(), "the game quit on a failing disk");
        }
        played.lines = log.lines;
        played.linesAfter = WriteFailures(log);
        played.failureLines += played.linesAfter;
        Demand(log.faults.empty(), "a fault was logged: " + (log.faults.empty() ? "" : log.faults.front()));
        // The older saves stay as they were.
        for (const auto& [slot, text] : before) {
            Demand(Read(data / slot) == text, "the slot " + slot + " changed while the disk failed");
        }
        Demand(played.failureLines > 0, "the failing disk was not logged");
        mend();
        DataSaver::Instance->IncreaseDollars(1);
        dollars = DataSaver::Instance->GetDollars();
        for (int frame = 0; frame < 10; ++frame) game.Step();
    }
    FolderIsWhole(data);
    auto world = bench.Boot(data);
    std::vector<std::unique_ptr<Template>> spawned;
    Demand(LoadSave(spawned).GetDollars() == dollars, "the progress made while the disk failed was lost");
    return played;
}

std::string Described(const Played& played) {
    // Each file that cannot be written is told once when it starts failing, not again at every try.
    Demand(played.linesAfter == 0,
           fmt::format("the failing disk was logged {} times in the last minute, such as \"{}\"", played.linesAfter,
                       played.lines.empty() ? "" : played.lines.back()));
    return fmt::format("{} lines about failed writes", played.failureLines);
}

std::string FileSizeLimit(const Bench& bench) {
    const std::filesystem::path data = bench.Fresh("size-limit");
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, SIG_IGN);
    const auto restore = [&] { setrlimit(RLIMIT_FSIZE, &original); };
    try {
        const Played played = PlayWhileFailing(
            bench, data,
            [] {
                const rlimit small{1024, RLIM_INFINITY};
                setrlimit(RLIMIT_FSIZE, &small);
            },
            restore);
        return Described(played);
    } catch (...) {
        restore();
        throw;
    }
}

/// A mount that is undone when it goes.
class Mount {
public:
    Mount(const std::filesystem::path& target, const char* source, const char* type, unsigned long flags,
          const char* options)
        : target(target) {
        mounted = ::mount(source, target.c_str(), type, flags, options) == 0;
    }
    ~Mount() {
        if (mounted) ::umount2(target.c_str(), MNT_DETACH);
    }
    bool mounted = false;

private:
    std::filesystem::path target;
};

std::string FullTmpfs(const Bench& bench, bool allowed) {
    if (::geteuid() != 0 || !allowed) return "skipped: a real full disk needs root and --mount";
    const std::filesystem::path data = bench.Fresh("full-disk");
    const Mount disk(data, "tmpfs", "tmpfs", 0, "size=1m");
    if (!disk.mounted) return "skipped: the tmpfs could not be mounted";
    const std::filesystem::path filler = data / "filler";
    const Played played = PlayWhileFailing(
        bench, data,
        [&] {
            // Fills every byte that is left, so the next write meets ENOSPC.
            const std::string block(4096, 'x');
            std::FILE* file = std::fopen(filler.c_str(), "wb");
            while (file && std::fwrite(block.data(), 1, block.size(), file) == block.size()) {
            }
            while (file && std::fwrite(block.data(), 1, 1, file) == 1) {
            }
            if (file) std::fclose(file);
        },
        [&] { std::filesystem::remove(filler); });
    return Described(played);
}

std::string ReadOnlyFolder(const Bench& bench) {
    const std::filesystem::path data = bench.Fresh("read-only");
    if (::geteuid() != 0) {
        const auto writable = std::filesystem::status(data).permissions();
        const Played played = PlayWhileFailing(
            bench, data,
            [&] {
                std::filesystem::permissions(data,
                                             std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                 std::filesystem::perms::others_write,
                                             std::filesystem::perm_options::remove);
            },
            [&] { std::filesystem::permissions(data, writable); });
        return Described(played) + " (permissions)";
    }
    // Root writes past permission bits, so the folder is bound read-only over itself instead.
    std::optional<Mount> bound;
    const Played played = PlayWhileFailing(
        bench, data,
        [&] {
            bound.emplace(data, data.c_str(), nullptr, MS_BIND, nullptr);
            if (bound->mounted) ::mount(nullptr, data.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr);
            if (!bound->mounted) throw Failure("the read-only bind mount failed");
        },
        [&] { bound.reset(); });
    return Described(played) + " (read-only bind mount)";
}

}  // namespace

std::vector<DiskCase> DiskCases(bool mount) {
    return {{"each operation in turn", EachOperationInTurn},
            {"file size limit", FileSizeLimit},
            {"full tmpfs", [mount](const Bench& bench) { return FullTmpfs(bench, mount); }},
            {"read-only data folder", ReadOnlyFolder}};
}

}  // namespace ink::damaged

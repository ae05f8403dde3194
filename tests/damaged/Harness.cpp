/*
 * Boots worlds on throwaway folders, loads saves in them, and makes a crash or a hang name the
 * case that caused it. LoadSave and RunFrames act on the current world, so they need one alive.
 * Watchdog::Start hands the case name to NoteCase, which keeps it in a static buffer for the
 * signal handler or the sanitizer's callback to print. The watchdog's thread and the thread that
 * runs the cases share their state under one mutex.
 */
#include "Harness.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "engine/content/Template.h"
#include "engine/storage/Database.h"
#include "engine/storage/Files.h"
#include "game/save/DataSaver.h"

// The weak declaration leaves this address null in a build without a sanitizer, so the program
// still links and InstallCrashReport can test for it.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace ink::damaged {

LogLines::LogLines() {
    Log::Written.Subscribe(this, [this](LogLevel level, std::string_view line) {
        // A fault goes into both lists, so Has and Count find it too.
        if (level == LogLevel::Fault) faults.emplace_back(line);
        if (level != LogLevel::Info) lines.emplace_back(line);
    });
}

LogLines::~LogLines() {
    Log::Written.Unsubscribe(this);
}

bool LogLines::Has(std::string_view text) const {
    return Count(text) > 0;
}

size_t LogLines::Count(std::string_view text) const {
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    return static_cast<size_t>(
        std::ranges::count_if(lines, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

std::filesystem::path Bench::Fresh(const std::string& name) const {
    const std::filesystem::path folder = work / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::unique_ptr<World> Bench::Boot(const std::filesystem::path& data,
                                   std::vector<std::filesystem::path> contentFirst) const {
    contentFirst.push_back(SharedDataDir() / "content");
    return std::make_unique<World>(
        WorldSettings{.contentDirs = std::move(contentFirst), .dataDir = data, .seed = seed});
}

DataSaver& LoadSave(std::vector<std::unique_ptr<Template>>& spawned) {
    spawned.push_back(Template::Parse(R"({"components": {"DataSaver": {}}})"));
    DataSaver& saver = *Instantiate(*spawned.back()).GetComponent<DataSaver>();
    bool cloudStepEnded = false;
    Trackable listener;
    saver.e_OnCloudSaveInitialized.Subscribe(&listener, [&](bool) { cloudStepEnded = true; });
    saver.StartLoad();
    // The event may already come during StartLoad, and then no frame runs; otherwise the step gets
    // ten frames at most.
    for (int frame = 0; frame < 10 && !cloudStepEnded; ++frame) World::Current().RunFrame();
    // Comes before the throw, because the handler refers to locals that die with this function.
    saver.e_OnCloudSaveInitialized.Unsubscribe(&listener);
    if (!cloudStepEnded) throw Failure("the cloud step of the load never ended");
    saver.LoadData(false);
    return saver;
}

void RunFrames(int count) {
    for (int i = 0; i < count; ++i) World::Current().RunFrame();
}

std::string SaveWith(const std::string& save, float dollars, int day, int writtenAt) {
    Database database = Database::FromJson(save, DataSaver::Types());
    const EntryKey player{DataSaver::tableName, DataSaver::fieldName};
    database.Get<float>({player, DataSaver::dollarsField}) = dollars;
    database.Get<int>({player, DataSaver::dayNumberField}) = day;
    const DateTime moment = DateTime::FromBinary(638000000000000000LL).value_or(DateTime{});
    database.Add({player, "SAVE_INFO"},
                 SaveInfoRecord{moment + DateTime::Ticks(std::chrono::seconds(writtenAt)), std::string()});
    return database.ToJson();
}

bool IsGoodSave(const std::string& text) {
    try {
        // The text must parse and also pass FindProblem. Only a DatabaseError means a bad save;
        // another exception goes on to the caller.
        return !DataSaver::FindProblem(Database::FromJson(text, DataSaver::Types()));
    } catch (const DatabaseError&) {
        return false;
    }
}

std::string Read(const std::filesystem::path& file) {
    return ReadWholeFile(file, size_t{1} << 30).value_or("<missing>");
}

void Write(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream) throw std::runtime_error("cannot write " + file.string());
}

// The case under way, kept where a signal handler can reach it without allocating.
namespace {

char currentCase[256] = "before the first case";

void ReportCase() {
    const char prefix[] = "\ndamaged-files: the process ended during ";
    [[maybe_unused]] ssize_t ignored = ::write(2, prefix, sizeof prefix - 1);
    ignored = ::write(2, currentCase, strnlen(currentCase, sizeof currentCase));
    ignored = ::write(2, "\n", 1);
}

void OnSignal(int signal) {
    ReportCase();
    // With the default action back in place, the second raise ends the process by the same signal,
    // so its exit status still shows the cause. Without this line the handler would run again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void NoteCase(const std::string& name) {
    // Leaves room for the terminator: a name of 300 characters is cut to 255.
    const size_t size = std::min(name.size(), sizeof currentCase - 1);
    std::copy_n(name.data(), size, currentCase);
    currentCase[size] = '\0';
}

void InstallCrashReport() {
    if (__sanitizer_set_death_callback) {
        // The sanitizer reports the fault itself; this adds which case it was.
        __sanitizer_set_death_callback(ReportCase);
        // Returning here leaves the sanitizer's own signal handlers in place.
        return;
    }
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(signal, OnSignal);
}

struct Watchdog::State {
    std::mutex mutex;
    std::condition_variable wake;
    // The greatest time point means that no case is being timed.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    std::string name;
    bool ending = false;
    std::thread thread;
};

Watchdog::Watchdog(double seconds) : state(std::make_unique<State>()) {
    state->thread = std::thread([this, seconds] {
        std::unique_lock lock(state->mutex);
        while (!state->ending) {
            if (std::chrono::steady_clock::now() >= state->deadline) {
                std::fprintf(stderr, "\ndamaged-files: HANG: %s took longer than %.0f s\n", state->name.c_str(),
                             seconds);
                std::fflush(stderr);
                // Ends at once without destructors, which could wait for the stuck thread. The
                // code 3 tells a hang from the 0 and 1 that main returns.
                std::_Exit(3);
            }
            // Gives up the mutex while it waits, so Start and Stop can get in. A deadline is
            // noticed up to about 200 ms late.
            state->wake.wait_for(lock, std::chrono::milliseconds(200));
        }
    });
    limit = seconds;
}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(state->mutex);
        state->ending = true;
    }
    state->wake.notify_all();
    // The thread uses the state until it ends, so it must be joined before the state is freed.
    state->thread.join();
}

void Watchdog::Start(std::string name) {
    NoteCase(name);
    std::lock_guard lock(state->mutex);
    state->name = std::move(name);
    state->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int64_t>(limit * 1000));
}

void Watchdog::Stop() {
    std::lock_guard lock(state->mutex);
    state->deadline = std::chrono::steady_clock::time_point::max();
}

}  // namespace ink::damaged

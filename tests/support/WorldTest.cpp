/*
 * Implements the ground that the world tests stand on: temporary folders, log capture and a world
 * that can be replaced and stepped frame by frame. Reboot builds each world from the fixture's
 * folders and clock settings, and Spawn and the Run methods then act on that world. The list of
 * live captures is shared by the whole process, so a log listener elsewhere can ask whether faults
 * are expected at the moment.
 */
#include "WorldTest.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/scene/Time.h"
#include "engine/storage/Files.h"

namespace ink {

namespace {

/// The live captures, newest last.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

}  // namespace

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "inkaisle-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, which is why the pattern is a mutable string and becomes
    // the path afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
}

TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void TempDir::Write(const std::string& file, std::string_view bytes) const {
    const std::filesystem::path target = path / file;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream stream(target, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream) throw std::runtime_error("cannot write " + target.string());
}

std::filesystem::path TestsDir() {
    return SharedDataDir().parent_path() / "tests";
}

LogCapture::LogCapture() {
    Captures().push_back(this);
    Log::Written.Subscribe(this, [this](LogLevel, std::string_view line) { lines.emplace_back(line); });
}

LogCapture::~LogCapture() {
    std::erase(Captures(), this);
}

bool LogCapture::IsCapturingFaults() {
    const auto& captures = Captures();
    // A live capture alone does not let faults pass; at least one of them must have called
    // ExpectFaults.
    return std::any_of(captures.begin(), captures.end(),
                       [](const LogCapture* capture) { return capture->expectingFaults; });
}

void LogCapture::ExpectFaults() {
    expectingFaults = true;
}

void WorldTest::Reboot() {
    // The order matters: the old world ends first, while the templates spawned into it still
    // exist, and before the new world is built, so that two never live at once.
    world.reset();
    spawned.clear();
    WorldSettings settings{
        .contentDirs = {content.Path(), TestsDir() / "content", SharedDataDir() / "content"},
        .dataDir = data.Path(),
        .seed = 1,
        .deviceLocale = deviceLocale,
    };
    // The clock reads the member on each call, so a test moves the time by assigning `wallClock`,
    // without another Reboot.
    if (wallClockStopped) settings.wallClock = [this] { return wallClock; };
    world = std::make_unique<World>(std::move(settings));
}

void WorldTest::StopWallClock() {
    wallClockStopped = true;
    Reboot();
}

SceneObject& WorldTest::Spawn(std::string_view json) {
    // The fixture owns the template until the next Reboot. Being held by pointer, it stays in
    // place when the vector grows.
    spawned.push_back(Template::Parse(json));
    return Instantiate(*spawned.back());
}

void WorldTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) world->RunFrame();
}

void WorldTest::RunSeconds(float seconds) {
    // Part of a frame counts as a whole one, but the small slack absorbs float error: with frames
    // of 0.02 s, 0.11 s gives 6 frames, and a quotient of 5.0000001 still gives 5.
    RunFrames(static_cast<int>(std::ceil(seconds / Time::realDelta - 1e-3)));
}

void WorldTest::RunUntil(const std::function<bool()>& done, int seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // Running out of time raises no failure here, so the caller has to check its condition
    // afterwards.
    while (!done() && std::chrono::steady_clock::now() < limit) {
        RunFrames(1);
        // Gives the test's other threads time to work between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    RunFrames(3);
}

}  // namespace ink

#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/base/Log.h"
#include "engine/content/Template.h"
#include "engine/scene/World.h"

namespace ink {

/// A fresh folder that is removed again.
class TempDir {
public:
    TempDir();
    ~TempDir();

    const std::filesystem::path& Path() const { return path; }
    /// Writes a file below the folder, creating the folders on the way.
    void Write(const std::string& file, std::string_view bytes) const;

private:
    std::filesystem::path path;
};

/// The project's tests/ folder.
std::filesystem::path TestsDir();

/// Collects log lines while it lives. Without one, a fault in the log fails the test.
class LogCapture : public Trackable {
public:
    LogCapture();
    ~LogCapture() override;

    static bool IsCapturingFaults();
    /// Lets faults pass, for a test that causes one on purpose.
    void ExpectFaults();

    std::vector<std::string> lines;

private:
    bool expectingFaults = false;
};

/// An empty world. Its content is `content` (written by the test), then tests/content, then the game's.
/// The world ends with the fixture, after the members of a derived fixture: one whose members the last hooks still
/// use resets `world` in its destructor.
class WorldTest : public testing::Test, public Trackable {
protected:
    WorldTest() { Reboot(); }

    /// Replaces the world by a new one on the same folders.
    void Reboot();
    /// Replaces the world by one whose wall clock stands at `wallClock` until the test moves it, as the next ones do.
    void StopWallClock();
    /// Instantiates a template written in place.
    SceneObject& Spawn(std::string_view json);
    void RunFrames(int count);
    /// Seconds of real time.
    void RunSeconds(float seconds);
    /// Runs frames until the condition holds, for at most some seconds on the wall clock (a thread of the test, such
    /// as a loopback server, may answer late on a busy machine), and then a few more, in which nothing more may come.
    /// A stalled request still ends by the Network's time limit, which the frames measure.
    void RunUntil(const std::function<bool()>& done, int seconds = 15);

    TempDir data;
    TempDir content;
    std::vector<std::unique_ptr<Template>> spawned;
    /// Once stopped, the time of day and date that the world reads.
    std::chrono::system_clock::time_point wallClock =
        std::chrono::system_clock::time_point{} + std::chrono::days{20000};
    bool wallClockStopped = false;
    /// The device's language and country for the next Reboot.
    std::string deviceLocale = "en_US";
    std::unique_ptr<World> world;
};

}  // namespace ink

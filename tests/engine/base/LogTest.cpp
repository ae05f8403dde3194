/*
 * Checks that a log line reaches both file and listeners, and that guarded callbacks turn
 * exceptions into log lines.
 */
#include "engine/base/Log.h"
#include "engine/storage/Files.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Log, LinesReachTheFileAndTheListenersAndGuardedCallbacksReportTheirCulprit) {
    const TempDir folder;
    Log::OpenFile(folder.Path() / "logs" / "game.log");
    Log::OpenFile("/proc/no/such/folder/game.log");  // done without, with a warning
    // Created after the file that cannot be opened, so that its warning is not among the captured
    // lines.
    LogCapture log;
    log.ExpectFaults();
    // This quiets the console only; the warning below must still reach file and listener.
    Log::SetConsoleLevel(LogLevel::Fault);
    Log::Warning("{} apples", 3);
    const Trackable culprit;
    bool after = false;
    Guarded(&culprit, [] { throw std::runtime_error("bad apple"); });
    Guarded(&culprit, [&] { after = true; });
    Guarded(nullptr, [] { Ref<Trackable>()->GetLifetime(); });
    Log::SetConsoleLevel(LogLevel::Warning);
    EXPECT_TRUE(after);
    EXPECT_THAT(log.lines, ElementsAre("3 apples", "Trackable: bad apple", HasSubstr("null handle")));
    EXPECT_THAT(ReadWholeFile(folder.Path() / "logs" / "game.log").value_or(""), HasSubstr("warning: 3 apples"));
}

}  // namespace
}  // namespace ink

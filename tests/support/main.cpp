#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/base/Log.h"
#include "support/WorldTest.h"

namespace {

/// Turns every fault in the log into a failure of the running test, unless the test expects faults.
class FaultWatch : public ink::Trackable {
public:
    FaultWatch() {
        ink::Log::Written.Subscribe(this, [](ink::LogLevel level, std::string_view line) {
            if (level == ink::LogLevel::Fault && !ink::LogCapture::IsCapturingFaults()) {
                ADD_FAILURE() << "Fault in the log: " << line;
            }
        });
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const FaultWatch watch;
    const int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // Look for leaks now, while the drawing and sound threads of the outside libraries sit idle, and not at exit,
    // where those libraries tear their threads down under the leak checker's feet and can crash it.
    __lsan_do_leak_check();
#endif
    return result;
}

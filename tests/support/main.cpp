#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}

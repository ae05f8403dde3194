/*
 * Checks coroutines that run in step with the frames: when they start and resume, what they can
 * wait for, who stops them and where their exceptions go. A component starts routines on itself,
 * while StartTask ties one to another owner. Routines note frame numbers or raise counters through
 * pointers, so whatever those point to has to outlive them.
 */
#include "engine/scene/Component.h"
#include "engine/scene/Time.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::ElementsAre;

class Runner : public Component {};

class RoutineTest : public WorldTest {
protected:
    Runner& runner = SceneObject::Create("Runner").AddComponent<Runner>();
    std::vector<std::string> seen;
};

Routine Inner(std::vector<std::string>* seen) {
    seen->push_back("inner begins");
    co_await NextFrame();
    seen->push_back("inner ends");
}

Routine Outer(std::vector<std::string>* seen) {
    seen->push_back("outer begins");
    // The inner routine starts at once, and when it ends the outer one goes on in that same frame.
    co_await Inner(seen);
    seen->push_back(fmt::format("frame {}", Time::Frame()));
    co_await Seconds(0.5f);
    seen->push_back(fmt::format("frame {}", Time::Frame()));
    co_await Seconds(0);
    seen->push_back(fmt::format("frame {}", Time::Frame()));
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    const RoutineHandle handle = runner.StartRoutine(Outer(&seen));
    EXPECT_THAT(seen, ElementsAre("outer begins", "inner begins"));
    RunFrames(40);
    // Half a second is 30 frames, so the wait begun in frame 1 ends in frame 31. Seconds(0) still
    // waits for the next frame, hence 32.
    EXPECT_THAT(seen, ElementsAre("outer begins", "inner begins", "inner ends", "frame 1", "frame 31", "frame 32"));
    EXPECT_FALSE(handle.IsRunning());
}

Routine Count(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, EndsWithItsOwnerAndStopsOnDeactivationButNotOnDisabling) {
    int count = 0;
    const RoutineHandle handle = runner.StartRoutine(Count(&count));
    runner.SetEnabled(false);
    RunFrames(2);
    // One count at the start and one for each of two frames: disabling the component does not hold
    // the routine back.
    EXPECT_EQ(count, 3);
    runner.object().SetActive(false);
    RunFrames(2);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(handle.IsRunning());
    // The routine is refused before its first line, so the counter stays at 3.
    EXPECT_FALSE(runner.StartRoutine(Count(&count)).IsRunning());  // not on an inactive object
    EXPECT_EQ(count, 3);

    auto owner = std::make_unique<Trackable>();
    int taskCount = 0;
    const RoutineHandle task = StartTask(*owner, Count(&taskCount));
    RunFrames(2);
    // Ending the owner stops the task, so the two frames that follow add nothing to 1 + 2.
    owner.reset();
    RunFrames(2);
    EXPECT_EQ(taskCount, 3);
    EXPECT_FALSE(task.IsRunning());
}

// Name and wait are taken by value, because the coroutine outlives the call and references to
// temporaries would dangle.
Routine WaitFor(std::vector<std::string>* seen, std::string name, Wait wait) {
    co_await std::move(wait);
    seen->push_back(fmt::format("{} at {}", name, Time::Frame()));
}

TEST_F(RoutineTest, WaitsForGameTimeRealTimeConditionsAndOtherRoutines) {
    Time::SetScale(0);
    bool flag = false;
    const RoutineHandle game = StartTask(*this, WaitFor(&seen, "game", Seconds(0.1f)));
    const RoutineHandle real = StartTask(*this, WaitFor(&seen, "real", RealSeconds(0.1f)));
    StartTask(*this, WaitFor(&seen, "until", Until([&] { return flag; })));
    StartTask(*this, WaitFor(&seen, "all", WhenAll({game, real})));
    StartTask(*this, WaitFor(&seen, "at once", Until([] { return true; })));
    RunFrames(10);
    flag = true;
    RunFrames(1);
    Time::SetScale(2);
    RunFrames(4);
    // Real time takes six frames for 0.1 s. Game time stands still until frame 11, then covers
    // 2/60 s a frame and needs three, up to 14. A condition that already holds does not wait at
    // all.
    EXPECT_THAT(seen, ElementsAre("at once at 0", "real at 6", "until at 11", "game at 14", "all at 14"));
}

Routine Throwing() {
    co_await NextFrame();
    throw std::runtime_error("routine broke");
}

Routine AwaitThrowing(bool* caught) {
    try {
        co_await Throwing();
    } catch (const std::runtime_error&) {
        *caught = true;
    }
}

TEST_F(RoutineTest, AFailureReachesTheAwaitingRoutineOrIsReported) {
    bool caught = false;
    runner.StartRoutine(AwaitThrowing(&caught));
    LogCapture log;
    log.ExpectFaults();
    runner.StartRoutine(Throwing());
    // Both routines throw in the first frame. The one awaited is caught and leaves no log line;
    // the other has nobody to catch it and is reported with its component and object.
    RunFrames(2);
    EXPECT_TRUE(caught);
    EXPECT_THAT(log.lines, ElementsAre("Runner on Runner: routine broke"));
}

/// Notes its steps beside a routine of its own.
class Stepping : public Component {
public:
    explicit Stepping(std::vector<std::string>* seen) : seen(seen) {}

private:
    void OnStart() override { StartRoutine(Loop(seen)); }
    void Update() override { seen->push_back("update"); }
    void LateUpdate() override { seen->push_back("late"); }
    static Routine Loop(std::vector<std::string>* seen) {
        for (;;) {
            seen->push_back("routine");
            co_await NextFrame();
        }
    }

    std::vector<std::string>* seen;
};

TEST_F(RoutineTest, RoutinesGoOnBetweenUpdateAndLateUpdate) {
    SceneObject::Create("Stepping").AddComponent<Stepping>(&seen);
    RunFrames(2);
    // In the first frame the routine runs up to its wait while starting, so it comes before
    // update. From the second on it resumes between update and late.
    EXPECT_THAT(seen, ElementsAre("routine", "update", "late", "update", "routine", "late"));
}

TEST_F(RoutineTest, AfterCallsOnceInGameTime) {
    int calls = 0;
    runner.After(0.25f, [&] { ++calls; });
    // 0.25 s is 15 frames, so 14 are just too few. The ten that follow leave room for a second
    // call, which must not come.
    RunFrames(14);
    EXPECT_EQ(calls, 0);
    RunFrames(10);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ink

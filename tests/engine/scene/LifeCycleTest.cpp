/*
 * Checks the order in which components get their life cycle hooks, frame steps and destruction,
 * and how game time drives them. Tests build objects, run whole frames and compare a journal of
 * notes with an exact list, so a changed order fails as surely as a lost call; others look at
 * handles or counters. The journal belongs to the fixture and the components hold plain pointers
 * to it, so the world has to end before it does.
 */
#include "engine/base/EnumNames.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes "<object>.<hook>" into a shared journal for every hook and step it sees.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* journal) : journal(journal) {}

    // Called after the step has been noted, so a callback that throws still leaves its component's
    // entry in the journal.
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override {
        Note("destroy");
        if (onDestroy) onDestroy();
    }

private:
    void Update() override {
        Note("update");
        if (onUpdate) onUpdate();
    }
    void Note(const char* hook) { journal->push_back(object().Name() + "." + hook); }

    std::vector<std::string>* journal;
};

class LifeCycleTest : public WorldTest {
protected:
    // Members of a derived class are destroyed before those of its base, so leaving the world to
    // the base destructor would let OnDestroy push into a dead vector.
    ~LifeCycleTest() override { world.reset(); }  // its last hooks still write to the journal

    Recorder& Record(SceneObject& object) { return object.AddComponent<Recorder>(&journal); }
    SceneObject& Make(const char* name, Transform* parent = nullptr) {
        SceneObject& object = SceneObject::Create(name, parent);
        Record(object);
        return object;
    }
    // Hands over the notes made since the previous call and leaves the vector empty; a bare call
    // throws away those of the set-up.
    std::vector<std::string> Journal() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
};

// Root gets its recorder last and still comes first below: activation and steps go from parent to
// child, not by the order of adding.
TEST_F(LifeCycleTest, InactiveTreeCreatesOnFirstActivationAndStartsBeforeTheFirstStep) {
    SceneObject& root = SceneObject::Create("Root");
    root.SetActive(false);
    SceneObject& child = Make("Child", &root.transform());
    Make("Grandchild", &child.transform());
    Record(root);
    EXPECT_THAT(Journal(), IsEmpty());

    root.SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("Root.create", "Root.enable", "Child.create", "Child.enable",
                                       "Grandchild.create", "Grandchild.enable"));
    // Start waits for the first frame after activation and runs through the whole tree before the
    // first update; the second frame brings updates alone.
    RunFrames(2);
    EXPECT_THAT(Journal(), ElementsAre("Root.start", "Child.start", "Grandchild.start", "Root.update", "Child.update",
                                       "Grandchild.update", "Root.update", "Child.update", "Grandchild.update"));

    // Off and on again gives disable and enable but no second create or start, and the grandchild
    // follows its parent.
    child.SetActive(false);
    child.SetActive(true);
    RunFrames(1);
    EXPECT_THAT(Journal(), ElementsAre("Child.disable", "Grandchild.disable", "Child.enable", "Grandchild.enable",
                                       "Root.update", "Child.update", "Grandchild.update"));
}

TEST_F(LifeCycleTest, AComponentSwitchedOffStopsSteppingButStartsOnlyWhenOn) {
    SceneObject& object = SceneObject::Create("Thing");
    Recorder& recorder = Record(object);
    // Adding the component to an active object has already run create and enable, so this brings a
    // disable. Start stays owed until a frame finds the component enabled.
    recorder.SetEnabled(false);
    RunFrames(1);
    EXPECT_THAT(Journal(), ElementsAre("Thing.create", "Thing.enable", "Thing.disable"));
    recorder.SetEnabled(true);
    RunFrames(1);
    EXPECT_THAT(Journal(), ElementsAre("Thing.enable", "Thing.start", "Thing.update"));
}

TEST_F(LifeCycleTest, DestructionWaitsForTheFrameEndAndHandlesReadNullAfterwards) {
    SceneObject& doomed = Make("Doomed");
    SceneObject& child = Make("Child", &doomed.transform());
    SceneObject& killer = Make("Killer");
    const Ref<SceneObject> doomedHandle = &doomed;
    const Ref<Recorder> childRecorder = child.GetComponent<Recorder>();
    bool sawChildInDestroy = false;
    // Shows that a handle to the child's component still works while the parent's OnDestroy runs;
    // it reads null once the frame is over.
    doomed.GetComponent<Recorder>()->onDestroy = [&] { sawChildInDestroy = childRecorder != nullptr; };
    RunFrames(1);
    Journal();

    killer.GetComponent<Recorder>()->onUpdate = [&] {
        Destroy(*doomedHandle);
        Destroy(*doomedHandle);  // twice is once
        // The mark is set at once and reaches the child, although both objects live on until the
        // frame ends.
        EXPECT_TRUE(childRecorder->object().IsBeingDestroyed());
    };
    RunFrames(1);
    // The disables of the whole tree come before its first destroy, and both kinds go from parent
    // to child.
    EXPECT_THAT(Journal(), ElementsAre("Doomed.update", "Child.update", "Killer.update", "Doomed.disable",
                                       "Child.disable", "Doomed.destroy", "Child.destroy"));
    EXPECT_FALSE(doomedHandle);
    EXPECT_FALSE(childRecorder);
    EXPECT_TRUE(sawChildInDestroy);
    EXPECT_EQ(SceneRoots().size(), 1u);
    EXPECT_THROW(doomedHandle->Name(), std::logic_error);
}

TEST_F(LifeCycleTest, DelayedAndSingleComponentDestruction) {
    SceneObject& object = Make("Thing");
    Recorder& second = Record(object);
    const Ref<Recorder> secondHandle = &second;
    Destroy(second);
    Destroy(object, 0.5f);
    RunFrames(1);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(object.Components().size(), 1u);
    const Ref<SceneObject> handle = &object;
    // At 1/60 s a frame, 0.5 s is 30 frames: after 1 + 28 the object is still there, and one more
    // ends it.
    RunFrames(28);
    EXPECT_TRUE(handle);
    RunFrames(1);
    EXPECT_FALSE(handle);

    // Game time: with the clock stopped, a delayed destruction waits.
    SceneObject& frozen = SceneObject::Create("Frozen");
    const Ref<SceneObject> frozenHandle = &frozen;
    Destroy(frozen, 0.1f);
    Time::SetScale(0);
    RunFrames(30);
    EXPECT_TRUE(frozenHandle);
    Time::SetScale(1);
    // 0.1 s of game time is six frames, and the seventh is a margin. The 30 stopped frames count
    // for nothing.
    RunFrames(7);
    EXPECT_FALSE(frozenHandle);
}

TEST_F(LifeCycleTest, HooksThatDestroyDuringDestructionAreFollowedUp) {
    SceneObject& first = Make("First");
    SceneObject& second = Make("Second");
    const Ref<SceneObject> secondHandle = &second;
    // Runs while the frame's destructions are being worked off, so Second joins them late and
    // still has to go in the same frame.
    first.GetComponent<Recorder>()->onDestroy = [&] { Destroy(*secondHandle); };
    Destroy(first);
    RunFrames(1);
    EXPECT_FALSE(secondHandle);
    EXPECT_THAT(SceneRoots(), IsEmpty());
}

TEST_F(LifeCycleTest, ACallbackThatThrowsIsReportedAndTheFrameGoesOn) {
    LogCapture log;
    log.ExpectFaults();
    SceneObject& faulty = Make("Faulty");
    Make("Next");
    // The throw ends this one callback: Next still updates in the same frame, and the log names
    // component type, object and message.
    faulty.GetComponent<Recorder>()->onUpdate = [] { throw std::runtime_error("broken"); };
    RunFrames(1);
    EXPECT_THAT(Journal(), ElementsAre("Faulty.create", "Faulty.enable", "Next.create", "Next.enable", "Faulty.start",
                                       "Next.start", "Faulty.update", "Next.update"));
    EXPECT_THAT(log.lines, ElementsAre("Recorder on Faulty: broken"));
}

TEST_F(LifeCycleTest, WorldEndDestroysEverythingWithItsHooks) {
    Make("Left");
    Reboot();
    EXPECT_THAT(Journal(), ElementsAre("Left.create", "Left.enable", "Left.disable", "Left.destroy"));
    EXPECT_THAT(SceneRoots(), IsEmpty());
}

/// Counts its steps; it steps in Update only while told to.
class Stepper : public Component {
public:
    Stepper() { SetUpdating(false); }
    void Want(bool value) { SetUpdating(value); }

    int fixed = 0;
    int updates = 0;
    float fixedDelta = 0;

private:
    void FixedUpdate() override {
        ++fixed;
        fixedDelta = Time::Delta();
    }
    void Update() override { ++updates; }
};

TEST_F(LifeCycleTest, PhysicsStepsKeepTheirLengthAndUpdateStepsOnlyWhenWanted) {
    Stepper& stepper = SceneObject::Create("Stepper").AddComponent<Stepper>();
    RunFrames(60);
    // 60 frames of 1/60 s make one second, which holds 50 physics steps of 0.02 s.
    EXPECT_EQ(stepper.fixed, 50);
    EXPECT_EQ(stepper.fixedDelta, Time::fixedDelta);
    EXPECT_EQ(stepper.updates, 0);
    stepper.Want(true);
    Time::SetScale(10);
    RunFrames(3);
    // Three frames at scale 10 cover 3 * 10 / 60 = 0.5 s, thus 25 more steps: a higher scale means
    // more steps, not longer ones.
    EXPECT_EQ(stepper.fixed, 75);
    EXPECT_EQ(stepper.updates, 3);
    stepper.Want(false);
    Time::SetScale(0);
    RunFrames(3);
    EXPECT_EQ(stepper.fixed, 75);
    EXPECT_EQ(stepper.updates, 3);
}

/// Steps that a class does not override leave the lists after one frame.
class Idle : public Component {};

TEST_F(LifeCycleTest, FiveThousandIdleObjectsLeaveTheFrameSteps) {
    for (int i = 0; i < 5000; ++i) SceneObject::Create("Idle").AddComponent<Idle>();
    // One component with real steps, so that the counts below cannot pass on empty lists. It
    // overrides no LateUpdate, hence the 0 for Late.
    SceneObject::Create("Stepper").AddComponent<Stepper>().Want(true);
    RunFrames(2);
    // Nothing of the idle objects is left to visit; only the stepper's own steps remain.
    const SceneGraph& graph = Service<SceneGraph>();
    EXPECT_EQ(graph.Stepping(SceneGraph::Fixed), 1u);
    EXPECT_EQ(graph.Stepping(SceneGraph::Update), 1u);
    EXPECT_EQ(graph.Stepping(SceneGraph::Late), 0u);
    // What a frame of them costs is the bench's to show.
}

/// Notes the name of its phase whenever the world runs it.
template <Phase when>
class PhaseNote final : public System {
public:
    explicit PhaseNote(std::vector<std::string>* journal) : System(when), journal(journal) {}
    void Step() override { journal->push_back(std::string(EnumName(when))); }

private:
    std::vector<std::string>* journal;
};

/// Notes its own steps and those of a routine and a tween of its own; it destroys itself late in the second frame.
class EveryStep : public Component {
public:
    explicit EveryStep(std::vector<std::string>* journal) : journal(journal) {}

protected:
    void OnStart() override {
        StartRoutine(Loop());
        TweenValue(*this, 0.0f, 1.0f, 10.0f, [this](float) { journal->push_back("tween"); });
    }
    void OnDestroy() override { journal->push_back("destroy"); }

private:
    void FixedUpdate() override { journal->push_back("fixed"); }
    void Update() override { journal->push_back("update"); }
    void LateUpdate() override {
        journal->push_back("late");
        // Asked for in LateUpdate, so the destroy note has to fall between "late" and the FrameEnd
        // system.
        if (Time::Frame() == 2) Destroy(object());
    }
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            journal->push_back("routine");
        }
    }

    std::vector<std::string>* journal;
};

TEST_F(LifeCycleTest, AFrameRunsPhysicsInputUpdateRoutinesTweensLateUpdateAndDestructionInOrder) {
    // Installed in the reverse of the order expected below, so the result cannot come from running
    // systems in the order of installing.
    world->Install(std::make_shared<PhaseNote<Phase::FrameEnd>>(&journal));
    world->Install(std::make_shared<PhaseNote<Phase::Animation>>(&journal));
    world->Install(std::make_shared<PhaseNote<Phase::Navigation>>(&journal));
    world->Install(std::make_shared<PhaseNote<Phase::Services>>(&journal));
    world->Install(std::make_shared<PhaseNote<Phase::Interface>>(&journal));
    world->Install(std::make_shared<PhaseNote<Phase::Input>>(&journal));
    world->Install(std::make_shared<PhaseNote<Phase::Physics>>(&journal));
    SceneObject::Create("Thing").AddComponent<EveryStep>(&journal);
    RunFrames(1);  // the first frame is shorter than a physics step
    Journal();
    // Two frames make 2/60 = 0.033 s, which is past one physics step of 0.02 s but short of two.
    RunFrames(1);
    EXPECT_THAT(Journal(), ElementsAre("fixed", "Physics", "Input", "Interface", "Services", "update", "routine",
                                       "tween", "Navigation", "Animation", "late", "destroy", "FrameEnd"));
}

TEST_F(LifeCycleTest, FocusLossStopsFramesAndDropsTheGap) {
    RunFrames(3);
    world->SetFocused(false);
    // These ten frames are neither counted nor made up for later: one frame after focus returns,
    // real time stands at four frames.
    RunFrames(10);
    EXPECT_EQ(Time::Frame(), 3);
    world->SetFocused(true);
    RunFrames(1);
    EXPECT_NEAR(Time::Real(), 4 * Time::realDelta, 1e-6);
}

TEST_F(LifeCycleTest, TimeScaleAppliesFromTheNextFrameAndStopsAtTen) {
    RunFrames(1);
    Time::SetScale(3);
    EXPECT_FLOAT_EQ(Time::Delta(), Time::realDelta);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::Delta(), 3 * Time::realDelta);
    Time::SetScale(50);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::Scale(), 10);
    // Game time adds frames at scale 1, 3 and 10, the last cut down from 50; real time counts the
    // same three frames unscaled.
    EXPECT_NEAR(Time::Now(), (1 + 3 + 10) * Time::realDelta, 1e-6);
    EXPECT_NEAR(Time::Real(), 3 * Time::realDelta, 1e-6);
}

}  // namespace
}  // namespace ink

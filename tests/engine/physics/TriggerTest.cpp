#include <functional>
#include <set>

#include "Scenery.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using namespace scenery;

/// Writes down every contact hook that reaches its object.
class Recorder final : public Component {
public:
    std::vector<std::string> calls;
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

private:
    void OnTriggerEnter(Collider& other) override { calls.push_back("enter " + other.object().Name()); }
    void OnTriggerStay(Collider& other) override { calls.push_back("stay " + other.object().Name()); }
    void OnTriggerExit(Collider& other) override { calls.push_back("exit " + other.object().Name()); }
};

class TriggerTest : public WorldTest {
protected:
    /// A kinematic trigger zone of 1 m, as a walking person carries to open doors.
    BoxCollider& Zone(Vec3 position) {
        BoxCollider& zone = Block("Zone", position, Vec3{1});
        zone.SetTrigger(true);
        RigidBody& body = zone.object().AddComponent<RigidBody>();
        body.SetKinematic(true);
        zone.object().AddComponent<Recorder>();
        return zone;
    }
    static Recorder& Of(Collider& collider) { return *collider.GetComponent<Recorder>(); }

    /// What the recorder's enters and exits say is inside now, by name.
    static std::set<std::string> Inside(const Recorder& recorder) {
        std::set<std::string> inside;
        for (const std::string& call : recorder.calls) {
            if (call.starts_with("enter ")) inside.insert(call.substr(6));
            if (call.starts_with("exit ")) inside.erase(call.substr(5));
        }
        return inside;
    }
};

TEST_F(TriggerTest, AKinematicTriggerEntersStaysAndExitsAStaticColliderOnBothSides) {
    BoxCollider& shelf = Block("Shelf", {0, 0.5f, 5}, Vec3{1});
    shelf.object().AddComponent<Recorder>();
    BoxCollider& zone = Zone({0, 0.5f, 3});
    Physics::SetAutoSimulation(false);

    Physics::Simulate(2);
    EXPECT_TRUE(Of(zone).calls.empty());

    zone.transform().SetPosition({0, 0.5f, 4.5f});
    Physics::Simulate(1);
    EXPECT_THAT(Of(zone).calls, testing::ElementsAre("enter Shelf", "stay Shelf"));
    EXPECT_THAT(Of(shelf).calls, testing::ElementsAre("enter Zone", "stay Zone"));
    Physics::Simulate(3);
    EXPECT_EQ(Of(zone).Count("stay Shelf"), 4);
    EXPECT_EQ(Of(zone).Count("enter Shelf"), 1);

    zone.transform().SetPosition({0, 0.5f, 6});  // flush with the shelf: that is no overlap
    Physics::Simulate(2);
    EXPECT_EQ(Of(zone).Count("exit Shelf"), 1);
    EXPECT_EQ(Of(shelf).Count("exit Zone"), 1);
    EXPECT_EQ(Of(zone).Count("stay Shelf"), 4);
}

TEST_F(TriggerTest, OnlyAPairInWhichOneSideMovesOrWalksIsReported) {
    BoxCollider& still = Block("StillTrigger", {0, 0.5f, 5}, Vec3{2});
    still.SetTrigger(true);
    still.object().AddComponent<Recorder>();
    Block("Shelf", {0, 0.5f, 5}, Vec3{1});      // static: no report
    BoxCollider& zone = Zone({0, 0.5f, 5.5f});  // a kinematic trigger meets another trigger
    CharacterController& walker = Place<CharacterController>("Walker", {0.5f, 1, 5});  // no body needed
    RunFrames(3);                                                                      // the steps run with the frames

    EXPECT_EQ(Of(still).Count("enter Shelf"), 0);
    EXPECT_EQ(Of(still).Count("enter Zone"), 1);
    EXPECT_EQ(Of(still).Count("enter Walker"), 1);
    EXPECT_EQ(Of(zone).Count("enter StillTrigger"), 1);
    EXPECT_EQ(Of(zone).Count("enter Shelf"), 1);
    EXPECT_EQ(Of(zone).Count("enter Walker"), 1);

    // The walker's collider switched off leaves every trigger.
    walker.SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(Of(still).Count("exit Walker"), 1);
    EXPECT_EQ(Of(zone).Count("exit Walker"), 1);
}

TEST_F(TriggerTest, AKinematicTriggerThatStandsStillFollowsEveryChangeAmongStillColliders) {
    // A room's volume stands still for many steps while still colliders around it move, come, go and change.
    BoxCollider& early = Block("Early", {9, 0.5f, 0}, Vec3{1});  // comes before the others, and goes
    BoxCollider& zone = Zone({0, 0.5f, 0});
    BoxCollider& shelf = Block("Shelf", {0, 0.5f, 5}, Vec3{1});
    BoxCollider& sign = Block("Sign", {0.2f, 0.5f, 0}, Vec3{0.2f});
    BoxCollider& walker = Block("Walker", {0, 0.5f, -5}, Vec3{0.5f});
    walker.SetTrigger(true);  // a still trigger that is carried around, as a customer's
    Physics::SetAutoSimulation(false);
    Physics::Simulate(2);
    ASSERT_EQ(Inside(Of(zone)), (std::set<std::string>{"Sign"}));

    struct Case {
        const char* change;
        std::set<std::string> inside;  // afterwards
        std::function<void()> make;
    };
    const auto put = [](Collider& collider, Vec3 at) {
        return [&collider, at] { collider.transform().SetPosition(at); };
    };
    const auto recentre = [](Collider& collider, Vec3 center) {
        return [&collider, center] { collider.SetCenter(center); };
    };
    const auto giveBody = [&] { sign.object().AddComponent<RigidBody>().SetKinematic(true); };
    const Case cases[] = {
        {"a still collider moves in", {"Shelf", "Sign"}, put(shelf, {0, 0.5f, 0.5f})},
        {"a still trigger walks in", {"Shelf", "Sign", "Walker"}, put(walker, {0, 0.5f, -0.4f})},
        {"one moves out", {"Sign", "Walker"}, put(shelf, {0, 0.5f, 5})},
        {"one grows out of reach", {"Walker"}, recentre(sign, {0, 3, 0})},
        {"one is switched off", {}, [&] { walker.SetEnabled(false); }},
        {"one that came earlier goes", {}, [&] { Destroy(early.object()); }},
        {"one is switched on inside", {"Walker"}, [&] { walker.SetEnabled(true); }},
        {"one comes back after the places moved", {"Sign", "Walker"}, recentre(sign, {0, 0, 0})},
        {"one gets a body of its own", {"Sign", "Walker"}, giveBody},
        {"the body moves it out", {"Walker"}, put(sign, {0, 0.5f, 7})},
    };
    for (const Case& step : cases) {
        step.make();
        RunFrames(1);  // a destroyed object goes at the frame's end
        Physics::Simulate(2);
        EXPECT_EQ(Inside(Of(zone)), step.inside) << step.change;
    }
    // Switched off and on, it left and came back once; no step reported it afresh while it stayed.
    EXPECT_EQ(Of(zone).Count("enter Walker"), 2);
    EXPECT_EQ(Of(zone).Count("exit Walker"), 1);
}

TEST_F(TriggerTest, HooksReachTheBodysObjectAndADestroyedColliderJustGoes) {
    BoxCollider& shelf = Block("Shelf", {0, 0.5f, 5}, Vec3{1});
    // The trigger sits on a child of the body, which hears of it too.
    SceneObject& carrier = SceneObject::Create("Carrier");
    carrier.AddComponent<RigidBody>().SetKinematic(true);
    Recorder& carrierEar = carrier.AddComponent<Recorder>();
    SceneObject& probe = SceneObject::Create("Probe", &carrier.transform());
    BoxCollider& sensor = probe.AddComponent<BoxCollider>();
    sensor.SetTrigger(true);
    carrier.transform().SetPosition({0, 0.5f, 5});
    Physics::SetAutoSimulation(false);
    Physics::Simulate(1);
    EXPECT_EQ(carrierEar.Count("enter Shelf"), 1);

    Destroy(shelf.object());
    RunFrames(1);
    Physics::Simulate(2);
    EXPECT_EQ(carrierEar.Count("exit Shelf"), 0);
    EXPECT_EQ(carrierEar.Count("stay Shelf"), 1);
}

TEST_F(TriggerTest, HooksComeInTheOrderTheCollidersWereMadeWhateverTheirAddresses) {
    // Blocks made into the memory of destroyed ones lie at addresses in another order than they were made in: an
    // order by address would differ from run to run, and with it everything the hooks set going.
    std::vector<SceneObject*> fillers;
    for (int i = 0; i < 12; ++i) fillers.push_back(&Block("Filler", {0, 0.5f, 20}, Vec3{0.2f}).object());
    for (SceneObject* filler : fillers) Destroy(*filler);
    RunFrames(1);
    std::vector<std::string> made;
    std::vector<uintptr_t> addresses;
    for (int i = 0; i < 12; ++i) {
        made.push_back("enter Shelf " + std::to_string(i));
        BoxCollider& shelf = Block("Shelf " + std::to_string(i), {0.05f * static_cast<float>(i), 0.5f, 5}, Vec3{0.2f});
        addresses.push_back(reinterpret_cast<uintptr_t>(&shelf));
    }
    // The sanitizers' allocator holds freed memory back, so there the blocks lie in the order they were made and the
    // case cannot be set up.
    if (std::is_sorted(addresses.begin(), addresses.end()))
        GTEST_SKIP() << "the blocks lie in the order they were made";
    BoxCollider& zone = Zone({0.3f, 0.5f, 5});
    Physics::SetAutoSimulation(false);
    Physics::Simulate(1);
    std::vector<std::string> entered;
    for (const std::string& call : Of(zone).calls) {
        if (call.starts_with("enter ")) entered.push_back(call);
    }
    EXPECT_EQ(entered, made);
}

}  // namespace
}  // namespace ink

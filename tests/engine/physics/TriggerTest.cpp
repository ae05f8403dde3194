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

}  // namespace
}  // namespace ink

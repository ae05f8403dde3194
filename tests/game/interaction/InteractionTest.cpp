/*
 * Drives the interaction system through a small simulated room: the tests aim, tap, hold, grab,
 * throw and lock, then check focus, outline, layers and physics state. The fixture spawns the room
 * and runs two frames, so a test body starts with the can in front of the eye already focused.
 * Taps go in as mouse events at screen points and take effect when frames run, which is why steps
 * are separated by RunFrames or RunSeconds. Loops that spawn a target destroy it and run a frame
 * before the next case, so that cases do not see each other's objects.
 */
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/GameLayers.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/GrabbedObject.h"
#include "game/interaction/InteractionSystem.h"
#include "support/WorldTest.h"

namespace ink {

/// Counts what reaches it, and may drop the interaction system's focus from its own reaction, as a worker does when
/// its dialog opens.
class TestTarget final : public Interactable {
public:
    // The base goes first so that fields such as interactionOnMouseUp and canInteractWithoutAim,
    // which the tests set in JSON under TestTarget, are still read. The two added here choose the
    // reaction to a tap.
    void Describe(Fields& fields) override {
        Interactable::Describe(fields);
        fields("clearsFocus", clearsFocus)("destroysItself", destroysItself);
    }
    // Counts before reacting, so the tap is recorded even if the target then destroys itself. With
    // both switches on, the focus is dropped while the object still exists, and nothing of the
    // target is touched after Destroy.
    void OnInteractionAction(InteractionSystem& sourceContext) override {
        ++taps;
        if (clearsFocus) sourceContext.ClearToInteract();
        if (destroysItself) Destroy(object());
    }
    bool SupportsLongClick() override { return true; }
    void HandleLongClick() override { ++longClicks; }
    void LongClickEndBeforeFire(float held) override { endedEarlyAfter = held; }

    bool clearsFocus = false;
    bool destroysItself = false;
    int taps = 0;
    int longClicks = 0;
    // Negative means that no press was called off. Any value from 0 up counts as a call, so a
    // press that ended after 0 s would be noticed too.
    float endedEarlyAfter = -1;
};

// Lets the JSON in the tests below name TestTarget as a component.
INK_REGISTER(TestTarget);

namespace {

/// A floor, an eye looking along z at a can 2 m away, and a wall between them whose collider starts switched off.
constexpr std::string_view room = R"({
  "name": "Room",
  "children": [
    { "name": "Floor", "layer": 11, "position": [0, -0.05, 0],
      "components": { "BoxCollider": { "size": [30, 0.1, 30] } } },
    { "name": "Eye", "position": [0, 0.06, 0], "components": { "Camera": { "main": true } },
      "children": [ { "name": "Aim", "position": [0, 0, 1] }, { "name": "Hand", "position": [0.3, -0.02, 0.5] } ] },
    { "name": "Interaction", "template": "templates/interactables/interaction",
      "components": { "InteractionSystem": { "RayStart": "Eye", "RayPoint": "Aim", "PlayerCamera": "Eye",
                                             "GrabPosition": "Hand" } } },
    { "name": "Wall", "position": [0, 0, 1], "components": { "BoxCollider": { "size": [4, 4, 0.2], "enabled": false } } },
    { "name": "Can", "template": "templates/interactables/can-koko", "position": [0, 0, 2] }
  ]
})";

class InteractionTest : public WorldTest {
protected:
    // The system is fetched after the spawn because the room brings it along. The two frames let
    // it pick up the can, which several tests rely on as their starting state.
    InteractionTest() {
        Spawn(room);
        system = InteractionSystem::Instance;
        can = FindObject("Room/Can")->GetComponent<GrabbedObject>();
        RunFrames(2);
    }

    // Looks the object up by path on each call and dereferences the result at once, so the path
    // must match the names in the room's JSON. The same goes for Aim.
    Collider& Wall() { return *FindObject("Room/Wall")->GetComponent<Collider>(); }
    Transform& Aim() { return FindObject("Room/Eye/Aim")->transform(); }

    /// Points the aim at an object and taps where it is seen.
    void AimAndTap(const Component& target, Vec3 lift = Vec3{0, 0.05f, 0}) {
        // The lift moves the point off the object's origin: for the can at (0, 0, 2) the default
        // gives (0, 0.05, 2).
        const Vec3 point = target.transform().Position() + lift;
        Aim().SetPosition(point);
        // The focus follows the aim when a frame runs, so without this frame the tap would meet
        // the focus of the previous aim.
        RunFrames(1);
        const Vec3 screen = Camera::Main()->WorldToScreenPoint(point);
        // Press and release both arrive before the next frame, which makes this the shortest tap
        // there is. A held press has to be built by hand, as the long press test does.
        Service<Input>().OnMouseButton(MouseButton::Left, true, Vec2(screen));
        Service<Input>().OnMouseButton(MouseButton::Left, false, Vec2(screen));
        RunFrames(1);
    }

    // An object may have no outline component or have one that is switched off; both count as not
    // outlined.
    bool Outlined(const Interactable& target) {
        const Outline* outline = target.object().GetComponent<Outline>();
        return outline && outline->IsEnabled();
    }

    Ref<InteractionSystem> system;
    Ref<GrabbedObject> can;
};

TEST_F(InteractionTest, OnlyAWallOnTheSolidLayerHidesWhatLiesBehindIt) {
    struct Case {
        int wallLayer;
        bool hidden;
    };
    for (const Case& c : {Case{layers::solid, true}, Case{layers::wall, false}}) {
        SCOPED_TRACE(c.wallLayer);
        Wall().object().SetLayer(c.wallLayer);
        Wall().SetEnabled(true);
        // Dropping the focus forces a fresh pick. Without it the can, focused since the
        // constructor, would keep the focus in spite of the wall, and the solid case would fail.
        system->ClearToInteract();
        RunFrames(2);
        // Compares two truths at once: on the solid layer the focus must be null and the outline
        // off, on the other layer the can must be focused and outlined.
        EXPECT_EQ(system->CurrentToInteract() == nullptr, c.hidden);
        EXPECT_EQ(Outlined(*can), !c.hidden);
    }
}

TEST_F(InteractionTest, InViewTheObjectIsOutlinedInGreenAndAWallThatComesLaterKeepsTheFocus) {
    Wall().SetEnabled(true);
    // Done before subscribing, so the loss of the focus gained in the constructor does not end up
    // in the recorded list.
    system->ClearToInteract();
    std::vector<bool> focus;
    can->FocusChanged.Subscribe(this, [&](bool gained) { focus.push_back(gained); });
    RunFrames(2);
    EXPECT_EQ(system->CurrentToInteract(), nullptr);
    EXPECT_FALSE(Outlined(*can));

    Wall().SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(system->CurrentToInteract(), can.get());
    ASSERT_TRUE(Outlined(*can));
    const Outline& outline = *can->object().GetComponent<Outline>();
    EXPECT_EQ(outline.mode, OutlineMode::OutlineAll);
    EXPECT_EQ(outline.color, colors::green);
    EXPECT_EQ(outline.width, 5);
    EXPECT_TRUE(can->ReadyForInteraction);

    // The occlusion ray is only cast when the aimed object changes.
    Wall().SetEnabled(true);
    RunFrames(2);
    EXPECT_EQ(system->CurrentToInteract(), can.get());

    Aim().SetPosition({0, 3, 1});  // at the sky
    RunFrames(1);
    EXPECT_EQ(system->CurrentToInteract(), nullptr);
    EXPECT_FALSE(Outlined(*can));
    // One gain when the wall went and one loss at the sky. The wall that came back in between
    // raised no event, or there would be more entries.
    EXPECT_THAT(focus, testing::ElementsAre(true, false));
}

TEST_F(InteractionTest, ATapBringsTheObjectToTheHandInATenthOfASecondsThreeAndAThrowLetsItFlyToBeTakenAgain) {
    std::vector<GrabbedObject*> grabbed, thrown;
    system->OnObjectGrabbed.Subscribe(this, [&](GrabbedObject* obj) { grabbed.push_back(obj); });
    system->OnGrabbedThrowed.Subscribe(this, [&](GrabbedObject* obj) { thrown.push_back(obj); });
    EXPECT_TRUE(can->GetAvailableActions(*system).empty()) << "lying loose, it offers nothing";
    AimAndTap(*can);

    ASSERT_EQ(system->CurrentGrabbedObject.get(), can.get());
    EXPECT_THAT(grabbed, testing::ElementsAre(can.get()));
    EXPECT_EQ(system->CurrentToInteract(), nullptr);
    EXPECT_FALSE(Outlined(*can));
    EXPECT_TRUE(can->IsGrabbed());
    EXPECT_FALSE(can->CanInteract());
    // While carried, the can has its collider off and its body kinematic. The throw has to undo
    // both, which is checked further down.
    EXPECT_FALSE(can->GetComponent<Collider>()->IsEnabled());
    EXPECT_TRUE(can->GetComponent<RigidBody>()->IsKinematic());
    EXPECT_EQ(can->object().Layer(), layers::tool);
    EXPECT_EQ(can->transform().Parent(), &FindObject("Room/Eye/Hand")->transform());

    // Samples the 0.3 s move at half time and at its end. The can starts about 1.5 m from the
    // hand, from (0, 0, 2) to (0.3, 0.04, 0.5), so it must still be well off at first and in place
    // after the second half.
    RunSeconds(0.15f);
    EXPECT_GT(glm::length(can->transform().LocalPosition()), 0.1f) << "still on its way";
    RunSeconds(0.15f);
    EXPECT_LT(glm::length(can->transform().LocalPosition()), 1e-4f);
    // The dot product of two unit quaternions is 1 when they are equal, so the can has taken on
    // the hand's rotation as well as its place.
    EXPECT_NEAR(glm::dot(can->transform().LocalRotation(), noRotation), 1, 1e-5f);
    const auto actions = can->GetAvailableActions(*system);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]->ActionType(), ActionType::THROW);

    // AimAndTap left the aim at the can's old place. This sets it level with the eye and 1 m ahead
    // along z before the throw.
    Aim().SetPosition({0, 0.06f, 1});
    system->PerformAction(ActionType::THROW);
    EXPECT_THAT(thrown, testing::ElementsAre(can.get()));
    EXPECT_EQ(system->CurrentGrabbedObject.get(), nullptr);
    // The can started under Room, but a throw leaves it without a parent instead of putting it
    // back there.
    EXPECT_EQ(can->transform().Parent(), nullptr);
    EXPECT_EQ(can->object().Layer(), layers::interactable);
    EXPECT_TRUE(can->GetComponent<Collider>()->IsEnabled());
    EXPECT_TRUE(can->CanInteract());
    EXPECT_FALSE(can->GetComponent<RigidBody>()->IsKinematic());
    EXPECT_TRUE(can->GetComponent<RigidBody>()->UsesGravity());
    const Vec3 from = can->transform().Position();
    // Short enough to catch the can while it is still rising; the 3 s below give it time to come
    // down.
    RunSeconds(0.1f);
    EXPECT_GT(can->transform().Position().y, from.y) << "thrown up and forward";
    EXPECT_GT(can->transform().Position().z, from.z);

    RunSeconds(3);
    // The floor's box is 0.1 high around y = -0.05, so its top lies at 0 and a can resting on it
    // stays below 0.1.
    EXPECT_LT(can->transform().Position().y, 0.1f) << "landed";
    EXPECT_GT(can->transform().Position().z, 1.5f);
    // The can's position is read afresh here, so the second grab works wherever it came to rest.
    // Two entries in the list show that the event is raised for this grab too.
    AimAndTap(*can, Vec3{0, 0.03f, 0});
    EXPECT_EQ(system->CurrentGrabbedObject.get(), can.get());
    EXPECT_EQ(grabbed.size(), 2u);
}

TEST_F(InteractionTest, AThrowWhileTheObjectIsStillOnItsWayToTheHandLetsItGoFromWhereItIs) {
    AimAndTap(*can);
    // A third of the way through the 0.3 s move. The 0.25 s after the throw outlast the remaining
    // 0.2 s, so a move left running would have had time to pull the can back and show up as a
    // smaller z.
    RunSeconds(0.1f);
    const Vec3 from = can->transform().Position();
    system->PerformAction(ActionType::THROW);
    RunSeconds(0.25f);
    EXPECT_GT(can->transform().Position().z, from.z) << "flying on, not drawn back towards the hand's place";
}

TEST_F(InteractionTest, WithSomethingInTheHandsNothingElseCanBeFocusedOrTapped) {
    AimAndTap(*can);
    ASSERT_EQ(system->CurrentGrabbedObject.get(), can.get());
    SceneObject& other = Spawn(R"({ "template": "templates/interactables/milk", "position": [0.5, 0, 2] })");
    auto* milk = other.GetComponent<GrabbedObject>();
    // A complete tap, not just an aim, so both halves are covered: the milk gains no focus, and
    // the tap neither swaps the carried can nor picks up the milk.
    AimAndTap(*milk);
    EXPECT_EQ(system->CurrentToInteract(), nullptr);
    EXPECT_EQ(system->CurrentGrabbedObject.get(), can.get());
    EXPECT_FALSE(milk->IsGrabbed());
}

/// The reaction to a tap may drop the focus or destroy the object; the tap must not go on with it.
TEST_F(InteractionTest, ATapWhoseReactionClearsTheFocusEndsWithIt) {
    for (const char* fields :
         {R"("clearsFocus": true)", R"("destroysItself": true)", R"("clearsFocus": true, "destroysItself": true)"}) {
        SCOPED_TRACE(fields);
        // The case's text is pasted in after a comma inside the TestTarget block, so it has to be
        // a non-empty run of valid JSON members.
        SceneObject& object = Spawn(std::string(R"({ "layer": 6, "position": [0.4, 0.05, 2], "components": {
            "BoxCollider": { "size": 0.1 }, "MeshRenderer": { "model": "models/cardbox" },
            "TestTarget": { "ToOutline": ".", )") +
                                    fields + "} } }");
        // The object may be gone once the tap is over. A Ref tests false then, where a raw pointer
        // would dangle, and the checks below depend on that.
        Ref<SceneObject> handle = &object;
        Ref<TestTarget> target = object.GetComponent<TestTarget>();
        int lost = 0;
        // The handler writes to a counter that lives for one pass, so the target must be destroyed
        // before the pass ends. A gain adds 0 and a loss adds 1.
        target->FocusChanged.Subscribe(this, [&](bool gained) { lost += gained ? 0 : 1; });
        AimAndTap(*target);
        if (target) {
            EXPECT_EQ(target->taps, 1);
            // ClearToInteract inside the reaction already reports the loss. A tap that carried on
            // with the old focus could report it a second time.
            EXPECT_EQ(lost, 1);
        }
        EXPECT_EQ(system->CurrentToInteract(), nullptr);
        if (handle) Destroy(*handle);
        RunFrames(1);
    }
}

TEST_F(InteractionTest, ATapWithoutAimNeedsTheObjectToBeTappableAtAll) {
    system->ShowAim(false);
    system->ClearToInteract();
    EXPECT_FALSE(FindObject("Room/Eye/Aim")->IsActiveSelf());
    for (const bool canInteract : {false, true}) {
        SCOPED_TRACE(canInteract);
        SceneObject& object = Spawn(R"({ "layer": 6, "position": [0.6, 0.05, 2.5], "components": {
            "BoxCollider": { "size": 0.2 }, "TestTarget": { "canInteractWithoutAim": true } } })");
        auto* target = object.GetComponent<TestTarget>();
        // The target's own switch is the one thing that differs between the two passes, so it
        // alone decides whether the tap counts.
        target->SetCanInteract(canInteract);
        AimAndTap(*target);
        // Null in both passes: with the aim hidden, the tap reaches the target without giving it
        // the focus first.
        EXPECT_EQ(system->CurrentToInteract(), nullptr);
        EXPECT_EQ(target->taps, canInteract ? 1 : 0);
        Destroy(object);
        RunFrames(1);
    }
}

/// However a carry ends, every renderer of the piece is back on the layer it had before, so nothing placed or dropped
/// is drawn over the walls.
TEST_F(InteractionTest, EveryWayOutOfTheHandsGivesEachRendererItsOwnLayerBack) {
    enum class End { Throw, Leave, Reset };
    for (const End end : {End::Throw, End::Leave, End::Reset}) {
        SCOPED_TRACE(static_cast<int>(end));
        // The root is on layer 6 and its child on layer 20, so restoring one remembered layer to
        // the whole piece would fail. There is no RigidBody here, which matters for the last
        // check.
        SceneObject& piece = Spawn(R"({ "layer": 6, "position": [1, 0, 3], "components": {
            "MeshRenderer": { "model": "models/cardbox" }, "BoxCollider": { "size": 0.4 }, "GrabbedObject": {} },
          "children": [ { "name": "Top", "layer": 20, "components": { "MeshRenderer": { "model": "models/cardbox" } } } ] })");
        auto* obj = piece.GetComponent<GrabbedObject>();
        SceneObject& top = piece.transform().Find("Top")->object();
        // Picked up as furniture is for moving: without the move into the hands.
        system->GrabObject(*obj, end == End::Throw, true);
        EXPECT_EQ(piece.Layer(), layers::tool);
        EXPECT_EQ(top.Layer(), layers::tool);
        switch (end) {
            case End::Throw:
                system->PerformAction(ActionType::THROW);
                break;
            case End::Leave:
                system->LeaveGrabbed(*obj);
                break;
            case End::Reset:
                system->ResetGrabbed();
                break;
        }
        EXPECT_EQ(system->CurrentGrabbedObject.get(), nullptr);
        EXPECT_EQ(piece.Layer(), layers::interactable);
        EXPECT_EQ(top.Layer(), 20);
        // The record of changed layers must be used up, or entries of this piece would outlast it
        // and still be there at the next grab.
        EXPECT_TRUE(system->grabbedObjectChangedLayer().empty());
        // Let go without a body of its own, it gets one and falls.
        EXPECT_EQ(piece.GetComponent<RigidBody>() != nullptr, end != End::Reset);
        Destroy(piece);
        RunFrames(1);
    }
}

TEST_F(InteractionTest, AHeldPressTapsOnReleaseOrBecomesALongPressOrIsCalledOffBySliding) {
    struct Case {
        const char* name;
        float holdSeconds;
        Vec2 slide;
        int taps, longClicks;
        bool endedEarly;
        /// The game's speed: a press is timed in real time, so that a quick tap stays a tap at any speed.
        float timeScale = 1;
    };
    // The long press falls between 1 s and 1.6 s. At 1 s the release makes a tap; at 1.6 s the
    // long press has fired and the release adds no tap. A slide of 40 pixels is past the scope of
    // 12.8, so it gives neither. At ten times the speed 1 s would be 10 s of game time, and a
    // press timed that way would wrongly turn long.
    const Case cases[] = {
        {"released after 1 s", 1.0f, {0, 0}, 1, 0, false},
        {"held for 1.5 s", 1.6f, {0, 0}, 0, 1, false},
        {"slid beyond the press scope", 0.5f, {40, 0}, 0, 0, true},
        {"released after 1 s at ten times the speed", 1.0f, {0, 0}, 1, 0, false, 10},
        {"held for 1.5 s at ten times the speed", 1.6f, {0, 0}, 0, 1, false, 10},
    };
    EXPECT_FLOAT_EQ(InteractionSystem::PressScope, 12.8f) << "a hundredth of 1280 pixels";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scale is shared by the whole game and not tied to the spawned object, so the pass
        // sets it back to 1 when done.
        Time::SetScale(c.timeScale);
        SceneObject& object = Spawn(R"({ "layer": 6, "position": [0.6, 0.05, 2.5], "components": {
            "BoxCollider": { "size": 0.2 }, "TestTarget": { "interactionOnMouseUp": true } } })");
        auto* target = object.GetComponent<TestTarget>();
        const Vec3 point = target->transform().Position();
        Aim().SetPosition(point);
        RunFrames(1);
        ASSERT_EQ(system->CurrentToInteract(), target);
        const Vec2 screen(Camera::Main()->WorldToScreenPoint(point));
        Service<Input>().OnMouseButton(MouseButton::Left, true, screen);
        // The press needs a frame of its own to start the check for a long press; with the release
        // sent along it would be a plain tap.
        RunFrames(1);
        EXPECT_TRUE(target->IsCheckingLongClick());
        EXPECT_FALSE(target->CanBeInteracted(*system)) << "a second tap does nothing meanwhile";
        // For the cases without a slide this moves the pointer to where it already is.
        Service<Input>().OnMouseMove(screen + c.slide);
        RunSeconds(c.holdSeconds);
        Service<Input>().OnMouseButton(MouseButton::Left, false, screen + c.slide);
        RunFrames(2);
        EXPECT_EQ(target->taps, c.taps);
        EXPECT_EQ(target->longClicks, c.longClicks);
        // The early end is reported for the slide alone. A release after 1 s ends in a tap and
        // leaves the value at -1.
        EXPECT_EQ(target->endedEarlyAfter >= 0, c.endedEarly);
        EXPECT_FALSE(target->IsCheckingLongClick());
        Destroy(object);
        Time::SetScale(1);
        RunFrames(1);
    }
}

TEST_F(InteractionTest, ATapOnAButtonStaysOutOfTheWorldButOneOnTheLookAreaGoesThrough) {
    // The order matters: the blocked tap leaves the can loose for the second pass. The other way
    // round, the can would still be in the hand when the button is tapped, and the check would
    // fail.
    for (const int layer : {layers::interface, layers::passThroughInterface}) {
        SCOPED_TRACE(layer);
        // The braces are doubled because fmt turns each pair into one; the single {} takes the
        // layer.
        SceneObject& screen = Spawn(fmt::format(R"({{ "components": {{ "Canvas": {{}} }}, "children": [
            {{ "name": "Cover", "layer": {}, "components": {{ "Widget": {{}}, "Button": {{}} }} }} ] }})",
                                                layer));
        AimAndTap(*can);
        EXPECT_EQ(system->CurrentGrabbedObject.get() != nullptr, layer == layers::passThroughInterface);
        Destroy(screen);
        RunFrames(1);
    }
}

TEST_F(InteractionTest, AimingStraightAtSomethingThatCannotBeTappedNowDropsTheFocus) {
    ASSERT_EQ(system->CurrentToInteract(), can.get());
    SceneObject& object = Spawn(R"({ "layer": 6, "position": [0.6, 0.05, 2.5], "components": {
        "BoxCollider": { "size": 0.2 }, "TestTarget": { "CanInteract": false } } })");
    // Unlike the sky, this aim does hit something, but its CanInteract is false. The can must lose
    // focus, outline and readiness even though no other object takes over.
    Aim().SetPosition(object.transform().Position());
    RunFrames(1);
    EXPECT_EQ(system->CurrentToInteract(), nullptr);
    EXPECT_FALSE(Outlined(*can));
    EXPECT_FALSE(can->ReadyForInteraction);
}

TEST_F(InteractionTest, AHintPutUpByOtherCodeStaysFiveSecondsUnlessTheAimFindsSomething) {
    // The aim has to leave the can first, since finding an object ends the wait early. After that,
    // 4.9 s and 5.1 s lie on either side of the five seconds.
    Aim().SetPosition({0, 3, 1});  // at the sky
    system->ResetForNewMessage();
    RunSeconds(4.9f);
    EXPECT_FALSE(system->CanHideMessage());
    RunSeconds(0.2f);
    EXPECT_TRUE(system->CanHideMessage());

    // Starts the wait anew, so the hint is held again until the aim finds the can one frame later.
    system->ResetForNewMessage();
    Aim().SetPosition(can->transform().Position() + Vec3{0, 0.05f, 0});
    RunFrames(1);
    EXPECT_TRUE(system->CanHideMessage());
}

TEST_F(InteractionTest, WhileLockedTheFocusStaysAndTapsDoNothing) {
    RunFrames(1);
    ASSERT_EQ(system->CurrentToInteract(), can.get());
    system->LockInput(true);
    // A lift of 1 m puts the aim at (0, 1, 2), well above the can. Unlocked, that would drop the
    // focus; locked, it must stay.
    AimAndTap(*can, Vec3{0, 1, 0});
    EXPECT_EQ(system->CurrentToInteract(), can.get());
    EXPECT_TRUE(Outlined(*can));
    EXPECT_EQ(system->CurrentGrabbedObject.get(), nullptr);
    system->LockInput(false);
    // The same helper succeeds once unlocked, which shows that the lock, and not the setup, held
    // back the earlier tap.
    AimAndTap(*can);
    EXPECT_EQ(system->CurrentGrabbedObject.get(), can.get());
}

}  // namespace
}  // namespace ink

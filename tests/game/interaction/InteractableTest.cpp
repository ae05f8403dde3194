/*
 * Checks how interactable objects are outlined and measured, and how the interaction system passes
 * actions to the object in the hands. The fixture spawns the interaction template and keeps its
 * system, and the tests build their objects from small JSON scenes. Outline tests call ShowOutline
 * and SetHighlightEnabled or raise FocusChanged themselves, so no aiming is involved. Action tests
 * go through the system and compare what the held object received with what the system announced.
 */
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"
#include "engine/scene/World.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/GrabbedObject.h"
#include "game/interaction/InteractionInterfaces.h"
#include "game/interaction/InteractionSystem.h"
#include "support/WorldTest.h"

namespace ink {

/// A box that opens and closes in the hands, as a delivery box does.
class TestOpenable final : public GrabbedObject, public IOpenable {
public:
    void Open() override { opened = true; }
    void Close() override { opened = false; }
    bool IsOpened() override { return opened; }
    // Records what arrives here, so a test can tell actions passed on to the object from those
    // turned into Open or Close.
    void PerformAction(ActionType type) override { passedOn.push_back(type); }

    bool opened = false;
    std::vector<ActionType> passedOn;
};

// Lets the JSON scenes name this type as a component.
INK_REGISTER(TestOpenable);

namespace {

class InteractableTest : public WorldTest {
protected:
    InteractableTest() {
        // The template has to be spawned before the next line, which reads the system instance it
        // brings.
        Spawn(R"({ "name": "Interaction", "template": "templates/interactables/interaction" })");
        system = InteractionSystem::Instance;
    }

    /// A box 2 m in front of the origin whose outline shows on its own object.
    GrabbedObject& Box(std::string_view extra = "") {
        // `extra` is pasted in right after the "ToOutline" field, so it must begin with a comma
        // and hold further GrabbedObject fields, for example `, "needOutline": false`. Left empty,
        // it adds nothing.
        SceneObject& box = Spawn(std::string(R"({ "layer": 6, "position": [0, 0, 2], "components": {
            "MeshRenderer": { "model": "models/cardbox" }, "BoxCollider": { "size": 0.4 },
            "GrabbedObject": { "ToOutline": "." )") +
                                 std::string(extra) + "} } }");
        return *box.GetComponent<GrabbedObject>();
    }

    Ref<InteractionSystem> system;
};

TEST_F(InteractableTest, AnOutlineFoundOnTheObjectKeepsItsLookAndOneAddedIsGreenAndFivePixelsWide) {
    SceneObject& own = Spawn(R"({ "layer": 6, "components": { "MeshRenderer": { "model": "models/cardbox" },
        "Outline": { "mode": "OutlineVisible", "color": "#ffb000", "width": 2, "enabled": false },
        "GrabbedObject": { "ToOutline": "." } } })");
    // The object's own outline starts disabled. Showing it may switch it on, but mode and width
    // must stay as the scene set them: width 2, not the 5 given to an added outline.
    own.GetComponent<GrabbedObject>()->ShowOutline(true);
    const Outline* kept = own.GetComponent<Outline>();
    EXPECT_TRUE(kept->IsEnabled());
    EXPECT_EQ(kept->mode, OutlineMode::OutlineVisible);
    EXPECT_EQ(kept->width, 2);

    GrabbedObject& box = Box();
    box.ShowOutline(true);
    const Outline* added = box.GetOutline();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->mode, OutlineMode::OutlineAll);
    EXPECT_EQ(added->color, colors::green);
    EXPECT_EQ(added->width, 5);
    box.ShowOutline(false);
    EXPECT_EQ(box.GetOutline(), added) << "switched off, not removed";
    EXPECT_FALSE(added->IsEnabled());
    // Hiding the outline also ends the object's readiness for interaction.
    EXPECT_FALSE(box.ReadyForInteraction);
}

TEST_F(InteractableTest, AnOutlineThatIsDestroyedEachTimeIsMadeAnewForEachShowing) {
    GrabbedObject& box = Box(R"(, "DestroyOutlineEachTime": true)");
    box.ShowOutline(true);
    const Outline* first = box.GetOutline();
    ASSERT_NE(first, nullptr);
    box.ShowOutline(false);
    // The object lets go of its outline at once, but the component itself is only looked for after
    // a frame has run.
    EXPECT_EQ(box.GetOutline(), nullptr);
    RunFrames(1);
    EXPECT_EQ(box.object().GetComponent<Outline>(), nullptr);
    box.ShowOutline(true);
    EXPECT_NE(box.GetOutline(), nullptr);

    // Hidden and shown again within one frame, as a dirty object is when it loses the focus, it must not take up
    // the outline that is on its way out.
    for (int round = 0; round < 2; ++round) {
        box.ShowOutline(false);
        box.ShowOutline(true);
    }
    RunFrames(1);
    ASSERT_NE(box.GetOutline(), nullptr);
    EXPECT_TRUE(box.GetOutline()->IsEnabled());
    // Counts the components on the object: after the frame only the outline of the last showing
    // may remain.
    EXPECT_EQ(box.object().GetComponents<Outline>().size(), 1u);

    GrabbedObject& plain = Box(R"(, "needOutline": false)");
    plain.ShowOutline(true);
    EXPECT_EQ(plain.GetOutline(), nullptr);
    // Readiness does not depend on an outline being drawn: with `needOutline` off, ShowOutline
    // still makes the object ready.
    EXPECT_TRUE(plain.ReadyForInteraction);
}

TEST_F(InteractableTest, ADirtyObjectStaysOutlinedInYellowAndTurnsGreenOnlyWhileFocused) {
    GrabbedObject& box = Box();
    box.SetHighlightEnabled(true);
    box.SetHighlightEnabled(true);  // registers its focus handler once all the same
    Outline& outline = *box.GetOutline();
    EXPECT_TRUE(outline.IsEnabled());
    EXPECT_EQ(outline.color, colors::yellow);
    // Focus is raised by hand here. The highlight's handler answers true with green and false with
    // yellow.
    box.FocusChanged.Raise(true);
    EXPECT_EQ(outline.color, colors::green);
    // Losing focus first hides the outline and then raises the event, and the handler has to bring
    // the outline back in yellow.
    box.ShowOutline(false);
    box.FocusChanged.Raise(false);
    EXPECT_TRUE(outline.IsEnabled());
    EXPECT_EQ(outline.color, colors::yellow);

    box.SetHighlightEnabled(false);
    EXPECT_FALSE(outline.IsEnabled());
    EXPECT_EQ(outline.color, colors::green);
    // SetHighlightEnabled(true) was called twice above. Had it registered two handlers and removed
    // one, the other would switch the outline on again here.
    box.FocusChanged.Raise(false);
    EXPECT_FALSE(outline.IsEnabled()) << "a clean object's focus handler is gone";
}

TEST_F(InteractableTest, TheBoundsStartAtThePivotAndAreRoundedToFourPlaces) {
    // The pivot stands at (5, 1, 2) and the measured model one unit along x from it, with a z
    // offset of more than four decimals to give the rounding something to do.
    SceneObject& object = Spawn(R"({ "position": [5, 1, 2], "components": {
        "GrabbedObject": { "mainRenderer": "Model" } },
        "children": [ { "name": "Model", "position": [1, 0.5, 0.123456],
                        "components": { "MeshRenderer": { "model": "models/cardbox" } } },
                      { "name": "Ignored", "position": [-9, 0, 0],
                        "components": { "MeshRenderer": { "model": "models/cardbox" } } } ] })");
    const Bounds& bounds = object.GetComponent<GrabbedObject>()->BoundsInfo();
    EXPECT_TRUE(bounds.Contains(Vec3{0})) << "the measured box starts at the pivot";
    // Bounds are relative to the pivot, not the world: the model's offset of 1 plus 0.25 for its
    // half width gives 1.25, where world space would give 6.25.
    EXPECT_NEAR(bounds.Max().x, 1.25f, 1e-3f);
    EXPECT_GT(bounds.Max().y, 0.5f + 0.3f);
    // The child at x = -9 would pull the minimum far below this if it were measured.
    EXPECT_GT(bounds.Min().x, -0.5f) << "only the main renderer is measured";
    for (const float value : {bounds.center.x, bounds.center.y, bounds.center.z, bounds.extents.x}) {
        // Rounding a value again must not change it: 0.1235 stays as it is, while 0.123456 would
        // fail.
        EXPECT_FLOAT_EQ(value, RoundTo(value, 4));
    }
    EXPECT_EQ(object.transform().Position(), Vec3(5, 1, 2)) << "back where it was";
}

TEST_F(InteractableTest, TheButtonsOfABoxInTheHandsOpenAndCloseItAndPassTheRestOn) {
    SceneObject& object = Spawn(R"({ "layer": 6, "components": { "BoxCollider": {}, "TestOpenable": {} } })");
    auto& box = *object.GetComponent<TestOpenable>();
    std::vector<ActionType> done;
    system->OnActionDone.Subscribe(this, [&](ActionType type) { done.push_back(type); });

    // Nothing is held yet, but the event still fires, which is why `done` begins with two OPEN
    // entries.
    system->PerformAction(ActionType::OPEN);
    EXPECT_FALSE(box.opened) << "with empty hands only the event";
    box.Grab(true);
    system->PerformAction(ActionType::OPEN);
    EXPECT_TRUE(box.opened);
    system->PerformAction(ActionType::CLOSE);
    EXPECT_FALSE(box.opened);
    system->PerformAction(ActionType::ROTATE_LEFT);
    system->PerformAction(ActionType::HIDE_TO_ALBUM);
    // OPEN and CLOSE went to the box's own methods, so they are absent here. HIDE_TO_ALBUM is
    // announced by the event but does not reach the box's PerformAction either.
    EXPECT_THAT(box.passedOn, testing::ElementsAre(ActionType::ROTATE_LEFT));
    EXPECT_THAT(done, testing::ElementsAre(ActionType::OPEN, ActionType::OPEN, ActionType::CLOSE,
                                           ActionType::ROTATE_LEFT, ActionType::HIDE_TO_ALBUM));
    EXPECT_EQ(system->CurrentGrabbedObject.get(), &box);
}

TEST_F(InteractableTest, EachKindOfActionIsDefinedOnceAndAMissingOneIsLoggedAndLeftOffTheBar) {
    // Only one interaction system lives at a time: this one takes the place of the game's.
    Destroy(system->object());
    // Gives the destroyed system a frame to go before the next one is spawned.
    RunFrames(1);
    // Capturing starts before the spawn, so a line logged while the definitions are read in is
    // caught too.
    LogCapture log;
    SceneObject& other = Spawn(R"({ "components": { "InteractionSystem": { "objectActions": [
        { "type": "ActionData", "actionType": "THROW", "actionName": "ACTION_THROW" },
        { "type": "ActionData", "actionType": "THROW", "actionName": "ACTION_TRASH" } ] } } })");
    InteractionSystem& actions = *other.GetComponent<InteractionSystem>();
    // The first definition wins: THROW keeps "ACTION_THROW", and the second entry only leaves a
    // log line.
    EXPECT_EQ(actions.GetAction(ActionType::THROW)->ActionName().key, "ACTION_THROW");
    EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("THROW is defined twice")));
    EXPECT_EQ(actions.GetAction(ActionType::USE), nullptr);
    EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("No action definition describes USE")));
    GrabbedObject& box = Box(R"(, "defaultAction": "USE")");
    // USE has no definition, so the box's default action is left out and the list is empty instead
    // of holding a null entry.
    EXPECT_TRUE(box.GetAvailableActions(actions).empty());
}

}  // namespace
}  // namespace ink

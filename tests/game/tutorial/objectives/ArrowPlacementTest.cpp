/*
 * Checks where InteractObjective puts an arrow over an object, and that steps which look for
 * objects by class name reject a bad name as they are spawned. The expected positions are worked
 * out from the renderers' own world bounds, so the checks hold whatever the size of the model.
 * Objects come from JSON text through the fixture's Spawn.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/tutorial/objectives/InteractObjective.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using ArrowPlacementTest = WorldTest;

constexpr Vec3 offset{0, 0.2f, 0};

/// The top centre of a box.
Vec3 Top(const Bounds& box) {
    return box.center + Vec3{0, box.extents.y, 0};
}

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ArrowPlacementTest, AnArrowStandsOverTheTopOfWhatIsDrawnOrAtThePositionOfWhatIsNot) {
    // Nothing drawn, nor below it: the object's own position.
    Transform& bare = Spawn(R"({ "position": [1, 2, 3], "children": [ { "position": [4, 0, 0] } ] })").transform();
    ExpectNear(InteractObjective::GetArrowPos(bare, false, offset), Vec3{1, 2.2f, 3});

    // Its own box.
    Transform& box =
        Spawn(R"({ "position": [5, 0, 0], "components": { "MeshRenderer": { "model": "models/cardbox" } } })")
            .transform();
    const Bounds own = box.object().GetComponent<Renderer>()->WorldBounds();
    // Guards the next check: a box of no size would tell nothing about the top of a drawn model.
    ASSERT_GT(own.extents.x, 0);
    ExpectNear(InteractObjective::GetArrowPos(box, false, offset), Top(own) + offset);
    // Forced to the position.
    ExpectNear(InteractObjective::GetArrowPos(box, true, offset), Vec3{5, 0.2f, 0});

    // Drawn two levels down, beside a hidden part: the box from the object's position over the drawn part.
    Transform& parent = Spawn(R"({ "position": [-3, 0, 0], "children": [
        { "name": "Holder", "position": [0, 1, 0], "children": [
          { "name": "Drawn", "position": [2, 0, 0], "components": { "MeshRenderer": { "model": "models/cardbox" } } } ] },
        { "name": "Hidden", "active": false, "position": [0, 9, 0],
          "components": { "MeshRenderer": { "model": "models/cardbox" } } } ] })")
                            .transform();
    // Starts with no size at the parent's position, and Encapsulate stretches it to the drawn
    // part, whose object stands at x = -3 + 0 + 2 = -1. The arrow's x thus depends on both. The
    // hidden part, at height 9, would lift the top far higher if it counted.
    Bounds expected{Vec3{-3, 0, 0}, Vec3{0}};
    expected.Encapsulate(parent.Find("Holder/Drawn")->object().GetComponent<Renderer>()->WorldBounds());
    ExpectNear(InteractObjective::GetArrowPos(parent, false, offset), Top(expected) + offset);
}

TEST_F(ArrowPlacementTest, AStepThatNamesNoClassOfTheGameIsAContentErrorNamingTheKey) {
    const char* bad[] = {
        R"("HasObjectsOfType": { "Parent": ".", "TypeName": "Cardbx" })",
        R"("InteractableOfType": { "Parent": ".", "TypeName": "Cardbx" })",
        R"("InteractableOfType": { "Parent": ".", "TypeName": "StoreClient" })",  // a class, but not tappable
    };
    for (const char* step : bad) {
        try {
            Spawn(fmt::format(R"({{ "components": {{ {} }} }})", step));
            // Reached only when Spawn did not throw; the loop still goes on to the other steps.
            ADD_FAILURE() << step;
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("template")) << step;
            EXPECT_THAT(error.what(), testing::HasSubstr("TypeName")) << step;
        }
    }
    // The class refused above is accepted here, because HasObjectsOfType does not need its objects
    // to be tappable. A throw would fail the test.
    Spawn(R"({ "components": { "HasObjectsOfType": { "Parent": ".", "TypeName": "StoreClient" } } })");
}

}  // namespace
}  // namespace ink

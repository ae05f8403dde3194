#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/shop/FixedReferencedPosition.h"
#include "game/shop/Furniture.h"
#include "support/HandsTest.h"

namespace ink {

namespace {

/// The tests' walled room with a ceiling at 3 m, a table on the right and a crate on the left, and the hands with the
/// eye in the middle, looking along z.
constexpr std::string_view room = R"({
  "name": "Room", "template": "test/room",
  "children": [
    { "name": "Ceiling", "layer": 21, "position": [0, 3.05, 0], "components": { "BoxCollider": { "size": [6, 0.1, 6] } } },
    { "name": "TableTop", "layer": 20, "position": [2, 0.75, 2], "components": { "BoxCollider": { "size": [1, 0.1, 1] } } },
    { "name": "Crate", "position": [-2, 0.5, 2], "components": { "BoxCollider": { "size": [1, 1, 1] } } },
    { "name": "RoomDoorFrame", "position": [-2, 0.5, -1], "components": { "BoxCollider": { "size": [1, 1, 1] } } },
    { "template": "test/hands" },
    { "name": "Furniture", "components": { "FurnitureManager": {} } }
  ]
})";

/// A 40 cm cube standing on its base, with a collider of its size.
constexpr std::string_view crateModel = R"({ "parts": [ { "box": [0.4, 0.4, 0.4], "on": [0, 0, 0] } ] })";

class FurnitureTest : public HandsTest {
protected:
    FurnitureTest() {
        content.Write("models/test-crate.json", crateModel);
        SpawnWithHands(room);
        RunFrames(2);
    }

    /// A piece that stands on what `placing` names, at `position`, picked up for placing.
    Furniture& Piece(std::string_view placing, Vec3 position) {
        SceneObject& made = Spawn(std::string(R"({ "name": "Piece", "layer": 6, "components": {
            "MeshRenderer": { "model": "models/test-crate" },
            "BoxCollider": { "size": [0.38, 0.38, 0.38], "center": [0, 0.2, 0] },
            "Furniture": { "AllowedPlacing": )") +
                                  std::string(placing) + R"(,
                           "RotateActions": [ "templates/interactables/actions/rotate-left",
                                              "templates/interactables/actions/rotate-right" ] } } })");
        made.transform().SetPosition(position);
        Furniture& piece = *made.GetComponent<Furniture>();
        piece.StartMoving(false);
        // The follower would carry it off; these tests set the pose themselves.
        if (auto* follower = made.GetComponent<FixedReferencedPosition>()) Destroy(*follower);
        RunFrames(2);
        return piece;
    }
};

TEST_F(FurnitureTest, ThePlaceIsValidOnlyWhereThePieceMayStand) {
    struct Case {
        const char* name;
        const char* placing;
        Vec3 position;
        const char* missingWall;  // switched off for the case, or null
        bool valid;
    };
    const Case cases[] = {
        {"a floor piece enclosed by three walls", "[11]", {0, 0, 0}, nullptr, true},
        {"a floor piece with the left wall missing", "[11]", {0, 0, 0}, "WallLeft", false},
        {"a floor piece with the back wall missing", "[11]", {0, 0, 0}, "WallBack", false},
        {"a wall piece against the back wall", "[12]", {0, 1, -2.75f}, nullptr, true},
        {"a wall piece against the right wall", "[12]", {2.75f, 1, 0}, nullptr, true},
        {"a wall piece in the middle of the room", "[12]", {0, 1, 0}, nullptr, false},
        {"a ceiling piece under the ceiling", "[21]", {0, 2.5f, 0}, nullptr, true},
        {"a ceiling piece under the ceiling's hole", "[21]", {0, 2.5f, 0}, "Ceiling", false},
        {"a table piece on the table", "[20]", {2, 0.8f, 2}, nullptr, true},
        {"a table piece on the floor", "[20]", {0, 0, 0}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.missingWall) FindObject(std::string("Room/") + c.missingWall)->SetActive(false);
        Furniture& piece = Piece(c.placing, c.position);
        EXPECT_EQ(piece.CanPlace(), c.valid);
        const std::vector<ActionType> offered = ActionsOf(piece);
        EXPECT_EQ(std::ranges::count(offered, ActionType::PLACE), c.valid ? 1 : 0);
        Destroy(piece.object());
        if (c.missingWall) FindObject(std::string("Room/") + c.missingWall)->SetActive(true);
        system->ClearGrabbed();
        RunFrames(1);
    }
}

TEST_F(FurnitureTest, TouchingAnotherThingMakesThePlaceInvalidUnlessItIsTheFloorOrARoom) {
    Furniture& piece = Piece("[11]", {0, 0, 0});
    ASSERT_TRUE(piece.CanPlace());
    piece.transform().SetPosition({-2, 0, 1.75f});  // against the crate
    RunFrames(2);
    EXPECT_FALSE(piece.CanPlace());
    piece.transform().SetPosition({-2, 0, -1.25f});  // against the door frame, which a room's name marks
    RunFrames(2);
    EXPECT_TRUE(piece.CanPlace());
    piece.transform().SetPosition({0, 0, 0});
    RunFrames(2);
    EXPECT_TRUE(piece.CanPlace());
}

TEST_F(FurnitureTest, TurnsInQuarterStepsAndCanOnlyBeSetDownOnceTheTurnHasEnded) {
    Furniture& piece = Piece("[11]", {0, 0, 0});
    piece.PerformAction(ActionType::ROTATE_RIGHT);
    RunSeconds(0.1f);
    EXPECT_TRUE(piece.IsTurning());
    EXPECT_THAT(ActionsOf(piece), testing::Not(testing::Contains(ActionType::PLACE)));
    // PLACE pressed mid-turn leaves the piece in the hands, so no unchecked angle is saved.
    system->PerformAction(ActionType::PLACE);
    EXPECT_TRUE(piece.IsGrabbed());
    EXPECT_EQ(system->GetGrabbedObject(), &piece);

    // A second tap during the turn continues from the target angle, not from where the turn stands.
    piece.PerformAction(ActionType::ROTATE_RIGHT);
    EXPECT_FLOAT_EQ(piece.NewAngle(), 180);
    RunSeconds(0.35f);
    piece.PerformAction(ActionType::ROTATE_RIGHT);
    RunSeconds(0.35f);
    EXPECT_FALSE(piece.IsTurning());
    EXPECT_NEAR(piece.transform().EulerAngles().y, 270, 0.01f);
    piece.PerformAction(ActionType::ROTATE_LEFT);
    RunSeconds(0.35f);
    EXPECT_NEAR(piece.transform().EulerAngles().y, 180, 0.01f);

    RunFrames(2);
    ASSERT_THAT(ActionsOf(piece), testing::Contains(ActionType::PLACE));
    system->PerformAction(ActionType::PLACE);
    EXPECT_FALSE(piece.IsGrabbed());
    EXPECT_EQ(system->GetGrabbedObject(), nullptr);
    EXPECT_TRUE(piece.CanInteract());
    EXPECT_FALSE(piece.IsCheckingPlacement());
    // Set down, it is drawn with the world again, not over it as the hands' things are: else whatever is put on it
    // later is hidden behind it.
    EXPECT_EQ(piece.object().Layer(), 6);
    EXPECT_TRUE(system->grabbedObjectChangedLayer().empty());
}

TEST_F(FurnitureTest, ACarriedPieceIsSavedWhereItLastStood) {
    Furniture& piece = Piece("[11]", {1, 0, 1});
    system->PerformAction(ActionType::PLACE);
    ASSERT_FALSE(piece.IsGrabbed());
    piece.StartMoving(false);
    piece.transform().SetPosition({-1, 0, -1});
    piece.transform().SetEulerAngles({0, 90, 0});
    EXPECT_EQ(piece.SavedPosition(), Vec3(1, 0, 1));
    EXPECT_NEAR(piece.SavedEulerAngles().y, 0, 0.01f);
}

TEST_F(FurnitureTest, TheFollowerHoldsThePieceAtMostTwoMetresAway) {
    struct Case {
        float distance;
        float held;
    };
    for (const Case& c : {Case{3, 2}, Case{1.5f, 1.5f}}) {
        SCOPED_TRACE(c.distance);
        Furniture& piece = Piece("[11]", {0, 1.6f, c.distance});
        auto& follower = piece.object().AddComponent<FixedReferencedPosition>();
        piece.transform().SetPosition({0, 1.6f, c.distance});
        follower.Initialize(FindObject("Room/Hands/Eye")->transform(), piece);
        EXPECT_FLOAT_EQ(follower.ForwardDistance(), c.held);
        // Straight ahead at that distance, standing on the floor below.
        EXPECT_NEAR(piece.transform().Position().z, c.held, 0.001f);
        EXPECT_NEAR(piece.transform().Position().y, 0.0005f, 0.001f);
        Destroy(piece.object());
        system->ClearGrabbed();
        RunFrames(1);
    }
}

}  // namespace

}  // namespace ink

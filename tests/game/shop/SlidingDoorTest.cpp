#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavSurface.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "game/shop/SlidingDoor.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// The shop's entrance as the game has it, at the origin, with the street at -z and the shop floor at +z.
class SlidingDoorTest : public WorldTest {
protected:
    SlidingDoorTest() {
        Spawn(R"({ "name": "Entrance", "template": "templates/building/sliding-door" })");
        door = FindObject("Entrance/Reach")->GetComponent<SlidingDoor>();
        left = &FindObject("Entrance/Left Panel")->transform();
        right = &FindObject("Entrance/Right Panel")->transform();
        RunFrames(2);
    }

    /// A customer's body: a walking agent with a trigger capsule on the character layer, and no body of its own.
    SceneObject& Walker(std::string_view name, Vec3 at) {
        return Spawn(fmt::format(R"({{ "name": "{}", "layer": 9, "position": [{}, {}, {}], "components": {{
            "NavAgent": {{}},
            "CapsuleCollider": {{ "radius": 0.3, "height": 1.75, "center": [0, 0.875, 0], "isTrigger": true }} }} }})",
                                 name, at.x, at.y, at.z));
    }
    bool Closed() const { return left->LocalPosition().x == -0.46f && right->LocalPosition().x == 0.46f; }
    bool Open() const {
        return std::abs(left->LocalPosition().x + 1.36f) < 1e-4f && std::abs(right->LocalPosition().x - 1.36f) < 1e-4f;
    }
    AudioClip* Playing() const {
        AudioSource* audio = door->GetComponent<AudioSource>();
        return audio->IsPlaying() ? audio->Clip() : nullptr;
    }

    SlidingDoor* door = nullptr;
    Transform* left = nullptr;
    Transform* right = nullptr;
};

TEST_F(SlidingDoorTest, OpensSmoothlyWhileAnyoneIsNearAndClosesAMomentAfterTheLastHasGone) {
    SceneObject& outside = Walker("Outside", {-2.5f, 0, -4});
    RunSeconds(1);
    EXPECT_TRUE(Closed());

    // Coming along the shop front, still beside the window, is near enough.
    outside.transform().SetPosition({-2.5f, 0, -1.2f});
    RunSeconds(0.3f);
    EXPECT_TRUE(door->IsOpening());
    EXPECT_GT(door->OpenAmount(), 0.3f);  // eased, so about half way after half the time
    EXPECT_LT(door->OpenAmount(), 0.7f);
    ASSERT_NE(Playing(), nullptr);
    EXPECT_EQ(Playing(), door->openSound);
    RunSeconds(0.4f);
    EXPECT_TRUE(Open());

    // A second one inside; the first walks off along the pavement. The door stays open for the one inside.
    SceneObject& inside = Walker("Inside", {0, 0, 1});
    RunFrames(2);
    outside.transform().SetPosition({-5, 0, -1.2f});
    RunSeconds(2);
    EXPECT_TRUE(Open());
    EXPECT_EQ(door->NearCount(), 1);

    // The last one goes without leaving: its body is removed where it stands. The door closes all the same.
    Destroy(inside);
    RunSeconds(0.3f);
    EXPECT_TRUE(Open());  // it waits a moment first
    RunSeconds(0.7f);
    EXPECT_FALSE(door->IsOpening());
    ASSERT_NE(Playing(), nullptr);
    EXPECT_EQ(Playing(), door->closeSound);
    RunSeconds(0.7f);
    EXPECT_TRUE(Closed());

    // Someone who turns up while it closes sends it back from where it is.
    outside.transform().SetPosition({0, 0, -1});
    RunSeconds(1.2f);
    outside.transform().SetPosition({0, 0, -6});
    RunSeconds(0.8f + 0.3f);
    const float halfway = door->OpenAmount();
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    outside.transform().SetPosition({0, 0, -1});
    RunSeconds(0.3f);
    EXPECT_TRUE(door->IsOpening());
    EXPECT_TRUE(Open()) << "reopening from " << halfway << " takes its share of the time";
}

TEST_F(SlidingDoorTest, OnlyPeopleInItsReachOpenIt) {
    struct Case {
        const char* who;
        const char* json;
        bool opens;
    };
    const Case cases[] = {
        {"the player, walking up from the pavement", R"({ "layer": 8, "position": [0.5, 0, -1.5],
            "components": { "CharacterController": { "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0] } } })",
         true},
        // A worker's capsule is on the tap layer, where furniture is too.
        {"a worker just inside", R"({ "layer": 6, "position": [-0.5, 0, 1.5], "components": { "NavAgent": {},
            "CapsuleCollider": { "radius": 0.32, "height": 1.8, "center": [0, 0.9, 0], "isTrigger": true } } })",
         true},
        {"a shelf set down just inside", R"({ "layer": 6, "position": [0, 0, 1.2],
            "components": { "BoxCollider": { "size": [2, 1.8, 0.5], "center": [0, 0.9, 0] } } })",
         false},
        {"a thrown can landing in the doorway", R"({ "layer": 10, "position": [0, 0.3, 0.5],
            "components": { "BoxCollider": { "size": 0.1 }, "RigidBody": { "useGravity": false } } })",
         false},
        // The fifth place of the till's queue, beside the door inside the shop.
        {"a customer at the end of the queue", R"({ "layer": 9, "position": [1.45, 0, 0.5], "components": {
            "NavAgent": {},
            "CapsuleCollider": { "radius": 0.3, "height": 1.75, "center": [0, 0.875, 0], "isTrigger": true } } })",
         false},
        {"someone passing on the far side of the pavement", R"({ "layer": 8, "position": [0, 0, -2.6],
            "components": { "CharacterController": { "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0] } } })",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        SceneObject& thing = Spawn(c.json);
        RunSeconds(1);
        EXPECT_EQ(Open(), c.opens);
        EXPECT_EQ(Closed(), !c.opens);
        Destroy(thing);
        RunSeconds(2);
        ASSERT_TRUE(Closed());
    }
}

TEST_F(SlidingDoorTest, ItsPanelsStopThePlayerWhileClosedAndClearTheDoorwayWhenOpen) {
    // Rays at the height of a walker's middle, across the door, a capsule's radius in from the sides of the opening.
    const auto blocked = [] {
        for (const float x : {-0.6f, 0.0f, 0.6f}) {
            const auto hit = Physics::Raycast({{x, 1, -1.5f}, {0, 0, 1}}, 3, LayerMask::Of({0}), Triggers::Ignore);
            if (hit) return true;
        }
        return false;
    };
    EXPECT_TRUE(blocked());

    SceneObject& walker = Walker("Walker", {0, 0, -1.5f});
    RunSeconds(1);
    EXPECT_FALSE(blocked());
    Destroy(walker);
    RunSeconds(2);
    EXPECT_TRUE(blocked());
}

TEST_F(SlidingDoorTest, PeopleFindTheirWayThroughTheDoorwayWhetherItIsOpenOrShut) {
    // The shop and its street as the game builds them, with the walkable surface on the building's layers.
    Spawn(R"({ "template": "templates/building/shop" })");
    Spawn(R"({ "template": "templates/building/street" })");
    NavSurface& surface = *Spawn(R"({ "components": { "NavSurface": {
        "layers": [11, 12], "walkable": [11], "center": [0, 1, 5], "size": [14, 4, 16] } } })")
                               .GetComponent<NavSurface>();
    const auto straightIn = [&] {
        surface.Rebuild();
        const NavPath path = Navigation::CalculatePath({0, 0, -1.5f}, {0, 0, 3});
        return path.IsComplete() && path.corners.size() == 2;
    };
    EXPECT_TRUE(straightIn()) << "shut";
    SceneObject& walker = Walker("Walker", {0, 0, -1.5f});
    RunSeconds(1);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(straightIn()) << "open";
    Destroy(walker);
}

}  // namespace
}  // namespace ink

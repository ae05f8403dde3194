/*
 * Exercises the store as a whole: its size and moving wall, the sign that opens it, the income
 * bonus of its decorations and the points where boxes appear. The tests share one small scene
 * whose save is loaded once the scene exists, then call the store, the save or the spawners
 * directly and check the objects that should follow. The number of bought sections lives in the
 * save, and the wall's place and the visible sections are derived from it. The sinking wall and
 * the sign's plates change over time, so those checks come after a run of seconds.
 */
#include <cmath>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Random.h"
#include "engine/scene/World.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/shop/DecorationFurniture.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/ObjectSpawner.h"
#include "game/shop/OpenShop.h"
#include "game/shop/Store.h"
#include "support/WorldTest.h"

namespace ink {

namespace {

/// A shop 4 m deep whose back wall moves out by 2 m a section, over a walkable floor of 4 m more than that, with two
/// section objects that the wall uncovers and a shed that the second section builds over.
constexpr std::string_view shop = R"({
  "name": "Scene",
  "children": [
    { "name": "DataSaver", "components": { "DataSaver": { "useCloudSave": false } } },
    { "name": "Walkable Floor",
      "components": { "NavSurface": { "layers": [11, 12], "walkable": [11], "center": [0, 1, 4], "size": [8, 4, 10],
                                      "buildOnStart": true } } },
    { "name": "Shop Floor", "layer": 11,
      "components": { "BoxCollider": { "size": [6, 0.2, 4], "center": [0, -0.1, 2] } } },
    { "name": "Store",
      "components": { "Store": {
        "CupboardsParent": "Cupboards", "CheckoutsParent": "Checkouts", "DecorationsParent": "Decorations",
        "OtherParent": "Other", "NavMesh": "Walkable Floor",
        "MovableWall": "Wall", "BaseWallPos": "Base", "NextMovePos": "Next", "OpenBadge": "Sign",
        "storeUpgrades": ["Section 1", "Section 2"], "houseToInactive": "Shed", "levelToInactiveHouse": 2 } },
      "children": [
        { "name": "Cupboards" }, { "name": "Checkouts" }, { "name": "Decorations" }, { "name": "Other" },
        { "name": "Wall", "layer": 12, "position": [0, 0, 4],
          "components": { "BoxCollider": { "size": [6, 3, 0.2], "center": [0, 1.5, 0] } } },
        { "name": "Base", "position": [0, 0, 4] },
        { "name": "Next", "position": [0, 0, 6] },
        { "name": "Section 1", "active": false, "layer": 11, "position": [0, 0, 4],
          "components": { "BoxCollider": { "size": [6, 0.2, 2], "center": [0, -0.1, 1] } } },
        { "name": "Section 2", "active": false, "layer": 11, "position": [0, 0, 6],
          "components": { "BoxCollider": { "size": [6, 0.2, 2], "center": [0, -0.1, 1] } } },
        { "name": "Shed" },
        { "name": "Sign", "template": "templates/building/open-sign", "position": [1, 0, -1] }
      ] },
    { "name": "Environment",
      "components": { "Environment": { "Store": "Store", "CardboxSpawner": "Spawner" } },
      "children": [
        { "name": "Spawner", "position": [0, 0, 1],
          "components": { "ObjectSpawner": { "SpawnColliders": ["Zone"], "SaveAreaLeft": "Left", "SaveAreaRight": "Right" } },
          "children": [
            { "name": "Zone", "position": [0, 1, 0], "components": { "SphereCollider": { "radius": 0.5, "isTrigger": true } } },
            { "name": "Left", "position": [-1, 0.2, -0.5] },
            { "name": "Right", "position": [1, 0.6, 0.5] },
            { "name": "Back Spawner", "position": [0, 0, 8], "components": { "ObjectSpawner": {} } }
          ] }
      ] }
  ]
})";

class StoreTest : public WorldTest {
protected:
    // The scene has to be spawned first, because it brings the DataSaver that Instance points to.
    // The two frames let the components start, among them the walkable surface, which builds
    // itself on start.
    StoreTest() {
        Spawn(shop);
        DataSaver::Instance->LoadData(false);
        RunFrames(2);
    }

    Store& TheStore() { return *Environment::Instance->GetStore(); }
    DataSaver& Save() { return *DataSaver::Instance; }
    // The sections start inactive, so this depends on FindObject finding inactive objects as well.
    // A path that matches nothing gives null, which is dereferenced here, so paths must be exact.
    bool Active(const char* path) { return FindObject(path)->IsActive(); }
    // Sampling may snap to a nearby point of the surface, so a hit counts only when it lies less
    // than 0.3 m from the point asked for. With no section bought the floor ends at z 4, which
    // puts z 5 a full metre out of reach.
    bool Walkable(Vec3 point) {
        const auto found = Navigation::SamplePosition(point, 0.3f);
        return found && glm::distance(*found, point) < 0.3f;
    }
};

// The step is the distance from Base at z 4 to Next at z 6, so the wall stands at 4 + 2 x
// sections: three sections give 4 + 6 = 10. The shed goes at the second section, as
// levelToInactiveHouse says.
TEST_F(StoreTest, TheWallStandsOneStepOutForEachSectionAndUncoversTheirObjects) {
    const struct {
        int sections;
        float wallZ;
        bool first, second, shed;
    } cases[] = {
        {0, 4, false, false, true},
        {1, 6, true, false, true},
        {2, 8, true, true, false},
        {3, 10, true, true, false},  // more sections than objects: the wall goes on, the objects stop
    };
    // The cases share one save whose count is only raised here, so they have to stay in ascending
    // order of sections.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sections);
        while (Save().GetStoreEnlargements() < c.sections) Save().IncreaseStoreEnlargements();
        // The size is taken from the save. No frame runs before the checks, so this call has to
        // put the wall and the objects in place at once.
        TheStore().UpdateSize(true, false);
        EXPECT_NEAR(FindObject("Scene/Store/Wall")->transform().Position().z, c.wallZ, 1e-4f);
        EXPECT_EQ(Active("Scene/Store/Section 1"), c.first);
        EXPECT_EQ(Active("Scene/Store/Section 2"), c.second);
        EXPECT_EQ(Active("Scene/Store/Shed"), c.shed);
    }
}

// The purchase acts in two stages. The count, the event, the real wall and the section object
// change at once, while the copy of the old wall and the walkable surface follow later.
TEST_F(StoreTest, ABoughtSectionSinksTheOldWallAndItsFloorBecomesWalkable) {
    int raised = 0;
    TheStore().OnNewSectionBought.Subscribe(this, [&] { ++raised; });
    // Section 1's floor runs from z 4 to z 6, so z 5 is its middle. It must not be walkable yet,
    // or the check at the end would prove nothing.
    ASSERT_FALSE(Walkable({0, 0, 5}));

    TheStore().OnHotelUpgradeBought();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Save().GetStoreEnlargements(), 1);
    EXPECT_NEAR(FindObject("Scene/Store/Wall")->transform().Position().z, 6, 1e-4f);
    EXPECT_TRUE(Active("Scene/Store/Section 1"));
    // A copy of the old wall still stands where it was, and sinks 3.5 m once 2 s have passed.
    const auto walls = [&] {
        // Two children share the name Wall for a while and a path cannot tell them apart, so they
        // are gathered from the store's children in order. The copy is expected after the
        // original, at index 1.
        std::vector<SceneObject*> found;
        for (Transform* child : FindObject("Scene/Store")->transform().Children()) {
            if (child->object().Name() == "Wall") found.push_back(&child->object());
        }
        return found;
    };
    ASSERT_EQ(walls().size(), 2u);
    // This stops just short of the 2 s wait, so the copy must still be at its full height.
    RunSeconds(1.9f);
    EXPECT_NEAR(walls()[1]->transform().Position().y, 0, 1e-4f);
    EXPECT_FALSE(Walkable({0, 0, 5})) << "the surface waits for the wall to go";
    // Together with the 1.9 s before, 2.9 s have passed, just beyond the 2.8 s after which the
    // copy is gone.
    RunSeconds(1.0f);
    ASSERT_EQ(walls().size(), 1u) << "the sunk wall is gone 2.8 s after the purchase";
    EXPECT_TRUE(Walkable({0, 0, 5}));
    // A point at z 7 would need Section 2, which is still inactive.
    EXPECT_FALSE(Walkable({0, 0, 7})) << "beyond the moved wall nothing is built";
}

TEST_F(StoreTest, TheSignOpensAndClosesTheShopAndTheSaveKeepsIt) {
    OpenShop& sign = *FindObject("Scene/Store/Sign")->GetComponent<OpenShop>();
    ASSERT_FALSE(TheStore().IsOpen());
    // Passing the opposite of the current state makes this a toggle, and the store, the
    // environment and the save must agree right after it.
    sign.ShowOpened(!sign.IsShopOpen());
    EXPECT_TRUE(TheStore().IsOpen());
    EXPECT_TRUE(Environment::Instance->IsSupermarketOpen());
    EXPECT_TRUE(Save().GetShopOpen());
    // The plates change their scale over time, so they are compared only after this wait: the open
    // one at full size, the closed one at nothing.
    RunSeconds(0.4f);
    EXPECT_NEAR(FindObject("Scene/Store/Sign/Open Plate")->transform().LocalScale().x, 1, 1e-3f);
    EXPECT_NEAR(FindObject("Scene/Store/Sign/Closed Plate")->transform().LocalScale().x, 0, 1e-3f);

    // Closing through the store instead of the sign has to reach the save just the same.
    TheStore().Close();
    EXPECT_FALSE(TheStore().IsOpen());
    EXPECT_FALSE(Save().GetShopOpen());
}

// The sum is limited, not the single bonus: 15 + 10 = 25 is cut to 20, -5 alone is raised to 0,
// and 12 - 4 gives 8, where limiting each piece first would give 12. As a multiplier, 20 becomes
// 1.2.
TEST_F(StoreTest, DecorationsAddTheirBonusWithinZeroAndTwenty) {
    const struct {
        std::vector<int> bonuses;
        int expected;
    } cases[] = {{{}, 0}, {{15}, 15}, {{15, 10}, 20}, {{-5}, 0}, {{12, -4}, 8}};
    // The counter runs on across the cases, so no two pieces share a definition file and none can
    // load the bonus of an earlier case.
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<Ref<Furniture>> placed;
        for (int bonus : c.bonuses) {
            const std::string name = fmt::format("data/decoration-{}", file++);
            // Doubled braces are fmt's way to write a literal brace; the single pair in the middle
            // takes the bonus.
            content.Write(name + ".json", fmt::format(R"({{ "type": "FurnitureData", "IncomeBonus": {} }})", bonus));
            SceneObject& piece = Spawn(R"({ "components": { "DecorationFurniture": {} } })");
            piece.GetComponent<Furniture>()->SetFurnitureData(&Load<FurnitureData>(name));
            placed.push_back(piece.GetComponent<Furniture>());
            TheStore().AddNewFurnitureIfNeeded(*placed.back());
            TheStore().AddNewFurnitureIfNeeded(*placed.back());  // a second time changes nothing
        }
        EXPECT_EQ(TheStore().GetDecorationsIncomeBonus(), c.expected);
        // Each piece was handed over twice, so this size also shows that the second call added no
        // duplicate.
        EXPECT_EQ(TheStore().GetDecorations().size(), c.bonuses.size());
        EXPECT_FLOAT_EQ(TheStore().GetDecorationsIncomeBonusMultiplier(), 1 + c.expected / 100.0f);
        // The store lives on through all the cases, so it has to be emptied here or the next sum
        // would start too high. The bonus must fall back to 0 with the last piece.
        for (const Ref<Furniture>& piece : placed) TheStore().RemoveFurniture(*piece);
        EXPECT_EQ(TheStore().GetDecorationsIncomeBonus(), 0);
    }
}

TEST_F(StoreTest, SpawnersServeTheNearestToThePlayerAndKeepTheSafeAreaWithinItsCorners) {
    ASSERT_EQ(ObjectSpawner::Spawners().size(), 2u);
    // Without a player the first to start is the one.
    EXPECT_EQ(ObjectSpawner::GetPlayerClosestSpawner(), Environment::Instance->GetCardboxSpawner());

    ObjectSpawner& spawner = *Environment::Instance->GetCardboxSpawner();
    // The point is random, hence fifty draws. Left and Right are children of the spawner at z 1,
    // so their z of -0.5 and 0.5 becomes 0.5 to 1.5 in the world.
    for (int i = 0; i < 50; ++i) {
        const Vec3 point = spawner.GetSaveAreaPosition();
        EXPECT_TRUE(point.x >= -1 && point.x <= 1 && point.y >= 0.2f && point.y <= 0.6f && point.z >= 0.5f &&
                    point.z <= 1.5f)
            << point.x << " " << point.y << " " << point.z;
    }
    // The list of spawners is shared by the whole class, so a destroyed spawner has to leave it,
    // or a search for the closest one could meet an object that is gone.
    Destroy(FindObject("Scene/Environment/Spawner/Back Spawner")->GetComponent<ObjectSpawner>()->object());
    RunFrames(1);
    EXPECT_EQ(ObjectSpawner::Spawners().size(), 1u);
}

}  // namespace

}  // namespace ink

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/ObjectSpawner.h"
#include "game/shop/Shelf.h"
#include "game/shop/Store.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// The game's own scene as it boots, before any save has brought the player's furniture.
class ShopSceneTest : public WorldTest {
protected:
    ShopSceneTest() {
        Instantiate(Load<const Template>("scene/main"));
        RunFrames(1);
    }

    template <class T>
    static std::vector<T*> Everything() {
        std::vector<T*> found;
        for (Transform* root : SceneRoots()) {
            for (T* component : root->object().GetComponentsInChildren<T>(Inactive::Include))
                found.push_back(component);
        }
        return found;
    }
};

TEST_F(ShopSceneTest, TheBuildingHoldsWhatTheShopNeedsAndNothingThatTheSaveBrings) {
    ASSERT_NE(Environment::Instance, nullptr);
    Store& store = *Environment::Instance->GetStore();
    EXPECT_EQ(store.GetAllSections().size(), 3u) << "three sections to buy behind the first";
    EXPECT_EQ(store.GetCheckouts().size(), 1u);
    // Furniture in the scene would come again beside the save's copy at every start.
    EXPECT_TRUE(store.GetCupboards().empty());
    EXPECT_TRUE(store.GetDecorations().empty());
    EXPECT_TRUE(store.GetOtherFurniture().empty());

    // Only boxes below the main spawner are saved, so a box from any other would be lost.
    const ObjectSpawner* main = Environment::Instance->GetCardboxSpawner();
    ASSERT_NE(main, nullptr);
    for (const ObjectSpawner* spawner : Everything<ObjectSpawner>()) {
        EXPECT_TRUE(spawner == main || spawner->transform().IsChildOf(main->transform())) << spawner->object().Name();
    }
    // Placing ignores whatever is named like a hotel room, so no solid thing may be: only the rooms' volumes are.
    for (const Collider* collider : Everything<Collider>()) {
        if (collider->IsTrigger()) continue;
        EXPECT_EQ(collider->object().Name().find("Room"), std::string::npos) << collider->object().Name();
    }
}

TEST_F(ShopSceneTest, EveryShelfOfEveryCupboardTakesALongPressWithoutBeingAimedAt) {
    for (const std::string& path : Service<Content>().List("data/furniture", ".json")) {
        SCOPED_TRACE(path);
        const Template* prefab = Load<FurnitureData>(path).ProductPrefab();
        ASSERT_NE(prefab, nullptr);
        SceneObject& piece = Instantiate(*prefab);
        // A tattoo chair holds no goods.
        if (!piece.GetComponent<Cupboard>()) continue;
        const auto shelves = piece.GetComponentsInChildren<Shelf>(Inactive::Include);
        EXPECT_FALSE(shelves.empty());
        for (const Shelf* shelf : shelves) {
            EXPECT_TRUE(shelf->CanInteractWithoutAim()) << shelf->object().Name();
        }
    }
}

}  // namespace
}  // namespace ink

/*
 * Checks how a Cardbox fills its spots, shows and hides its items, and chooses its hint and
 * actions. Each test spawns boxes of the fixture's tin into the yard of BoxYardTest and drives
 * them with Open, Close and Grab. Hiding is delayed after closing, so the tests let game time pass
 * before they count the visible items.
 */
#include <algorithm>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "game/checkout/Checkout.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/shop/Cardbox.h"
#include "game/shop/ProductData.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/TrashBin.h"
#include "support/BoxYardTest.h"

namespace ink {

namespace {

/// The box yard with the catalogue that makes items, and a tin that comes six to a box.
class ProductBoxTest : public BoxYardTest {
protected:
    // Both files are written before the yard opens and the product is loaded. The product names
    // its item "test/tin", which stands for templates/test/tin.json.
    ProductBoxTest() {
        content.Write("templates/test/tin.json", R"({
          "name": "Tin", "layer": 6,
          "components": { "MeshRenderer": { "model": "models/products/milk" },
                          "BoxCollider": { "size": [0.07, 0.24, 0.07], "center": [0, 0.12, 0] },
                          "ShopProduct": {} } })");
        content.Write("test/tin.json", R"({ "type": "ProductData", "productId": 901, "productPrefabName": "test/tin",
          "cardboxPrefab": "templates/cardboxes/cardbox-6", "boxNumber": 6, "productNameLocalizationKey": "T_TIN" })");
        OpenYard(R"({ "ProductManager": {} })");
        tin = &Load<ProductData>("test/tin");
    }

    // Counts only items that still exist and are active; the null check comes first because a Ref
    // in the list may be empty.
    static int Shown(const Cardbox& box) {
        return static_cast<int>(std::ranges::count_if(
            box.Products(), [](const Ref<ShopProduct>& item) { return item && item->object().IsActive(); }));
    }

    ProductData* tin = nullptr;
};

TEST_F(ProductBoxTest, ABoxHoldsNoMoreItemsThanSpotsAndHidesThemHalfASecondAfterClosing) {
    // Twelve are asked for, but the box has six spots, so six are made.
    Cardbox& box = SpawnBox<Cardbox>("templates/cardboxes/cardbox-6", *tin, 12);
    ASSERT_EQ(box.GetProductsNumber(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(box.Products()[i]->GetSpot(), box.Spots()[i].get());
        EXPECT_EQ(box.Products()[i]->GetLocation(), ShopProduct::Location::InCardbox);
    }
    EXPECT_EQ(Shown(box), 0) << "shut, nothing shows";

    box.Open();
    EXPECT_EQ(Shown(box), 6);
    box.Close();
    RunSeconds(0.3f);
    box.Open();  // reopened before the items were hidden
    // By now 0.8 s have passed since the first Close, longer than the delay, so the items are
    // visible only because Open called off the pending hiding.
    RunSeconds(0.5f);
    EXPECT_EQ(Shown(box), 6);
    box.Close();
    RunSeconds(0.6f);
    EXPECT_EQ(Shown(box), 0);
}

TEST_F(ProductBoxTest, TheHintAndTheActionsFollowWhatTheBoxHolds) {
    Cardbox& full = SpawnBox<Cardbox>("templates/cardboxes/cardbox-6", *tin, 6);
    Cardbox& empty = SpawnBox<Cardbox>("templates/cardboxes/cardbox-6", *tin, 0, {1, 0, 1.5f});
    full.Grab(true);
    EXPECT_EQ(ActionsOf(full), (std::vector{ActionType::OPEN, ActionType::THROW}));
    EXPECT_EQ(full.GetInfo(*system), "Open the box to take out what is inside.");
    full.Open();
    EXPECT_EQ(full.GetInfo(*system), tin->GetDestinationLabel());
    // Without a shelf in the aim there is nothing to place.
    EXPECT_EQ(ActionsOf(full), (std::vector{ActionType::CLOSE, ActionType::THROW}));

    empty.Open();
    // This box is not in the hands, so THROW is not offered, unlike for the carried one.
    EXPECT_EQ(ActionsOf(empty), (std::vector{ActionType::CLOSE}));
    EXPECT_EQ(empty.GetInfo(*system), "The box is empty: throw it into the bin.");
    EXPECT_FALSE(empty.CanMoveToWarehouse());
    EXPECT_FALSE(full.CanMoveToWarehouse()) << "carried";
}

TEST_F(ProductBoxTest, TheBinLeavesABoxWithItemsAlone) {
    Cardbox& box = SpawnBox<Cardbox>("templates/cardboxes/cardbox-6", *tin, 2, {3, 1.3f, 0});
    // `box` would dangle if the bin destroyed the box; the Ref can be tested for that first.
    Ref<Cardbox> handle = &box;
    RunSeconds(1.5f);
    EXPECT_TRUE(handle);
    EXPECT_FALSE(handle->IsTrashed());
}

}  // namespace

}  // namespace ink

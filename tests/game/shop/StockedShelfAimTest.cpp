/*
 * Checks what the interaction system offers when the eye looks at goods already standing on a
 * shelf, with a box in the hands or with none. The fixture writes a small catalogue, opens the
 * aisle, stocks board 2 with three items and keeps the front one as the target. The tests then
 * move the Aim object onto that item or tap it on screen, let frames run so that the focus
 * follows, and read the outcome from the system, the board and the box. The catalogue has to be
 * written before the aisle opens, because the aisle's ProductManager names its licence file.
 */
#include <algorithm>

#include "engine/content/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/shop/Cardbox.h"
#include "game/shop/ProductData.h"
#include "game/shop/Shelf.h"
#include "game/shop/ShopProduct.h"
#include "support/AisleTest.h"

namespace ink {
namespace {

/// The aisle's plain shelf with the services that spawn boxes, and the eye standing in front of the shelf.
constexpr std::string_view aisle = R"({
  "name": "Aisle", "template": "test/aisle",
  "children": [
    { "name": "Store", "components": { "Store": {} } },
    { "name": "Drop", "position": [0, 0, 3],
      "components": { "SphereCollider": { "radius": 0.2, "isTrigger": true },
                      "ObjectSpawner": { "SpawnColliders": ["Drop"], "SaveAreaLeft": "Drop", "SaveAreaRight": "Drop" } } },
    { "name": "Services",
      "components": { "Environment": { "PricePrefab": "templates/shop/price-tag", "Store": "Store",
                                        "CardboxSpawner": "Drop" } } },
    { "name": "Catalogue", "components": { "ProductManager": { "LicensedProducts": ["data/test/licence"] },
      "FurnitureManager": { "AllFurnitureData": ["data/furniture/shelf"] } } }
  ]
})";

// Both products share one body of fields and differ only in productId, so a box of the second one
// is foreign to the shelf by its id alone. The placing type gives 3 x 3 x 1 = 9 places, so the
// three items stocked by the fixture leave room for more.
void WriteCatalogue(const TempDir& content) {
    const std::string box = R"("cardboxPrefab": "templates/cardboxes/cardbox", "boxNumber": 12, "unitPrice": 0.99,
        "productPrefabName": "test/item", "productNameLocalizationKey": "PRICE_TITLE",
        "shelfPlacingType": "Rows3xColumns3xHeight1")";
    content.Write("data/test/nine.json", R"({ "type": "ProductData", "productId": 901, )" + box + "}");
    content.Write("data/test/other.json", R"({ "type": "ProductData", "productId": 902, )" + box + "}");
    content.Write("data/test/licence.json", R"({ "type": "ProductLicenseData", "productId": 900,
        "requiredStoreLevel": 0, "licensedProducts": ["data/test/nine", "data/test/other"] })");
}

/// Goods stand in front of a shelf's board, so the aim at a stocked shelf meets them first.
class StockedShelfAimTest : public AisleTest {
protected:
    StockedShelfAimTest() {
        WriteCatalogue(content);
        OpenAisle(aisle);
        nine = &Load<ProductData>("data/test/nine");
        other = &Load<ProductData>("data/test/other");
        // In front of the shelf, at eye height, looking at it.
        Transform& eye = FindObject("Aisle/Hands/Eye")->transform();
        eye.SetPosition({0, 1.3f, 1.2f});
        eye.SetEulerAngles({0, 180, 0});
        // The counts in the tests build on these three items: placing one makes 4, and taking two
        // back leaves 2 and then 1.
        Board(2).SpawnInitialProducts(*nine, 3);
        RunFrames(2);
        item = Board(2).Products().front();
    }

    // The box becomes the carried object of the interaction system and stays so after the call. A
    // caller that needs a second box has to reset the grab and destroy this one first, as the case
    // loop below does.
    Cardbox& BoxInHands(ProductData& product, int count, bool open) {
        Cardbox& box = Instantiate<Cardbox>(Load<const Template>("templates/cardboxes/cardbox"));
        box.Init(&product, count);
        box.Grab(true);
        if (open) box.Open();
        RunFrames(1);
        return box;
    }

    /// Aims at the middle of the front item on the board.
    Vec3 AimAtItem() {
        // The offset of 0.06 lifts the point from the item's own origin to its middle.
        const Vec3 point = item->transform().Position() + Vec3{0, 0.06f, 0};
        FindObject("Aisle/Hands/Eye/Aim")->transform().SetPosition(point);
        RunFrames(2);
        return point;
    }

    // Press and release fall on the same screen point with no frame between them, so nothing can
    // move or be held in the meantime. The two frames afterwards let the game act on the tap.
    void TapAt(Vec3 point) {
        const Vec2 screen(Camera::Main()->WorldToScreenPoint(point));
        Service<Input>().OnMouseButton(MouseButton::Left, true, screen);
        Service<Input>().OnMouseButton(MouseButton::Left, false, screen);
        RunFrames(2);
    }

    // Asks the carried object for its actions, not the shelf. Empty hands give false.
    bool PlaceOffered() {
        GrabbedObject* carried = system->GetGrabbedObject();
        if (!carried) return false;
        const auto actions = carried->GetAvailableActions(*system);
        return std::ranges::any_of(actions, [](ActionData* a) { return a->ActionType() == ActionType::PLACE; });
    }

    ProductData* nine = nullptr;
    ProductData* other = nullptr;
    Ref<ShopProduct> item;
};

// Room in the box decides the item's focus: 12 of 12 leaves none, so only the shelf is aimed at,
// while 5 of 12 lets the item be focused as well. PLACE is expected for foreign goods too, so a
// refusal must not show itself by hiding the action.
TEST_F(StockedShelfAimTest, AnItemOnAShelfLeadsTheAimOfACarriedBoxToItsShelf) {
    struct Case {
        const char* what;
        ProductData* product;
        int count;
        bool open;
        bool itemFocused;  // it may be taken back into the box instead
        bool shelfAimed;
        bool place;
    };
    for (const Case& c : {
             Case{"a full box of the same goods", nine, 12, true, false, true, true},
             Case{"a box of the same goods with room", nine, 5, true, true, true, true},
             Case{"a box of other goods, which the shelf refuses with its reason", other, 5, true, false, true, true},
             Case{"a shut box", nine, 5, false, false, false, false},
         }) {
        SCOPED_TRACE(c.what);
        Cardbox& box = BoxInHands(*c.product, c.count, c.open);
        AimAtItem();
        EXPECT_EQ(system->GetCurrentShelf() == &Board(2), c.shelfAimed);
        EXPECT_EQ(system->CurrentToInteract() == item.get(), c.itemFocused);
        EXPECT_EQ(PlaceOffered(), c.place);
        // The grab is reset before the box is destroyed, so the system does not go on holding a
        // box that is gone.
        system->ResetGrabbed();
        Destroy(box.object());
        // Moving the aim away clears the focus, so the next case cannot pass on what the last one
        // left behind.
        FindObject("Aisle/Hands/Eye/Aim")->transform().SetPosition({0, 3, 3});
        RunFrames(2);
    }
}

TEST_F(StockedShelfAimTest, AimedAtTheGoodsAFullBoxPutsOneMoreOnTheShelf) {
    Cardbox& box = BoxInHands(*nine, 12, true);
    AimAtItem();
    // The aim rests on an item, not on the bare board, and the item must still go to board 2: the
    // shelf grows from 3 to 4 and the box drops from 12 to 11.
    system->PerformAction(ActionType::PLACE);
    EXPECT_EQ(Board(2).Products().size(), 4u);
    EXPECT_EQ(box.GetProductsNumber(), 11);
}

TEST_F(StockedShelfAimTest, ATapOnAnItemTakesItBackIntoTheCarriedBoxOrIntoANewOne) {
    TapAt(AimAtItem());
    auto* fresh = dynamic_cast<Cardbox*>(system->GetGrabbedObject());
    ASSERT_NE(fresh, nullptr) << "empty hands get an open box with the item";
    EXPECT_EQ(fresh->GetProductsNumber(), 1);
    EXPECT_EQ(Board(2).Products().size(), 2u);
    // The reference turns empty because the tapped item itself is destroyed; the box only counts
    // it.
    EXPECT_FALSE(item);

    // AimAtItem reads the position through item, which is empty by now, so a new front item has to
    // be chosen before the second tap.
    item = Board(2).Products().front();
    TapAt(AimAtItem());
    EXPECT_EQ(fresh->GetProductsNumber(), 2) << "a box with room takes another";
    EXPECT_EQ(Board(2).Products().size(), 1u);
}

}  // namespace
}  // namespace ink

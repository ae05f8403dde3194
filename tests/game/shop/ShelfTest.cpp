/*
 * Puts goods on shelves in a small live scene and checks what the shelves, their cupboards, the
 * price labels and the save make of them. The fixture writes its own product files, opens the
 * aisle and keeps pointers to the pieces the tests share. Most tests then fill boards directly
 * with SpawnInitialProducts and read the outcome from the board, the cupboard, Environment's label
 * registry or the saver. The restore tests go the other way, from a record or its raw numbers back
 * to goods on a board. The two-group shop and the counting stand are extra scenes that their own
 * tests spawn beside the aisle.
 */
#include <algorithm>

#include "engine/base/Math.h"
#include "engine/content/Content.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/ui/WorldLabel.h"
#include "game/checkout/Checkout.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/shop/CardboxGeneral.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "game/shop/PriceLabel.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/shop/Shelf.h"
#include "game/shop/ShelvesList.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/Store.h"
#include "support/AisleTest.h"

namespace ink {
namespace {

/// The aisle's plain shelf with the game's chilled cabinet beside it, and the price tags of the scene services.
constexpr std::string_view floorPlan = R"({
  "name": "Floor", "template": "test/aisle",
  "children": [
    { "name": "Services", "components": { "Environment": { "PricePrefab": "templates/shop/price-tag" } } },
    { "name": "Catalogue", "components": { "ProductManager": { "LicensedProducts": ["data/test/licence"] } } },
    { "name": "Cold", "template": "templates/furniture/fridge", "position": [3, 0, 0] }
  ]
})";

/// Four definitions of the tests' item: nine to a shelf board, a chilled one, one whose layout no board of the plain
/// shelf has, and a vehicle.
void WriteCatalogue(const TempDir& content) {
    // Three rows of three, one high, make 9 spots, fewer than the 12 of boxNumber, so a test can
    // ask for 12 and see the surplus left out.
    content.Write("data/test/nine.json", R"({ "type": "ProductData", "productId": 901, "productPrefabName": "test/item",
        "unitPrice": 0.99, "boxNumber": 12, "marketPrice": 2, "shelfPlacingType": "Rows3xColumns3xHeight1",
        "productNameLocalizationKey": "PRICE_TITLE" })");
    // The storageType is what sets this one apart when shelves accept or refuse goods. The other
    // definitions leave it out and are treated as goods for a plain shelf.
    content.Write("data/test/chilled.json",
                  R"({ "type": "ProductData", "productId": 902, "productPrefabName": "test/item",
        "unitPrice": 0.5, "boxNumber": 12, "storageType": "Fridge", "shelfPlacingType": "Rows4xColumns3xHeight1",
        "productNameLocalizationKey": "PRICE_TITLE" })");
    // One row, one column and five high matches no layout of the plain shelf, which forces the
    // fallback to the shelf's first layout.
    content.Write("data/test/stacked.json",
                  R"({ "type": "ProductData", "productId": 903, "productPrefabName": "test/item",
        "unitPrice": 0.5, "boxNumber": 10, "shelfPlacingType": "Rows1xColumns1xHeight5",
        "productNameLocalizationKey": "PRICE_TITLE" })");
    // The collider starts disabled so that a test can see the shelf switch it on. PriceLabelPivot
    // names the child "Tag", and the price label is expected to hang there.
    content.Write("templates/test/scooter.json", R"({ "name": "Scooter", "layer": 6, "components": {
        "BoxCollider": { "size": [0.1, 0.1, 0.1], "center": [0, 0.05, 0], "enabled": false },
        "Vehicle": { "PriceLabelPivot": "Tag", "collider": "." }, "ShopProduct": {} },
        "children": [ { "name": "Tag", "position": [0, 0.2, 0.1] } ] })");
    content.Write("data/test/scooter.json",
                  R"({ "type": "ProductData", "productId": 904, "productPrefabName": "test/scooter",
        "unitPrice": 5, "boxNumber": 1, "shelfPlacingType": "Rows1xColumns3xHeight1",
        "productNameLocalizationKey": "PRICE_TITLE" })");
    // The floor plan's ProductManager names this licence, and the licence names the products. A
    // definition added above has to be listed here too if the catalogue is to license it.
    content.Write("data/test/licence.json",
                  R"({ "type": "ProductLicenseData", "productId": 900, "requiredStoreLevel": 0,
        "licensedProducts": ["data/test/nine", "data/test/chilled", "data/test/stacked", "data/test/scooter"] })");
}

// GoogleTest builds a new fixture for every test, so the aisle is opened again each time and goods
// placed by one test are not on the boards of the next.
class ShelfTest : public AisleTest {
protected:
    ShelfTest() {
        // The files must be written before the aisle opens, because the floor plan refers to the
        // licence by its path.
        WriteCatalogue(content);
        OpenAisle(floorPlan);
        cold = FindObject("Floor/Cold")->GetComponent<Cupboard>();
        cold->SetFurnitureData(&Load<FurnitureData>("data/furniture/fridge"));
        nine = &Load<ProductData>("data/test/nine");
        chilled = &Load<ProductData>("data/test/chilled");
        stacked = &Load<ProductData>("data/test/stacked");
        RunFrames(2);
    }

    // Reads the cupboard's lines back through the saver, so the tests compare what was stored and
    // not the live shelves. A record belongs to the cupboard when its FurnitureIndex equals the
    // cupboard's furnitureId. With no such record the result is empty, which looks the same as a
    // record without goods, so callers check the size before they index.
    std::vector<ShelfProduct> SavedLines() {
        for (const ShelfRecord& record : saver->LoadShelves()) {
            if (record.FurnitureIndex == unit->furnitureId) return record.Products;
        }
        return {};
    }

    Ref<Cupboard> cold;
    // These point at the objects Load returned and do not own them. Some tests compare a shelf's
    // CurrentProductData with them by address, so the catalogue has to hand out the same objects,
    // not equal copies.
    ProductData* nine = nullptr;
    ProductData* chilled = nullptr;
    ProductData* stacked = nullptr;
};

// The order matters beyond looks: a board's position in this list is the shelfIndex written to the
// save, so another order would bring goods back on the wrong boards.
TEST_F(ShelfTest, ShelvesComeInSaveOrderAndKnowTheirCupboard) {
    ASSERT_EQ(unit->Shelves().size(), 4u);
    for (const Ref<ShelvesList>& group : unit->Groups()) EXPECT_EQ(group->Cupboard.get(), unit.get());
    for (const Ref<Shelf>& shelf : unit->Shelves()) EXPECT_EQ(shelf->GetCupboard(), unit.get());
    EXPECT_LT(Board(0).transform().Position().y, Board(3).transform().Position().y) << "the bottom board is first";
}

TEST_F(ShelfTest, TheFirstItemChoosesTheLayoutAndTheLayoutStays) {
    Shelf& board = Board(1);
    EXPECT_EQ(board.ProductSpotsCount(), 0);
    EXPECT_EQ(board.DefaultSpotsCount(), 20);

    // Twelve are asked for and nine fit, so three are dropped without an error. The count of spots
    // goes from 0 to 9 because the layout is chosen by this first product.
    board.SpawnInitialProducts(*nine, 12);
    EXPECT_EQ(board.Products().size(), 9u) << "a shelf never holds more items than spots";
    EXPECT_EQ(board.ProductSpotsCount(), 9);
    EXPECT_EQ(board.GetNextSpot(*nine), nullptr);

    // Customers take the item put on last, and the freed spot is the next one offered.
    Transform* lastSpot = board.Products().back()->GetSpot();
    ShopProduct* taken = board.RemoveLastProduct();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(board.GetNextSpot(*nine), lastSpot);

    while (board.HasProducts()) board.RemoveLastProduct();
    // Emptying clears the product but not the layout, so the two have to be checked apart.
    EXPECT_EQ(board.CurrentProductData(), nullptr);
    EXPECT_EQ(board.ProductSpotsCount(), 9) << "an emptied shelf keeps its layout";
    EXPECT_EQ(board.RemoveLastProduct(), nullptr);

    // A product whose layout the shelf lacks takes the first one.
    board.SpawnInitialProducts(*stacked, 5);
    // The kept layout of 9 spots does not bind the next product: the first layout, with its 20
    // spots, replaces it.
    EXPECT_EQ(board.ProductSpotsCount(), 20);
}

TEST_F(ShelfTest, OnlyTheRightStorageAndOneProductGoOnAShelf) {
    Shelf& board = Board(0);
    // CanPlaceProduct needs a real item, so the sample is spawned on another board and board 0
    // stays empty for the first check.
    Board(2).SpawnInitialProducts(*nine, 1);
    ShopProduct& sample = *Board(2).Products().front();
    EXPECT_TRUE(board.CanPlaceProduct(sample));

    // One item leaves 19 of the 20 spots free, so the refusal below comes from the different
    // product and not from a lack of room.
    board.SpawnInitialProducts(*stacked, 1);
    EXPECT_FALSE(board.CanPlaceProduct(sample)) << "a shelf holds one product";

    cold->Shelves()[0]->SpawnInitialProducts(*chilled, 1);
    ShopProduct& cool = *cold->Shelves()[0]->Products().front();
    EXPECT_FALSE(Board(3).CanPlaceProduct(cool)) << "chilled goods go in the fridge";
    EXPECT_FALSE(cold->Shelves()[1]->CanPlaceProduct(sample)) << "and shelf goods not";
    // The same chilled item is accepted by an empty rack of the fridge, which shows that board 3
    // refused it for its storage type.
    EXPECT_TRUE(cold->Shelves()[1]->CanPlaceProduct(cool));
}

TEST_F(ShelfTest, AimingAtAnyRackOfTheFridgeSwingsItsDoorOpen) {
    const Transform& door = FindObject("Floor/Cold/Door")->transform();
    ASSERT_EQ(cold->Shelves().size(), 4u);
    for (const Ref<Shelf>& rack : cold->Shelves()) {
        SCOPED_TRACE(rack->object().Name());
        // The outline stands in for the player's aim. All four racks share one door, and it is
        // closed again before the next rack's turn, so each rack has to open it by itself.
        rack->ShowOutline(true);
        RunSeconds(0.5f);
        // DeltaAngle compares angles around the circle, so a door at -100 degrees passes even if
        // its angle is reported as 260.
        EXPECT_NEAR(DeltaAngle(door.LocalEulerAngles().y, -100), 0, 1);
        rack->ShowOutline(false);
        RunSeconds(0.5f);
        EXPECT_NEAR(DeltaAngle(door.LocalEulerAngles().y, 0), 0, 1);
    }
}

TEST_F(ShelfTest, TheLabelLivesWhileTheShelfHoldsItems) {
    // The price is set before any item is placed, so the label has to pick it up when it is
    // created.
    nine->MyStorePrice(2.5f);
    Shelf& board = Board(0);
    board.SpawnInitialProducts(*nine, 2);
    PriceLabel* label = board.GetPriceLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Price->Text(), "$2.50");
    EXPECT_EQ(label->CurrentShelf(), &board);
    const auto* registered = Environment::Instance->GetPriceLabels(*nine);
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->size(), 1u);

    // This goes through the registry rather than the label, so it also proves that the registered
    // label is the one on the shelf.
    Environment::Instance->UpdatePrices(*nine, 3.1f);
    EXPECT_EQ(label->Price->Text(), "$3.10");

    // The two items leave by different routes, first as the last product and then by reference.
    // The second removal empties the shelf, and that is what ends the label.
    board.RemoveLastProduct();
    board.RemoveProduct(*board.Products().front());
    RunFrames(1);
    EXPECT_EQ(board.GetPriceLabel(), nullptr);
    // The list is looked up again instead of reusing the earlier pointer, since the registry may
    // have dropped it. No list and an empty list both count as removed.
    registered = Environment::Instance->GetPriceLabels(*nine);
    EXPECT_TRUE(!registered || registered->empty()) << "a later price change must not reach a removed label";
    // Empty references may remain in Instances, but a label that is still alive must have a shelf.
    EXPECT_TRUE(
        std::none_of(PriceLabel::Instances.begin(), PriceLabel::Instances.end(),
                     [](const Ref<PriceLabel>& live) { return live.get() != nullptr && !live->CurrentShelf(); }));
}

TEST_F(ShelfTest, AVehicleCarriesItsOwnTagAndBecomesSolidOnTheShelf) {
    Shelf& board = Board(0);
    board.SpawnInitialProducts(Load<ProductData>("data/test/scooter"), 1);
    ShopProduct& scooter = *board.Products().front();
    ASSERT_NE(board.GetPriceLabel(), nullptr);
    // The label's parent is the pivot inside the scooter itself, so the tag goes wherever the
    // vehicle goes.
    EXPECT_EQ(board.GetPriceLabel()->transform().Parent(), scooter.transform().Find("Tag"));
    EXPECT_TRUE(scooter.object().GetComponent<Collider>()->IsEnabled());
}

TEST_F(ShelfTest, EmptyHandsOfferTakingBackAndPackingOnlyWhenEmpty) {
    Shelf& board = Board(0);
    // The default action is MOVE even though the list of actions for the empty board has nothing
    // in it, so the two answers must not be taken for one another.
    EXPECT_EQ(board.GetDefaultAction(*system)->ActionType(), ActionType::MOVE);
    EXPECT_TRUE(ActionsOf(board).empty());
    EXPECT_FALSE(board.CanBeInteracted(*system)) << "nothing to put on it";
    EXPECT_THAT(ActionsOf(*unit), testing::Contains(ActionType::PACK));

    board.SpawnInitialProducts(*nine, 1);
    // The whole list is compared, so any further action offered on a stocked board would fail
    // here.
    EXPECT_EQ(ActionsOf(board), std::vector<ActionType>{ActionType::PICK_UP_FROM_SHELF});
    EXPECT_THAT(ActionsOf(*unit), testing::Not(testing::Contains(ActionType::PACK)));
}

TEST_F(ShelfTest, EveryChangeRewritesTheCupboardsRecord) {
    Board(1).SpawnInitialProducts(*nine, 9);
    Board(3).SpawnInitialProducts(*stacked, 4);
    unit->NotifyChanged(false);
    // SavedLines finds the record by this number, so it has to be assigned before the lines are
    // read.
    ASSERT_GE(unit->furnitureId, 0) << "the first save gives the cupboard its record";
    auto lines = SavedLines();
    // Only boards with goods get a line, in shelf order: boards 1 and 3 give two lines, and the
    // empty boards 0 and 2 give none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].productDataId, 901);
    EXPECT_EQ(lines[0].productCount, 9);
    EXPECT_EQ(lines[0].shelfIndex, 1);
    EXPECT_EQ(lines[1].productDataId, 903);
    EXPECT_EQ(lines[1].shelfIndex, 3);

    Board(1).RemoveLastProduct();
    // Nothing calls NotifyChanged after the removal, so taking an item has to update the record by
    // itself, from 9 to 8.
    lines = SavedLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].productCount, 8) << "a customer's pick is saved";
}

TEST_F(ShelfTest, ARestoredCupboardStandsWithItsGoodsAndItsRecord) {
    Board(1).SpawnInitialProducts(*nine, 9);
    Board(2).SpawnInitialProducts(*stacked, 3);
    unit->NotifyChanged(true);
    const int saved = unit->furnitureId;

    // The manager is created only after the save, so the record is already there when it brings
    // the furniture back.
    auto& manager =
        *Spawn(R"({ "components": { "FurnitureManager": { "AllFurnitureData": ["data/furniture/shelf"] } } })")
             .GetComponent<FurnitureManager>();
    manager.SpawnInitialFurniture();
    RunFrames(1);
    // A new game's own shelves come back beside it; the one saved here is known by its record's number.
    Cupboard* restored = nullptr;
    int withThatNumber = 0;
    for (Transform* root : SceneRoots()) {
        for (Cupboard* cupboard : root->object().GetComponentsInChildren<Cupboard>()) {
            // The original cupboard is still in the scene with the same number and has to be
            // skipped, or it would be counted as its own restored copy.
            if (cupboard == unit.get() || cupboard->furnitureId != saved) continue;
            restored = cupboard;
            ++withThatNumber;
        }
    }
    ASSERT_NE(restored, nullptr);
    // Exactly one copy may carry the number; a second would mean that one record was restored
    // twice.
    EXPECT_EQ(withThatNumber, 1);
    EXPECT_EQ(restored->Shelves()[1]->Products().size(), 9u);
    EXPECT_EQ(restored->Shelves()[2]->Products().size(), 3u);
    EXPECT_EQ(restored->Shelves()[2]->CurrentProductData(), stacked);
    EXPECT_EQ(restored->transform().Position(), unit->transform().Position());
}

TEST_F(ShelfTest, ADamagedRecordRestoresWhatFitsAndDropsTheRest) {
    LogCapture log;
    log.ExpectFaults();
    // The arguments are the product number, the count and the shelf index. Valid indexes here are
    // 0 to 3, so 7 and -1 miss on either side.
    unit->AddProducts(901, 3, 7);
    unit->AddProducts(901, 3, -1);
    unit->AddProducts(4242, 3, 0);
    EXPECT_FALSE(unit->HasProducts()) << "no shelf 7, no shelf -1, no product 4242";

    // Here the product and the shelf exist and only the count is too high: 9 of the 40 fit, and
    // the shelf keeps those instead of refusing them all.
    unit->AddProducts(901, 40, 2);
    EXPECT_EQ(Board(2).Products().size(), 9u);
    EXPECT_EQ(Board(2).CurrentProductData(), nine);
}

/// A shop whose one cupboard has two groups of one board each, a customer's standing point before each.
constexpr std::string_view twoGroupShop = R"({
  "name": "Shop", "position": [-6, 0, 0], "components": { "Store": { "CupboardsParent": "Racks" } },
  "children": [ { "name": "Racks", "children": [
    { "name": "Double", "layer": 6, "components": { "Cupboard": { "ShelvesParts": ["Left", "Right"] } },
      "children": [
        { "name": "Left", "components": { "ShelvesList": { "Shelves": ["Board"], "ClientPosition": "Left" } },
          "children": [ { "name": "Board", "layer": 6, "components": { "Shelf": { "ShelfPlacings": ["Spots"] },
                                                                       "BoxCollider": { "size": [0.5, 0.05, 0.3] } },
            "children": [ { "name": "Spots", "components": { "ShelfPlacing": {
                              "PlacingType": "Rows3xColumns3xHeight1", "spots": ["A", "B"] } },
                            "children": [ { "name": "A" }, { "name": "B" } ] } ] } ] },
        { "name": "Right", "position": [1, 0, 0],
          "components": { "ShelvesList": { "Shelves": ["Board"], "ClientPosition": "Right" } },
          "children": [ { "name": "Board", "layer": 6, "components": { "Shelf": { "ShelfPlacings": ["Spots"] },
                                                                       "BoxCollider": { "size": [0.5, 0.05, 0.3] } },
            "children": [ { "name": "Spots", "components": { "ShelfPlacing": {
                              "PlacingType": "Rows3xColumns3xHeight1", "spots": ["A", "B"] } },
                            "children": [ { "name": "A" }, { "name": "B" } ] } ] } ] } ] } ] } ]
})";

TEST_F(ShelfTest, OnlyTheGroupsWithGoodsAreOnOfferToCustomers) {
    auto& shop = *Spawn(twoGroupShop).GetComponent<Store>();
    auto& rack = *FindObject("Shop/Racks/Double")->GetComponent<Cupboard>();
    rack.SetFurnitureData(&Load<FurnitureData>("data/furniture/shelf"));
    EXPECT_TRUE(shop.GetFullCupboardParts().empty());

    // Shelves() runs through the groups in order. With one board in each, index 1 is the board of
    // the right-hand group, which is why Groups()[1] is expected below.
    rack.Shelves()[1]->SpawnInitialProducts(*nine, 1);
    const std::vector<ShelvesList*> parts = shop.GetFullCupboardParts();
    ASSERT_EQ(parts.size(), 1u) << "the empty group beside it is no place to shop";
    EXPECT_EQ(parts.front(), rack.Groups()[1].get());
}

/// A one-shelf counting cupboard whose default layout has three spots and whose other has two.
constexpr std::string_view countingStand = R"({
  "name": "Stand", "layer": 6, "position": [-3, 0, 0],
  "components": { "CountingCupboard": { "ShelvesParts": ["Group"], "counterText": "Counter", "useNoProductsWarning": true,
                                        "noProductsWarning": "Empty" } },
  "children": [
    { "name": "Counter", "components": { "WorldLabel": { "size": [0.3, 0.1] } } },
    { "name": "Empty" },
    { "name": "Group", "components": { "ShelvesList": { "Shelves": ["Board"], "ClientPosition": "Group" } },
      "children": [ { "name": "Board", "layer": 6, "components": { "Shelf": { "ShelfPlacings": ["Three", "Two"] },
                                                                   "BoxCollider": { "size": [0.5, 0.05, 0.3] } },
        "children": [
          { "name": "Three", "components": { "ShelfPlacing": { "PlacingType": "Rows4xColumns3xHeight1", "spots": ["A", "B", "C"] } },
            "children": [ { "name": "A" }, { "name": "B" }, { "name": "C" } ] },
          { "name": "Two", "components": { "ShelfPlacing": { "PlacingType": "Rows3xColumns3xHeight1", "spots": ["D", "E"] } },
            "children": [ { "name": "D" }, { "name": "E" } ] } ] } ] }
  ]
})";

TEST_F(ShelfTest, ACountingCupboardCountsItsSpotsOnceALayoutIsChosen) {
    auto& stand = *Spawn(countingStand).GetComponent<CountingCupboard>();
    stand.SetFurnitureData(&Load<FurnitureData>("data/furniture/shelf"));
    auto counter = [&] { return stand.counterText->Text(); };
    // Nothing has been placed yet that would refresh the text, so the first update is asked for by
    // hand. The later checks rely on the stand updating itself.
    stand.UpdateCounterText();
    EXPECT_THAT(counter(), testing::EndsWith("<color=red>0/3</color>")) << "never filled: the default spots, in red";
    EXPECT_TRUE(stand.noProductsWarning->IsActive());

    Shelf& board = *stand.Shelves().front();
    board.SpawnInitialProducts(*nine, 1);
    // This product's layout matches the stand's second one, so the total changes from 3 to 2. The
    // total counts the spots listed in the scene, not the nine that the layout's name suggests.
    EXPECT_THAT(counter(), testing::EndsWith("</size>\n1/2"));
    EXPECT_FALSE(stand.noProductsWarning->IsActive());

    board.RemoveLastProduct();
    // The layout outlives the goods, so the total stays at 2 and does not return to the default 3.
    // The red markup belongs to a stand that was never filled, while the warning object comes back
    // in both cases.
    EXPECT_THAT(counter(), testing::EndsWith("</size>\n0/2")) << "emptied: the last layout's spots, plain";
    EXPECT_TRUE(stand.noProductsWarning->IsActive());
}

}  // namespace
}  // namespace ink

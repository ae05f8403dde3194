/*
 * Moves products between carried boxes and shelves in a small test store and checks counts,
 * events, hints and what becomes of the objects. The fixture first writes its own product files,
 * then opens the aisle that refers to them, then loads the products. Most tests put an open box
 * into the hands, ask it with GetCanPlaceInfo whether an item may go on a board, where no text
 * means yes, and place items one by one with PlaceItem. The box in the hands is state shared with
 * the interaction system, so it has to be released before another is taken.
 */
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/scene/World.h"
#include "game/checkout/Checkout.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/shop/Cardbox.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/PickupProductsFromShelfAddon.h"
#include "game/shop/ProductData.h"
#include "game/shop/Shelf.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/VehicleCardbox.h"
#include "support/AisleTest.h"

namespace ink {
namespace {

/// The aisle's plain shelf standing in the store, a ticket machine, and the services and catalogues behind them.
constexpr std::string_view aisle = R"({
  "name": "Aisle", "template": "test/aisle",
  "children": [
    { "name": "Store", "components": { "Store": {} } },
    { "name": "Drop", "position": [0, 0, -2],
      "components": { "SphereCollider": { "radius": 0.2, "isTrigger": true },
                      "ObjectSpawner": { "SpawnColliders": ["Drop"], "SaveAreaLeft": "Drop", "SaveAreaRight": "Drop" } } },
    { "name": "Services",
      "components": { "Environment": { "PricePrefab": "templates/shop/price-tag", "Store": "Store",
                                        "CardboxSpawner": "Drop" } } },
    { "name": "Catalogue", "components": { "ProductManager": { "LicensedProducts": ["data/test/licence"] },
      "FurnitureManager": { "AllFurnitureData": ["data/furniture/shelf", "data/furniture/fridge"] } } },
    { "template": "templates/furniture/parking-machine", "position": [-3, 0, 0] },
    { "name": "Behind The Till", "position": [5, 0, 0],
      "components": { "BoxCollider": { "size": [2, 2, 2], "center": [0, 1, 0], "isTrigger": true },
                      "CardboxProhibitTrigger": {} } }
  ]
})";

/// The tests' item twelve to a box and nine to a shelf board; a chilled product; and a second shelf product.
void WriteCatalogue(const TempDir& content) {
    // The fields that the three products for shelf and fridge have in common. The text is only the
    // tail of an object, so each use has to add the closing brace.
    const std::string box = R"("cardboxPrefab": "templates/cardboxes/cardbox", "boxNumber": 12, "unitPrice": 0.99,
        "productPrefabName": "test/item", "productNameLocalizationKey": "PRICE_TITLE")";
    // Three rows of three columns, one high, give the nine spots on a board that the tests count
    // on.
    content.Write(
        "data/test/nine.json",
        R"({ "type": "ProductData", "productId": 901, "shelfPlacingType": "Rows3xColumns3xHeight1", )" + box + "}");
    // Differs from the first product only in its id, so a refusal to mix the two can come only
    // from their being different products.
    content.Write(
        "data/test/other.json",
        R"({ "type": "ProductData", "productId": 902, "shelfPlacingType": "Rows3xColumns3xHeight1", )" + box + "}");
    content.Write("data/test/chilled.json", R"({ "type": "ProductData", "productId": 903, "storageType": "Fridge",
        "shelfPlacingType": "Rows4xColumns3xHeight1", )" +
                                                box + "}");
    content.Write("templates/test/scooter.json", R"({ "name": "Scooter", "layer": 6, "components": {
        "MeshRenderer": { "model": "models/products/can" },
        "BoxCollider": { "size": [0.3, 0.5, 0.6], "center": [0, 0.25, 0] },
        "ShopProduct": {}, "Vehicle": {} } })");
    // A box of one, stored in a parking machine like the one standing in the aisle. Its prefab is
    // the scooter template written just above.
    content.Write("data/test/scooter.json",
                  R"({ "type": "ProductData", "productId": 904, "storageType": "ParkingMachine",
        "shelfPlacingType": "Rows1xColumns1xHeight5", "cardboxPrefab": "templates/cardboxes/cardbox-vehicle",
        "boxNumber": 1, "productPrefabName": "test/scooter", "productNameLocalizationKey": "PRICE_TITLE" })");
    // The aisle's ProductManager names this licence, and the licence lists all four products, so
    // one missing file would break the set-up of every test here.
    content.Write("data/test/licence.json", R"({ "type": "ProductLicenseData", "productId": 900,
        "requiredStoreLevel": 0,
        "licensedProducts": ["data/test/nine", "data/test/other", "data/test/chilled", "data/test/scooter"] })");
}

class BoxToShelfTest : public AisleTest {
protected:
    BoxToShelfTest() {
        // Has to come before the aisle is opened, because the scene refers to the licence by its
        // path.
        WriteCatalogue(content);
        OpenAisle(aisle);
        nine = &Load<ProductData>("data/test/nine");
        other = &Load<ProductData>("data/test/other");
        chilled = &Load<ProductData>("data/test/chilled");
        RunFrames(2);
    }

    // Fills the box, takes it into the hands and opens it, in that order. The world owns the box;
    // the reference is good until the box is destroyed. A count of 0 is allowed and gives an empty
    // open box.
    Cardbox& OpenBoxInHands(ProductData& product, int count) {
        Cardbox& box = Instantiate<Cardbox>(Load<const Template>("templates/cardboxes/cardbox"));
        box.Init(&product, count);
        box.Grab(true);
        box.Open();
        return box;
    }

    // Builds the text expected for a refusal: the colour tag is opened in front of the localized
    // string and not closed. The hint for an empty box comes without the tag, so it is not built
    // with this.
    static std::string Wrong(std::string_view key) {
        return "<color=white>" + LocalizationManager::GetLocalizedString(key);
    }

    ProductData* nine = nullptr;
    ProductData* other = nullptr;
    ProductData* chilled = nullptr;
};

TEST_F(BoxToShelfTest, ABoxOfTwelveFillsANineSpotShelfAndKeepsThree) {
    Cardbox& box = OpenBoxInHands(*nine, 12);
    Shelf& board = Board(1);
    std::vector<Cupboard*> placedOn;
    GameManager::OnPlaceProductOnCupboard.Subscribe(
        this, [&](Cupboard* cupboard, ShopProduct*) { placedOn.push_back(cupboard); });
    int placed = 0;
    while (!box.GetCanPlaceInfo(board) && box.PlaceItem(board)) ++placed;
    // Twelve in the box and nine spots on the board: nine are placed and 12 - 9 = 3 stay.
    EXPECT_EQ(placed, 9);
    EXPECT_EQ(box.GetProductsNumber(), 3);
    EXPECT_EQ(board.Products().size(), 9u);
    // One event for each item placed, each naming the cupboard that the board belongs to.
    EXPECT_EQ(placedOn, std::vector<Cupboard*>(9, unit.get()));
    EXPECT_EQ(box.GetCanPlaceInfo(board), Wrong("HINT_NO_MORE_SPACE"));
    // Asking for the hint first is not required: on a full board the call itself places nothing
    // and returns null.
    EXPECT_EQ(box.PlaceItem(board), nullptr);

    // Leaves the placed items a second to arrive before their location and layer are checked.
    RunSeconds(1);
    for (const Ref<ShopProduct>& item : board.Products()) {
        EXPECT_EQ(item->GetLocation(), ShopProduct::Location::OnShelf);
        EXPECT_EQ(item->object().Layer(), 6) << "drawn with the world again, not with the hands";
    }
}

// The tutorial's step for filling a shelf completes on these events and writes the save at once, which takes the boxes
// and the shelves as they stand: an item on the board and still in the box would be saved twice.
TEST_F(BoxToShelfTest, AnItemIsOutOfTheBoxBeforeTheShelfTellsThatItArrived) {
    Cardbox& box = OpenBoxInHands(*nine, 12);
    Shelf& board = Board(1);
    std::vector<int> held;
    // Adds up box and board at the moment of the event. The first item must give 11 + 1 = 12; if
    // it were still in the box, the sum would be 13.
    const auto count = [&] { held.push_back(box.GetProductsNumber() + static_cast<int>(board.Products().size())); };
    Shelf::OnPlaceProduct.Subscribe(this, count);
    GameManager::OnPlaceProductOnCupboard.Subscribe(this, count);
    // The body is empty because PlaceItem does the work; it returns null once the nine spots are
    // taken, which ends the loop.
    while (box.PlaceItem(board)) {
    }
    // Two events for each of nine items make eighteen sums, and all of them must be twelve.
    EXPECT_EQ(held, std::vector<int>(18, 12));
}

TEST_F(BoxToShelfTest, TheHintSaysWhyAnItemMayNotGoOnAShelf) {
    // Two items tie the board to this product and leave seven spots free, so a refusal there is
    // about the kind of product and not about space.
    Board(0).SpawnInitialProducts(*nine, 2);
    struct Case {
        const char* what;
        ProductData* product;
        int count;
        int board;
        std::optional<std::string> hint;
    };
    // The refusal of the chilled product names the furniture it belongs in, so the expected text
    // needs this name filled in.
    const std::string fridge = LocalizationManager::GetLocalizedString("FURNITURE_FRIDGE");
    for (const Case& c : {
             Case{"the same product", nine, 3, 0, std::nullopt},
             Case{"another product", other, 3, 0, Wrong("HINT_MUST_BE_SAME")},
             Case{"a chilled product", chilled, 3, 2,
                  "<color=white>" + LocalizationManager::GetLocalizedString("HINT_CANNOT_PLACE", fridge)},
             Case{"an empty box", nine, 0, 2, LocalizationManager::GetLocalizedString("HINT_NO_MORE_PRODUCTS")},
         }) {
        SCOPED_TRACE(c.what);
        Cardbox& box = OpenBoxInHands(*c.product, c.count);
        EXPECT_EQ(box.GetCanPlaceInfo(Board(c.board)), c.hint);
        // The hands let go before the box is destroyed, and the frame after that lets the removal
        // take effect before the next case takes a new box.
        system->ResetGrabbed();
        Destroy(box.object());
        RunFrames(1);
    }
}

TEST_F(BoxToShelfTest, AnItemTakenBackGoesIntoTheCarriedBoxOrIntoANewOneInTheHands) {
    Board(0).SpawnInitialProducts(*nine, 3);
    // A Ref and not a plain pointer, because the item does not survive being taken and the test
    // checks below that the Ref has become empty.
    Ref<ShopProduct> first = Board(0).Products().back();
    ASSERT_TRUE(PickupProductsFromShelfAddon::CheckCanGetProductFromThisShelf(*first, *system));
    ASSERT_TRUE(PickupProductsFromShelfAddon::TryPickupProductFromShelf(*first));
    auto* box = dynamic_cast<Cardbox*>(system->GetGrabbedObject());
    ASSERT_NE(box, nullptr) << "empty hands get a box";
    EXPECT_TRUE(box->IsOpened());
    EXPECT_EQ(box->GetProductsNumber(), 1);
    EXPECT_EQ(Board(0).Products().size(), 2u);

    Ref<ShopProduct> second = Board(0).Products().back();
    ASSERT_TRUE(PickupProductsFromShelfAddon::CheckCanGetProductFromThisShelf(*second, *system));
    ASSERT_TRUE(PickupProductsFromShelfAddon::TryPickupProductFromShelf(*second));
    EXPECT_EQ(box->GetProductsNumber(), 2);
    // The second item must find a free spot in the box and not share the first one's.
    EXPECT_NE(box->Products()[0]->GetSpot(), box->Products()[1]->GetSpot());
    RunFrames(1);
    // The objects from the shelf are gone although the box counts two: it holds items of its own
    // in their place.
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);

    // A shut box, or one of another product, takes nothing back.
    Ref<ShopProduct> third = Board(0).Products().back();
    box->Close();
    EXPECT_FALSE(PickupProductsFromShelfAddon::CheckCanGetProductFromThisShelf(*third, *system));
    box->Open();
    // The box is open again and has room, so only the different product can be the reason for the
    // refusal that follows.
    Board(1).SpawnInitialProducts(*other, 1);
    EXPECT_FALSE(PickupProductsFromShelfAddon::CheckCanGetProductFromThisShelf(*Board(1).Products().back(), *system));
}

TEST_F(BoxToShelfTest, AVehicleBoxComesOutOfTheHandsAndGoesOnceItsVehicleIsPlaced) {
    auto* parking = FindObject("Aisle/ParkingMachine")->GetComponent<Cupboard>();
    parking->SetFurnitureData(&Load<FurnitureData>("data/furniture/parking-machine"));
    auto& box = Instantiate<VehicleCardbox>(Load<const Template>("templates/cardboxes/cardbox-vehicle"));
    box.Init(&Load<ProductData>("data/test/scooter"), 1);
    box.Grab(true);
    ASSERT_EQ(box.GetProductsNumber(), 1);
    // Kept from here on to show that the vehicle taken out of the box is this same object to the
    // end.
    Ref<ShopProduct> scooter = box.Products().front();
    EXPECT_FALSE(scooter->object().IsActive()) << "shut in its box";

    system->PerformAction(ActionType::OPEN);
    EXPECT_TRUE(box.IsAnimating());
    EXPECT_TRUE(scooter->object().IsActive());
    EXPECT_EQ(scooter->transform().Parent(), nullptr) << "it stands out of the box";
    // Were either call obeyed, the box would no longer report itself open two lines on. It counts
    // as open from the start of the movement, not from its end.
    box.Open();  // ignored while the box moves
    box.Close();
    EXPECT_TRUE(box.IsOpened());
    RunSeconds(1.2f);
    EXPECT_FALSE(box.IsAnimating());
    // By the end of its opening the box has shrunk to half its size.
    EXPECT_NEAR(box.transform().LocalScale().x, 0.5f, 0.01f);

    int released = 0;
    // Counts only the release of this box, so the event for another object would not hide a
    // missing one.
    system->OnGrabbedThrowed.Subscribe(this, [&](GrabbedObject* grabbed) { released += grabbed == &box; });
    // Taken before the item is placed, since placing the only vehicle leads to the box being
    // destroyed.
    Ref<VehicleCardbox> handle = &box;
    Shelf& bay = *parking->Shelves().front();
    ASSERT_EQ(box.GetCanPlaceInfo(bay), std::nullopt);
    // The vehicle itself is handed to the bay, not a copy made for the shelf.
    EXPECT_EQ(box.PlaceItem(bay), scooter.get());
    EXPECT_EQ(released, 1) << "whoever waits for the end of the carry hears of it";
    EXPECT_EQ(system->GetGrabbedObject(), nullptr);
    // The box goes with the next frame, so the plain reference must not be used after this.
    RunFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(scooter) << "the placed vehicle stays";
}

TEST_F(BoxToShelfTest, AProductBoxThatEntersAForbiddenZoneGoesBackToTheSafeArea) {
    LogCapture log;
    Cardbox& loose = Instantiate<Cardbox>(Load<const Template>("templates/cardboxes/cardbox"));
    loose.Init(nine, 2);
    // The zone is two metres wide around x = 5, from 4 to 6. All three boxes are put inside it,
    // and only the way each is treated differs.
    loose.transform().SetPosition({5, 0.5f, 0});
    Cardbox& carried = OpenBoxInHands(*nine, 2);
    auto& furniture = Instantiate<CardboxGeneral>(Load<const Template>("templates/cardboxes/cardbox-furniture"));
    furniture.transform().SetPosition({5.5f, 0.5f, 0.5f});
    // The hands carry theirs into the zone too.
    carried.transform().SetPosition({4.5f, 0.5f, 0});
    // The zone is a trigger, so it takes a few frames of simulation until the overlap is noticed.
    RunFrames(3);

    // The scene names "Drop" as both corners of the safe area, which shrinks it to about one point
    // at z = -2. The tolerance covers the small spawn sphere there.
    EXPECT_NEAR(glm::distance(loose.transform().Position(), Vec3{0, 0, -2}), 0, 0.3f);
    EXPECT_GT(carried.transform().Position().x, 4);
    EXPECT_GT(furniture.transform().Position().x, 4) << "furniture boxes may stand anywhere";
    EXPECT_THAT(log.lines,
                testing::Contains(testing::HasSubstr("cardbox 'cardbox' in CardboxProhibitTrigger 'Behind The Till'")));
}

}  // namespace
}  // namespace ink

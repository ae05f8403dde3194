/*
 * Checks the warehouse in both directions: boxes pushed in become counts in the save, and the rows
 * of its screen turn counts back into boxes at a spawner. The fixture brings up the save, the
 * product catalogue and the environment before the warehouse and three boxes, whose contents it
 * then sets by hand. Tests hand a box to TakeIn, shove it into the intake or click a row, and read
 * the stock from the save's records. A product whose stock is used up has no record left, which
 * the helpers read as zero.
 */
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "engine/scene/World.h"
#include "game/save/DataSaver.h"
#include "game/shop/Cardbox.h"
#include "game/shop/CardboxGeneral.h"
#include "game/shop/FurnitureManager.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/shop/Warehouse.h"
#include "game/ui/shop/WarehouseScreen.h"
#include "support/WorldTest.h"

namespace ink {

/// A product box that holds what the test puts in it.
class StockBox final : public CardboxGeneral {
public:
    // The class adds no fields of its own to the description, so product and count cannot come
    // from a template and have to be set in code.
    void Describe(Fields& fields) override { CardboxGeneral::Describe(fields); }
    GeneralProduct* GetProductData() override { return product; }
    int GetProductsNumber() override { return count; }
    bool HasProducts() override { return count > 0; }
    // Sets the base class's flag directly, so a box counts as carried without anyone picking it
    // up.
    void SetCarried(bool carried) { grabbed = carried; }

    // Not owned: it points to a definition obtained from the ProductManager.
    GeneralProduct* product = nullptr;
    int count = 0;
};
// Registering the type is what lets the scenes and templates below create it by the name StockBox.
INK_REGISTER(StockBox);

namespace {

/// A save, a product in boxes of 12, the warehouse and three boxes beside it.
class WarehouseTest : public WorldTest {
protected:
    // The order matters: the box template is written before the product that names it, and the
    // ProductManager is spawned before the loop that asks it for product 10.
    WarehouseTest() {
        content.Write("templates/stock-box.json", R"({ "components": { "StockBox": {}, "BoxCollider": {} } })");
        Spawn(R"({ "components": { "DataSaver": { "useCloudSave": false } } })");
        DataSaver::Instance->LoadData(false);
        Spawn(R"({ "components": { "ProductManager": { "LicensedProducts": [
            { "type": "ProductLicenseData", "productId": 1, "licensedProducts": [
                { "type": "ProductData", "productId": 10, "boxNumber": 12, "productNameLocalizationKey": "UI_WAREHOUSE",
                  "cardboxPrefab": "templates/stock-box" } ] } ] } } })");
        Spawn(R"({ "components": { "Environment": {} } })");
        Spawn(R"({ "name": "Yard", "children": [
            { "name": "Warehouse", "template": "templates/shop/warehouse" },
            { "name": "Full", "position": [3, 0, 0], "components": { "StockBox": {}, "BoxCollider": [{ "size": 0.4 }, { "size": 0.3 }], "RigidBody": {} } },
            { "name": "Empty", "position": [5, 0, 0], "components": { "StockBox": {}, "BoxCollider": {} } },
            { "name": "Carried", "position": [7, 0, 0], "components": { "StockBox": {}, "BoxCollider": {} } } ] })");
        warehouse = FindObject("Yard/Warehouse")->GetComponent<Warehouse>();
        for (const char* name : {"Full", "Empty", "Carried"}) {
            boxes.push_back(FindObject(std::string("Yard/") + name)->GetComponent<StockBox>());
            boxes.back()->product = ProductManager::Instance->GetProductData(10);
        }
        // The indexes follow the names in the loop above: 0 is Full, 1 is Empty and keeps its
        // count of 0, 2 is Carried.
        boxes[0]->count = 7;
        boxes[2]->count = 5;
        boxes[2]->SetCarried(true);
        RunFrames(1);
    }
    // Reads the first record only, which is enough as long as product 10 is the only product
    // stored.
    int Stock() {
        const auto records = DataSaver::Instance->GetWarehouseProducts();
        return records.empty() ? 0 : records.front().ProductCount;
    }

    Warehouse* warehouse = nullptr;
    std::vector<StockBox*> boxes;
};

TEST_F(WarehouseTest, EachLooseBoxIsTakenOnceAndTheCarriedOneNever) {
    // A box with two colliders reaches the intake twice; its items count once.
    EXPECT_TRUE(warehouse->TakeIn(*boxes[0]));
    // No frame runs between the two calls, so the box object may still exist. The refusal must
    // come from its having been taken already, not from its being gone.
    EXPECT_FALSE(warehouse->TakeIn(*boxes[0]));
    EXPECT_EQ(Stock(), 7);
    // An empty box just goes; the carried one stays where it is.
    EXPECT_TRUE(warehouse->TakeIn(*boxes[1]));
    // The carried box holds 5, so a stock of 12 instead of 7 would show that it had been taken
    // after all.
    EXPECT_FALSE(warehouse->TakeIn(*boxes[2]));
    EXPECT_EQ(Stock(), 7);
    // The taken boxes need not vanish within the call, so their absence is checked only after this
    // wait.
    RunSeconds(0.3f);
    EXPECT_EQ(FindObject("Yard/Full"), nullptr);
    EXPECT_EQ(FindObject("Yard/Empty"), nullptr);
    EXPECT_NE(FindObject("Yard/Carried"), nullptr);
}

TEST_F(WarehouseTest, AnEmptiedProductBoxPushedInIsSimplyGone) {
    // A real Cardbox is used here in place of StockBox, filled with a valid product but zero
    // items.
    auto& box = *Instantiate(Load<const Template>("templates/cardboxes/cardbox-6")).GetComponent<Cardbox>();
    box.Init(ProductManager::Instance->GetProductData(10), 0);
    // The reference empties itself when the box is destroyed, so the check below never has to
    // touch the box, which is gone by then.
    Ref<Cardbox> handle = &box;
    EXPECT_TRUE(warehouse->TakeIn(box));
    RunSeconds(0.3f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Stock(), 0);
}

TEST_F(WarehouseTest, ABoxPushedIntoTheHatchIsStored) {
    // Through the hatch's intake in front of the cabinet, as a shove does it.
    boxes[0]->transform().SetPosition(warehouse->transform().Position() + Vec3{0, 0.9f, 0.45f});
    // TakeIn is not called by the test; these frames let the overlap with the intake be noticed.
    // This box has two colliders, so 7 and not 14 also shows that it was counted once.
    RunFrames(5);
    EXPECT_EQ(Stock(), 7);
}

// A stock of 30 in boxes of 12 comes out as 12, 12 and 6, leaving 18, 6 and then nothing.
TEST_F(WarehouseTest, ARowGivesOutAFullBoxAtATimeUntilTheStockIsGone) {
    DataSaver::Instance->AddWarehouseProduct(10, 30);
    Spawn(R"({ "name": "Row", "template": "screens/parts/warehouse-row" })");
    auto* row = FindObject("Row")->GetComponent<WarehouseProductElementUI>();
    int rebuilt = 0;
    // Sets the row up from the record as it stands now, and has to be repeated after each take so
    // that the row knows the new amount. It returns false when no record is left, since front() on
    // an empty list is not allowed.
    const auto init = [&] {
        const auto records = DataSaver::Instance->GetWarehouseProducts();
        if (records.empty()) return false;
        row->InitializeWarehouseProductElement(records.front(), [&] { ++rebuilt; });
        return true;
    };
    ASSERT_TRUE(init());
    EXPECT_EQ(row->AmountPerTake(), 12);
    EXPECT_EQ(row->ItemCount(), 30);
    // With no spawner nothing comes out, so nothing leaves the stock.
    row->OnTakeFromWarehouseClicked();
    EXPECT_EQ(Stock(), 30);

    Spawn(R"({ "name": "Spot", "position": [0, 0, 4], "components": { "ObjectSpawner": { "SpawnColliders": ["Zone"] } },
               "children": [ { "name": "Zone", "position": [0, 1, 0],
                               "components": { "SphereCollider": { "radius": 0.5, "isTrigger": true } } } ] })");
    // The spawner has to start before a row can find it.
    RunFrames(1);
    for (int left : {18, 6}) {
        row->OnTakeFromWarehouseClicked();
        EXPECT_EQ(Stock(), left);
        ASSERT_TRUE(init());
    }
    // Only 6 are left, fewer than a full box, so the take shrinks to what there is.
    EXPECT_EQ(row->AmountPerTake(), 6);
    row->OnTakeFromWarehouseClicked();
    EXPECT_FALSE(init()) << "the last box takes the record with it";
    // Three takes and the first click, which brought nothing out, make four: the callback runs for
    // a click even when no box appears.
    EXPECT_EQ(rebuilt, 4);
    EXPECT_EQ(FindObject("Spot")->transform().Children().size(), 4u) << "three boxes and the zone";
}

// With the product rule this row would hand out both pieces at once, as 2 is less than the box
// size of 3. One click must instead leave 1.
TEST_F(WarehouseTest, AFurnitureRowGivesOutOnePieceATimeWhateverItsBoxSize) {
    // The definition says three to a box; a stored piece still comes out alone.
    Spawn(R"({ "components": { "FurnitureManager": { "AllFurnitureData": [
        { "type": "FurnitureData", "productId": 40, "boxNumber": 3, "furnitureName": "UI_WAREHOUSE",
          "cardboxPrefab": "templates/stock-box" } ] } } })");
    Spawn(R"({ "name": "Spot", "components": { "ObjectSpawner": { "SpawnColliders": ["Zone"] } },
               "children": [ { "name": "Zone", "components": { "SphereCollider": { "radius": 0.5, "isTrigger": true } } } ] })");
    RunFrames(1);
    DataSaver::Instance->AddWarehouseFurniture(40, 2);
    Spawn(R"({ "name": "Row", "template": "screens/parts/warehouse-furniture-row" })");
    auto* row = FindObject("Row")->GetComponent<WarehouseProductElementUI>();
    // The row is fetched by its base type, so this makes sure that the template really carries the
    // furniture kind, whose take differs.
    ASSERT_NE(dynamic_cast<WarehouseFurnitureElementUI*>(row), nullptr);
    // Furniture is kept in a list of its own in the save, so the fixture's Stock would not see it.
    const auto stored = [] {
        const auto records = DataSaver::Instance->GetWarehouseFurniture();
        return records.empty() ? 0 : records.front().ProductCount;
    };
    row->InitializeWarehouseProductElement(DataSaver::Instance->GetWarehouseFurniture().front(), [] {});
    row->OnTakeFromWarehouseClicked();
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(FindObject("Spot")->transform().Children().size(), 2u) << "one box and the zone";
}

}  // namespace
}  // namespace ink

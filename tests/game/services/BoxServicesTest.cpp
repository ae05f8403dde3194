/*
 * Runs the two box services against a small floor of test boxes and checks what reaches the
 * warehouse, what disappears and what stays. The fixture loads the save first, spawns four boxes
 * and then fills them from C++, so the tests start from the same contents. A test asks a service
 * whether it can run, starts it, and lets half a second pass before it checks which boxes are
 * gone. Stock is read back through DataSaver, the state that the services and the tests share.
 */
#include <map>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/scene/World.h"
#include "game/save/DataSaver.h"
#include "game/services/MoveCardboxesToWarehouse.h"
#include "game/services/RemoveEmptyCardboxesService.h"
#include "game/shop/CardboxGeneral.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/ProductData.h"
#include "support/WorldTest.h"

namespace ink {

/// A box of either kind that holds what the test says.
class ServiceTestBox final : public CardboxGeneral {
public:
    void Describe(Fields& fields) override { CardboxGeneral::Describe(fields); }
    ProductType GetProductType() override { return kind; }
    GeneralProduct* GetProductData() override { return product; }
    int GetProductsNumber() override { return count; }
    bool HasProducts() override { return count > 0; }
    void SetCarried(bool carried) { grabbed = carried; }

    ProductType kind = ProductType::StoreProduct;
    GeneralProduct* product = nullptr;
    int count = 0;
};
// Registration lets the scene JSON below create this box by its class name.
INK_REGISTER(ServiceTestBox);

namespace {

/// The loose boxes below the main spawner: seven items, an empty box, a carried one with five, and a packed bench.
class BoxServicesTest : public WorldTest {
protected:
    BoxServicesTest() {
        Spawn(R"({ "components": { "DataSaver": { "useCloudSave": false } } })");
        DataSaver::Instance->LoadData(false);
        Spawn(R"({ "name": "Floor", "components": { "Environment": { "CardboxSpawner": "Boxes" } }, "children": [
            { "name": "Boxes", "components": { "ObjectSpawner": {} }, "children": [
              { "name": "Full", "components": { "ServiceTestBox": {}, "BoxCollider": {} } },
              { "name": "Empty", "position": [2, 0, 0], "components": { "ServiceTestBox": {}, "BoxCollider": {} } },
              { "name": "Carried", "position": [4, 0, 0], "components": { "ServiceTestBox": {}, "BoxCollider": {} } },
              { "name": "Bench", "position": [6, 0, 0], "components": { "ServiceTestBox": {}, "BoxCollider": {} } } ] } ] })");
        // The JSON leaves the boxes at their defaults, with no product and a count of 0, so their
        // contents are set here, before the first frame runs.
        auto& bag = Load<ProductData>("data/products/bag");
        auto& shelf = Load<FurnitureData>("data/furniture/shelf");
        Box("Full") = {ProductType::StoreProduct, &bag, 7};
        Box("Empty") = {ProductType::StoreProduct, &bag, 0};
        Box("Carried") = {ProductType::StoreProduct, &bag, 5};
        Box("Bench") = {ProductType::Furniture, &shelf, 1};
        Find("Carried").SetCarried(true);
        RunFrames(1);
    }

    struct Contents {
        ProductType kind;
        GeneralProduct* product;
        int count;
    };
    struct BoxRef {
        ServiceTestBox& box;
        // The three values in braces become a Contents, which is copied into the live box behind
        // the reference.
        BoxRef& operator=(const Contents& c) {
            box.kind = c.kind;
            box.product = c.product;
            box.count = c.count;
            return *this;
        }
    };
    // The box must still exist, because the result of the lookup is dereferenced unchecked. Ask
    // Gone() about a box that may have vanished.
    static ServiceTestBox& Find(const std::string& name) {
        return *FindObject("Floor/Boxes/" + name)->GetComponent<ServiceTestBox>();
    }
    static BoxRef Box(const std::string& name) { return {Find(name)}; }
    // Keying the counts by product id makes the comparison independent of the order of the
    // records.
    static std::map<int, int> Stock(std::vector<WarehouseProductRecord> records) {
        std::map<int, int> stock;
        for (const auto& record : records) stock[record.ProductId] = record.ProductCount;
        return stock;
    }
    static bool Gone(const std::string& name) { return FindObject("Floor/Boxes/" + name) == nullptr; }

    MoveCardboxesToWarehouse move;
    RemoveEmptyCardboxesService remove;
};

TEST_F(BoxServicesTest, BoxesThatHoldSomethingGoToTheWarehouseOnceAndTheCarriedOneStays) {
    ASSERT_TRUE(move.CanRun());
    move.StartService();
    // Run again while the boxes still shrink away: what they held is not counted a second time.
    EXPECT_FALSE(move.CanRun());
    // Started directly, although CanRun() has just refused, so that StartService() itself has to
    // leave out the boxes already taken. The stock must stay at the 7 of "Full", without the 5 of
    // the carried box.
    move.StartService();
    EXPECT_EQ(Stock(DataSaver::Instance->GetWarehouseProducts()), (std::map<int, int>{{24, 7}}));
    EXPECT_EQ(Stock(DataSaver::Instance->GetWarehouseFurniture()), (std::map<int, int>{{1, 1}}));
    RunSeconds(0.5f);
    EXPECT_TRUE(Gone("Full"));
    EXPECT_TRUE(Gone("Bench"));
    EXPECT_FALSE(Gone("Empty"));
    EXPECT_FALSE(Gone("Carried"));
    EXPECT_EQ(DataSaver::Instance->LoadCardboxes().size(), 2u) << "the boxes left behind are saved";
}

TEST_F(BoxServicesTest, OnlyEmptyLooseBoxesAreThrownAway) {
    ASSERT_TRUE(remove.CanRun());
    remove.StartService();
    // The empty box stops counting as soon as the service has started, before the wait that lets
    // it vanish.
    EXPECT_FALSE(remove.CanRun());
    RunSeconds(0.5f);
    EXPECT_TRUE(Gone("Empty"));
    for (const char* kept : {"Full", "Carried", "Bench"}) EXPECT_FALSE(Gone(kept)) << kept;
    EXPECT_TRUE(Stock(DataSaver::Instance->GetWarehouseProducts()).empty());
}

TEST_F(BoxServicesTest, WithNothingToDoNeitherServiceCanRun) {
    for (const char* name : {"Full", "Empty", "Bench"}) Destroy(*FindObject("Floor/Boxes/" + std::string(name)));
    RunFrames(1);
    EXPECT_FALSE(move.CanRun()) << "the carried box does not count";
    // The one box left is carried and holds five, so it is not empty either.
    EXPECT_FALSE(remove.CanRun());
}

}  // namespace
}  // namespace ink

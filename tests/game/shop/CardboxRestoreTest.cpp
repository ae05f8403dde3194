/*
 * Checks that loose boxes come back after a restart as they were last written, in number, content
 * and place. Loading the save and restoring the boxes are two separate steps here: the fixture
 * does the first, and each test calls LoadCardboxes itself, so a write between the two can be
 * tested. A crash is played by restarting on the same folder without saving, so only what was
 * already written can return.
 */
#include "engine/content/Fields.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/save/SaveRecords.h"
#include "game/shop/CardboxGeneral.h"
#include "game/shop/Environment.h"
#include "game/shop/GeneralProduct.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "support/WorldTest.h"

namespace ink {

namespace {

/// A box that only counts what it holds.
class CountingBox final : public CardboxGeneral {
public:
    // Remembers product and number besides what the base class does, so that the tests can read
    // back what a box was filled with. The product is only pointed to, not owned.
    void Init(GeneralProduct* product, int count) override {
        CardboxGeneral::Init(product, count);
        held = product;
        number = count;
    }
    GeneralProduct* GetProductData() override { return held; }
    int GetProductsNumber() override { return number; }
    bool HasProducts() override { return number > 0; }

private:
    GeneralProduct* held = nullptr;
    int number = 0;
};

}  // namespace

// Lets the template that the fixture writes name the class as a component.
INK_REGISTER(CountingBox);

namespace {

/// A floor, the environment with its spawner and safe area (x -1..1, y 0.2..0.6, z 0.5..1.5), and one product.
constexpr std::string_view room = R"({
  "name": "Room",
  "children": [
    { "name": "DataSaver", "components": { "DataSaver": { "useCloudSave": false } } },
    { "name": "ProductManager", "components": { "ProductManager": { "LicensedProducts": [
        { "type": "ProductLicenseData", "productId": 1, "licensedProducts": [
          { "type": "ProductData", "productId": 7, "boxNumber": 12, "cardboxPrefab": "templates/counting-box" } ] } ] } } },
    { "name": "Floor", "layer": 11, "components": { "BoxCollider": { "size": [20, 0.2, 20], "center": [0, -0.1, 0] } } },
    { "name": "Environment", "components": { "Environment": { "CardboxSpawner": "Spawner" } },
      "children": [
        { "name": "Spawner", "position": [0, 0, 1],
          "components": { "ObjectSpawner": { "SpawnColliders": ["Zone"], "SaveAreaLeft": "Left", "SaveAreaRight": "Right" } },
          "children": [
            { "name": "Zone", "position": [0, 1, 0], "components": { "SphereCollider": { "radius": 0.3, "isTrigger": true } } },
            { "name": "Left", "position": [-1, 0.2, -0.5] },
            { "name": "Right", "position": [1, 0.6, 0.5] }
          ] }
      ] }
  ]
})";

class CardboxRestoreTest : public WorldTest {
protected:
    CardboxRestoreTest() {
        // Written before the first boot, because the room's only product names this template as
        // its box.
        content.Write("templates/counting-box.json", R"({ "template": "templates/cardboxes/cardbox-base",
            "components": { "CountingBox": { "ToOutline": "Body", "Animation": ".", "GrabedPosition": "Grip" } } })");
        Boot();
    }

    void Boot() {
        spawned.clear();
        Spawn(room);
        // Only the data is loaded here. The boxes stay in the save until a test calls
        // LoadCardboxes.
        DataSaver::Instance->LoadData(false);
        RunFrames(1);
    }

    /// The process ends without a word, as a crash would, and starts again on the same folder.
    void Crash() {
        // Nothing is saved on the way, so a box that returns must have been written earlier by the
        // code under test.
        Reboot();
        Boot();
        Environment::Instance->LoadCardboxes();
    }

    std::vector<CardboxGeneral*> Boxes() { return Environment::Instance->GetAllCardboxes(); }
    // Looked up anew on each call, since a restart loads the product again.
    ProductData& Product() { return *ProductManager::Instance->GetProductData(7); }
    DataSaver& Save() { return *DataSaver::Instance; }
};

TEST_F(CardboxRestoreTest, BoxesSavedOutOfReachComeBackInTheSafeAreaAndUnknownOnesAreLeftOut) {
    // Leaves the product type at its default, which is the 0 in the expected log line.
    const auto record = [](int id, int count, Vec3 position) {
        CardboxRecord box;
        box.ProductTypeId = id;
        box.ProductsNumber = count;
        box.Position = position;
        box.Rotation = Vec3{0, 30, 0};
        return box;
    };
    // Only the first height, 0.7, lies within the bounds: 0 and 1.5 are the bounds themselves and
    // count as outside, and -8 is far below the floor. The unknown id stands in the middle to show
    // that the records after it are still read.
    Save().SaveCardboxes({record(7, 3, {4, 0.7f, 4}), record(7, 5, {4, 0, -4}), record(99, 1, {0, 0.5f, 0}),
                          record(7, 9, {-4, 1.5f, 4}), record(7, 2, {3, -8, 3})},
                         true);
    LogCapture log;
    Environment::Instance->LoadCardboxes();

    EXPECT_THAT(log.lines,
                testing::Contains(testing::HasSubstr("Not found product data for: product type: 0, id: 99")));
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    // The saved order without the unknown record, which is skipped and leaves no gap.
    const int counts[] = {3, 5, 9, 2};
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boxes[i]->GetProductsNumber(), counts[i]);
        EXPECT_EQ(boxes[i]->GetProductData(), &Product());
        const Vec3 at = boxes[i]->transform().Position();
        // No frame has been run since the load, so LoadCardboxes itself must have let the boxes
        // settle.
        EXPECT_GT(at.y, -0.05f) << "settled on the floor, not through it";
        EXPECT_LT(at.y, 0.7f);
        if (i == 0) {
            // Strictly between the floor and 1.5 m: it keeps its place and falls onto the floor beneath it.
            EXPECT_NEAR(at.x, 4, 0.05f);
            EXPECT_NEAR(at.z, 4, 0.05f);
        } else {
            // The safe area, x from -1 to 1 and z from 0.5 to 1.5, with 0.3 added on each side.
            EXPECT_TRUE(at.x >= -1.3f && at.x <= 1.3f && at.z >= 0.2f && at.z <= 1.8f) << at.x << " " << at.z;
        }
    }
    // The simulation runs by itself again: a box lifted into the air falls in play.
    boxes[0]->transform().SetPosition(Vec3{4, 2, 4});
    RunSeconds(1);
    EXPECT_LT(boxes[0]->transform().Position().y, 0.5f);
}

TEST_F(CardboxRestoreTest, AWriteAtOnceCarriesTheBoxesAsTheyAreSoACrashNeitherDoublesNorLosesThem) {
    Environment::Instance->LoadCardboxes();
    CardboxGeneral& kept = *Environment::Instance->SpawnSingleCardbox(Product());
    CardboxGeneral& binned = *Environment::Instance->SpawnSingleCardbox(Product());
    CardboxGeneral& destroyed = *Environment::Instance->SpawnSingleCardbox(Product());
    RunSeconds(1);
    // Moves the box after it has settled, so the place that comes back must be the one at the time
    // of the write and not the one where it was spawned.
    kept.transform().SetPosition(Vec3{2, 0.3f, 2});
    binned.TrashIt(FindObject("Room/Floor")->transform());
    Destroy(destroyed.object());
    // A change that is written at once, with no timed save since the boxes came.
    Save().IncreaseStoreEnlargements();

    Crash();
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u) << "the box in the bin and the destroyed one stay gone";
    // A newly spawned box is full, and the product's boxNumber is 12.
    EXPECT_EQ(boxes[0]->GetProductsNumber(), 12);
    EXPECT_NEAR(boxes[0]->transform().Position().x, 2, 0.05f);
    EXPECT_EQ(Save().GetStoreEnlargements(), 1);
}

TEST_F(CardboxRestoreTest, ABoxAtRestOnTheFloorComesBackWhereItLay) {
    Environment::Instance->LoadCardboxes();
    CardboxGeneral& box = *Environment::Instance->SpawnSingleCardbox(Product());
    box.transform().SetPosition(Vec3{3, 0.5f, 3});
    RunSeconds(2);
    // A saved height of 0 or less counts as out of place and would send the box to the safe area
    // on the next load, so a resting box has to report more than that.
    EXPECT_GT(box.transform().Position().y, 0) << "the pivot rests above the floor";
    Save().IncreaseStoreEnlargements();  // a write at once

    Crash();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NEAR(Boxes()[0]->transform().Position().x, 3, 0.05f) << "not sent to the safe area";
    EXPECT_NEAR(Boxes()[0]->transform().Position().z, 3, 0.05f);
}

TEST_F(CardboxRestoreTest, BeforeTheBoxesAreRestoredAWriteLeavesTheSavedOnesAlone) {
    Environment::Instance->LoadCardboxes();
    Environment::Instance->SpawnSingleCardbox(Product());
    // Puts one box into the save, which the early write below must not replace.
    Environment::Instance->SaveCardboxes(true);

    Reboot();
    Boot();
    Save().IncreaseStoreEnlargements();  // written before the start-up has brought the boxes back
    Environment::Instance->LoadCardboxes();
    // At the time of that write no box stood in the scene. Had it been taken as the current state,
    // an empty list would have replaced the saved box.
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(CardboxRestoreTest, ABoxThrownFromTheHandsStaysAmongTheLooseBoxesAndComesBack) {
    // The room has no interaction system, and a box can be grabbed and thrown only with one. A
    // restart builds only the room, so these hands are gone afterwards and the restore does not
    // need them.
    Spawn(R"({ "name": "Hands", "children": [
        { "name": "Eye", "position": [0, 1.6, 0], "components": { "Camera": { "main": true } },
          "children": [ { "name": "Aim", "position": [0, 0, 1] }, { "name": "Hand", "position": [0.3, -0.3, 0.6] } ] },
        { "name": "Interaction", "template": "templates/interactables/interaction",
          "components": { "InteractionSystem": { "RayStart": "Eye", "RayPoint": "Aim", "PlayerCamera": "Eye",
                                                 "GrabPosition": "Hand" } } } ] })");
    Environment::Instance->LoadCardboxes();
    CardboxGeneral& box = *Environment::Instance->SpawnSingleCardbox(Product());
    RunSeconds(1);
    box.Grab(true);
    InteractionSystem::Instance->PerformAction(ActionType::THROW);
    // Time for the thrown box to land and come to rest before its place is written.
    RunSeconds(2);
    // The very same box and only once: being carried must neither drop it from the list nor enter
    // it twice.
    EXPECT_THAT(Boxes(), testing::ElementsAre(&box));
    Save().IncreaseStoreEnlargements();  // a write at once

    Crash();
    ASSERT_EQ(Boxes().size(), 1u) << "the thrown box is kept by the save";
    EXPECT_EQ(Boxes()[0]->GetProductsNumber(), 12);
}

}  // namespace

}  // namespace ink

/*
 * Checks how the furniture manager links licences, numbers and restores decorations, and brings
 * pieces out of boxes, along with how a decoration reacts to dirt. Each test starts from a booted
 * save, interaction system, product manager and furniture manager. Booting again in the middle of
 * a test stands for a restart, after which only saved records can bring a piece back. Pieces and
 * boxes are followed by references that turn false on destruction, and destruction shows only
 * after a frame has run.
 */
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "engine/scene/World.h"
#include "game/core/PlayerManager.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/player/PlayerObject.h"
#include "game/save/DataSaver.h"
#include "game/shop/CardboxFurniture.h"
#include "game/shop/DecorationFurniture.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "game/shop/IDirtyState.h"
#include "game/shop/LicenseData.h"
#include "support/WorldTest.h"

namespace ink {

/// A dirt part that counts what it is told.
class TestDirt final : public Component, public IDirtyState {
public:
    // Counts the call and ignores the flag, so the tests can tell that the part was told exactly
    // once.
    void MakeDirty(bool) override { ++made; }
    void UnDirty(bool) override { ++removed; }
    int made = 0;
    int removed = 0;
};

// Registration lets a template name this component in its JSON, as the dirty painting below does.
INK_REGISTER(TestDirt);

namespace {

/// The save, the interaction system, two licences (the café's first, so that it is the fallback) and the manager with
/// the game's furniture and three of its decorations.
constexpr std::string_view shop = R"({
  "name": "Shop",
  "children": [
    { "name": "DataSaver", "components": { "DataSaver": {} } },
    { "template": "test/hands" },
    { "name": "ProductManager", "components": { "ProductManager": {
        "LicensedProducts": ["data/licenses/cafe", "data/licenses/chilled"] } } },
    { "name": "FurnitureManager", "components": { "FurnitureManager": {
        "AllFurnitureData": ["data/furniture/shelf", "data/furniture/fridge", "data/furniture/coffee-machine",
                             "data/furniture/parking-machine"],
        "AllDecorationData": ["data/decorations/plant", "data/decorations/painting", "data/decorations/vase"] } } }
  ]
})";

class FurnitureManagerTest : public WorldTest {
protected:
    FurnitureManagerTest() { Boot(); }

    // Serves as first start and as restart. The old objects go before the new shop is spawned, and
    // the save is loaded before a test asks the manager for anything. The manager is looked up
    // again because the one from before is gone.
    void Boot() {
        spawned.clear();
        Reboot();
        Spawn(shop);
        DataSaver::Instance->StartLoad();
        RunFrames(10);
        DataSaver::Instance->LoadData(false);
        manager = FurnitureManager::Instance;
    }

    /// A decoration of the definition with that id, standing at `position` as the restore would make it.
    DecorationFurniture& Decoration(int id, Vec3 position) {
        // The id must be in one of the manager's lists, since an unknown one gives null here.
        FurnitureData& definition = *manager->GetFurnitureDataById(id);
        SceneObject& made = Instantiate(*definition.ProductPrefab(), position, noRotation);
        auto& decoration = *made.GetComponent<DecorationFurniture>();
        // The definition has to be set before the piece is saved, as it supplies the product id by
        // which a restored piece is recognised.
        decoration.SetFurnitureData(&definition);
        return decoration;
    }

    Ref<FurnitureManager> manager;
};

TEST_F(FurnitureManagerTest, FurnitureIsLinkedToTheFirstLicenceThatSellsWhatItHolds) {
    // The links between furniture and licences are made here, so they are checked only after this
    // call.
    manager->Init();
    const struct {
        int furniture;
        const char* licence;
    } cases[] = {
        {2, "LICENSE_CHILLED"},  // the fridge: the café sells nothing chilled
        {3, "LICENSE_CAFE"},     // the coffee machine
        {4, "LICENSE_CAFE"},     // the parking machine: neither sells tickets, so the first licence
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.furniture);
        FurnitureData* data = manager->GetFurnitureDataById(c.furniture);
        ASSERT_NE(data, nullptr);
        ASSERT_NE(data->ProductLicense(), nullptr);
        EXPECT_EQ(data->ProductLicense()->GetName(), c.licence);
    }
    // Decorations are not linked, and an id of neither list finds nothing.
    EXPECT_EQ(manager->GetFurnitureDataById(101)->ProductLicense(), nullptr);
    EXPECT_EQ(manager->GetFurnitureDataById(999), nullptr);
}

TEST_F(FurnitureManagerTest, PackingADecorationMovesTheLaterNumbersDownInTheSaveAndOnThePieces) {
    const int kinds[] = {101, 105, 111, 101, 105};
    std::vector<Ref<DecorationFurniture>> pieces;
    for (int i = 0; i < 5; ++i) {
        DecorationFurniture& piece = Decoration(kinds[i], Vec3(i, 0, 1));
        // Saving with false adds a new record, and the pieces receive the numbers 0 to 4 in the
        // order they are saved.
        piece.SaveData(false);
        EXPECT_EQ(piece.FurnitureId(), i);
        pieces.emplace_back(&piece);
    }
    // Removing number 2 closes the gap: 3 becomes 2 and 4 becomes 3, in the save and on the
    // standing pieces alike, while the removed piece gets -1. If only the save moved up, a later
    // save of a piece would write over its neighbour.
    DataSaver::Instance->RemoveDecoration(pieces[2]->furnitureId);
    EXPECT_EQ(pieces[2]->FurnitureId(), -1);
    EXPECT_EQ(pieces[3]->FurnitureId(), 2);
    EXPECT_EQ(pieces[4]->FurnitureId(), 3);
    Destroy(pieces[2]->object());
    // Moving one later updates its own record, not another's.
    pieces[3]->transform().SetPosition({3, 0, 2});
    pieces[3]->SaveData(true);

    Boot();
    // The pieces made above do not survive the reboot, so what stands in the scene now comes from
    // the records alone.
    manager->SpawnInitialFurniture();
    RunFrames(1);
    std::vector<std::tuple<int, int, Vec3>> restored;
    for (const Transform* root : SceneRoots()) {
        const auto* piece = root->object().GetComponent<DecorationFurniture>();
        if (!piece) continue;
        restored.emplace_back(piece->FurnitureId(), piece->FurnitureData()->ProductId(), piece->transform().Position());
    }
    // Sorted by number, so the order of the scene's roots does not matter to the comparison.
    std::ranges::sort(restored, {}, [](const auto& entry) { return std::get<0>(entry); });
    // Number 2 is the piece that was fourth, of kind 101, at its moved position with z = 2. Kind
    // 111 is missing because it was removed.
    EXPECT_THAT(restored, testing::ElementsAre(std::tuple{0, 101, Vec3(0, 0, 1)}, std::tuple{1, 105, Vec3(1, 0, 1)},
                                               std::tuple{2, 101, Vec3(3, 0, 2)}, std::tuple{3, 105, Vec3(4, 0, 1)}));
}

TEST_F(FurnitureManagerTest, ADirtyDecorationIsCleanedByATapAndCannotBeLongPressed) {
    InteractionSystem& system = *InteractionSystem::Instance;
    DecorationFurniture& plain = Decoration(111, {0, 0, 1});  // the vase shows no dirt
    int changes = 0;
    plain.DirtyStatusChanged.Subscribe(this, [&](DecorationFurniture*) { ++changes; });
    plain.SetDirty(true, false);
    EXPECT_FALSE(plain.IsDirty()) << "without a dirt part it stays clean";
    {
        LogCapture log;
        log.ExpectFaults();
        plain.SetDirty(false, false);
        // Cleaning a piece that has no dirt part logs a fault that names its product id. The
        // capture lives only in this block, so just this one call is expected to log it.
        EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("for FurnitureData.ProductId: 111:\n")));
    }
    EXPECT_EQ(changes, 2) << "raised whether or not the dirt could be shown";
    EXPECT_EQ(plain.GetDefaultAction(system)->ActionType(), ActionType::MOVE);
    EXPECT_TRUE(plain.SupportsLongClick());

    // The painting gets the counting part on its own object, and the dot in dirtyState points to
    // that same object.
    auto& dirty = *Spawn(R"({ "template": "templates/decorations/painting",
        "components": { "TestDirt": {}, "DecorationFurniture": { "dirtyState": "." } } })")
                       .GetComponent<DecorationFurniture>();
    TestDirt& dirt = *dirty.GetComponent<TestDirt>();
    dirty.SetDirty(true, true);
    EXPECT_TRUE(dirty.IsDirty());
    EXPECT_EQ(dirt.made, 1);
    // Dirt changes the default action from MOVE to FIX_DIRTY. The long press is switched off with
    // it, so a dirty piece cannot be picked up before it is cleaned.
    EXPECT_EQ(dirty.GetDefaultAction(system)->ActionType(), ActionType::FIX_DIRTY);
    EXPECT_FALSE(dirty.SupportsLongClick());
    dirty.OnInteractionAction(system);
    EXPECT_FALSE(dirty.IsDirty());
    EXPECT_EQ(dirt.removed, 1);
    EXPECT_FALSE(dirty.IsGrabbed()) << "the tap only cleans";
}

/// The tests' walled room with the player, for pieces that come out of a box.
constexpr std::string_view room = R"({
  "name": "Room", "template": "test/room",
  "children": [
    { "name": "Player", "template": "templates/player", "position": [0, 0, 0] },
    { "name": "PlayerManager", "components": { "PlayerManager": { "_playerObject": "Player" } } }
  ]
})";

TEST_F(FurnitureManagerTest, APieceOutOfABoxFacesAQuarterTurnOfThePlayerAndPackingReturnsTheSameBox) {
    Spawn(room);
    RunFrames(2);
    InteractionSystem& system = *InteractionSystem::Instance;
    // The interaction ray is set to start at the player, whose direction the loop below changes.
    system.RayStart = &FindObject("Room/Player")->transform();
    Transform& player = FindObject("Room/Player")->transform();
    FurnitureData& plant = *manager->GetFurnitureDataById(101);
    // The yaw is rounded to quarter turns with halves going to the even one: 45 / 90 = 0.5 gives
    // 0, 135 / 90 = 1.5 gives 2 quarters or 180 degrees, and 225 / 90 = 2.5 also gives 180. The 44
    // lies just below the first half.
    const struct { float yaw, turned; } cases[] = {{44, 0}, {45, 0}, {135, 180}, {225, 180}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yaw);
        player.SetEulerAngles({0, c.yaw, 0});
        auto& box = Instantiate<CardboxFurniture>(*plant.CardboxPrefab());
        box.Init(&plant, 1);
        SceneObject* made = manager->SpawnFurnitureForPlacement(plant, {0, 0, 1}, box.object());
        ASSERT_NE(made, nullptr);
        // The reference outlives the piece and shows later that it was destroyed. The plain
        // reference beside it must not be used after the frame that follows packing.
        Ref<Furniture> held = made->GetComponent<Furniture>();
        Furniture& piece = *held;
        // DeltaAngle compares around the circle, so 359.999 counts as equal to 0.
        EXPECT_NEAR(DeltaAngle(piece.transform().EulerAngles().y, c.turned), 0, 0.01f);
        EXPECT_TRUE(manager->IsUnpacking());
        EXPECT_FALSE(piece.CanInteract()) << "not tappable while it flies out";
        // After this wait the flight out of the box is over and the piece is held for placement.
        RunSeconds(0.45f);
        EXPECT_FALSE(manager->IsUnpacking());
        EXPECT_EQ(manager->GetSpawnedFurniture(), &piece);
        EXPECT_TRUE(piece.IsGrabbed());

        piece.PerformAction(ActionType::PACK);
        EXPECT_EQ(system.GetGrabbedObject(), &box) << "the box it came from, not another";
        EXPECT_EQ(manager->GetSpawnedFurniture(), nullptr);
        RunFrames(1);
        EXPECT_FALSE(held) << "the piece is gone";
        // The returned box is still in the hands, so it is destroyed and the hands are cleared
        // before the next yaw is tried.
        Destroy(box.object());
        system.ClearGrabbed();
        RunFrames(1);
    }
}

}  // namespace

}  // namespace ink

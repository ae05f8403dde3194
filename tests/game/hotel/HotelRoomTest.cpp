#include <set>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "game/hotel/Garbage.h"
#include "game/hotel/UpgradedRoomWall.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/shop/CardboxFurniture.h"
#include "game/shop/DecorationFurniture.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/FurnitureManager.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/hotel/CleaningProgress.h"
#include "support/HotelTest.h"

namespace ink {
namespace {

constexpr int plant = 101;
constexpr int bench = 103;
constexpr int painting = 105;

class HotelRoomTest : public HotelTest {
protected:
    /// The middle of the room's floor, and its own axes: +z from the corridor to the back wall, +x across.
    Vec3 FloorMiddle(HotelRoom& room) {
        const Vec3 middle = room.GetComponent<Collider>()->WorldBounds().center;
        return {middle.x, 0, middle.z};
    }
    Vec3 Across(HotelRoom& room) { return room.transform().Right(); }
    Vec3 Back(HotelRoom& room) { return room.transform().Forward(); }

    /// A decoration of that kind, standing where the restore of a save would put it.
    DecorationFurniture& Decoration(int kind, Vec3 position) {
        FurnitureData& definition = *FurnitureManager::Instance->GetFurnitureDataById(kind);
        SceneObject& made = Instantiate(*definition.ProductPrefab(), position, noRotation);
        auto& decoration = *made.GetComponent<DecorationFurniture>();
        decoration.SetFurnitureData(&definition);
        return decoration;
    }

    /// A new piece of that kind out of its box where the player stands, in the player's hands once it has landed.
    Furniture& Unpacked(int kind) {
        FurnitureManager& manager = *FurnitureManager::Instance;
        FurnitureData& definition = *manager.GetFurnitureDataById(kind);
        auto& box = Instantiate<CardboxFurniture>(*definition.CardboxPrefab());
        box.Init(&definition, 1);
        SceneObject* made = manager.SpawnFurnitureForPlacement(definition, PlayerBody().Position(), box.object());
        RunSeconds(0.5f);
        return *made->GetComponent<Furniture>();
    }

    bool DirtyPlateShown(HotelRoom& room) {
        return room.transform().Parent()->Find("dirtyPlate")->object().IsActiveSelf();
    }
    bool PistolShown() { return FindObject("CleaningPistol")->IsActive(); }
    CleaningProgress& Counter() { return *GameManager::Instance->mainUIManager->CleaningProgress; }
    std::string CounterText() { return FindObject("CleaningProgress/Pill/Label")->GetComponent<Label>()->Text(); }
    float PricePerHour(HotelRoom& room) {
        float perHour = 0;
        float penalty = 0;
        room.GetRentPrice(1, perHour, penalty);
        return perHour;
    }
};

// An uninitialised room is walked through as any other: no garbage, no dirt, no cleaning.
TEST_F(HotelRoomTest, ARoomThatWasNeverSetUpIsCleanAndEmptyWhenThePlayerWalksThroughIt) {
    HotelRoom& room = RoomAt(3);
    PutPlayerIn(room);
    EXPECT_TRUE(room.PlayerIn());
    EXPECT_TRUE(room.Garbages().empty());
    EXPECT_FALSE(room.IsDirty());
    EXPECT_EQ(room.GetDirtyStatus(), 0);
    EXPECT_EQ(room.GetCleaningTracking(), nullptr);
    EXPECT_FALSE(PistolShown());
    PutPlayerOut();
    EXPECT_FALSE(room.PlayerIn());
}

TEST_F(HotelRoomTest, DecorationsThatComeInAreCountedUpToTheLimitAndAPackedOneLeavesItsRoom) {
    InitializeFirstFloor();
    HotelRoom& room = RoomAt(0);
    const Vec3 middle = FloorMiddle(room);
    // The set-up counts what already stands there; a decoration put down later comes in through the volume.
    Decoration(plant, middle - 0.8f * Back(room));
    room.Initialize(0, 0, 0, -1, true, {}, {}, 1);
    EXPECT_EQ(room.FurnitureCount(), 1);
    for (int n = 1; n < 17; ++n) Decoration(plant, middle + Across(room) * (0.1f * n - 0.8f));
    RunFrames(2);
    EXPECT_EQ(room.FurnitureCount(), 15) << "a level 0 room holds 15";
    EXPECT_FLOAT_EQ(room.GetFurnitureValue(), 15 * 40);
    EXPECT_FLOAT_EQ(room.GetBaseWithFurnitureBonusRentPricePerHour(), 10 + 0.1f * 15 * 40);

    // Packed up, a counted piece leaves the room's list at once, not when it is gone at the frame's end.
    FurnitureManager& furniture = *FurnitureManager::Instance;
    InteractionSystem& hands = *InteractionSystem::Instance;
    Ref<DecorationFurniture> packed = room.FurnitureInRoom().front();
    furniture.PackDraggedFurniture(*packed);
    EXPECT_EQ(room.FurnitureCount(), 14);
    EXPECT_FALSE(room.ContainsFurniture(packed.get()));
    RunFrames(2);
    EXPECT_FALSE(packed);
    EXPECT_EQ(room.FurnitureCount(), 14);
    if (GrabbedObject* box = hands.CurrentGrabbedObject.get()) Destroy(box->object());
    hands.ClearGrabbed();
    furniture.ResetCardbox();

    // The freed place takes the next piece; one more, carried into the full room, stays in the hands.
    Decoration(plant, middle + 0.8f * Back(room));
    RunFrames(2);
    EXPECT_EQ(room.FurnitureCount(), 15);
    PutPlayerIn(room);
    Furniture& extra = Unpacked(plant);
    ASSERT_EQ(hands.CurrentGrabbedObject.get(), &extra);
    EXPECT_FALSE(room.ContainsFurniture(&extra));
    {
        LogCapture log;
        hands.PerformAction(ActionType::PLACE);
    }
    EXPECT_EQ(hands.CurrentGrabbedObject.get(), &extra);

    // In a room with space the same piece is set down and counted.
    HotelRoom& next = RoomAt(2);
    PutPlayerIn(next);
    PlayerBody().SetRotation(LookRotation(-Back(next)));  // towards the free floor by the door
    RunFrames(2);
    EXPECT_TRUE(next.ContainsFurniture(&extra));
    hands.PerformAction(ActionType::PLACE);
    EXPECT_EQ(hands.CurrentGrabbedObject.get(), nullptr);
    RunFrames(2);
    EXPECT_EQ(next.FurnitureCount(), 1);
    EXPECT_EQ(room.FurnitureCount(), 15);
}

TEST_F(HotelRoomTest, ARoomWithThreePiecesOfLitterShowsThePistolAndCountsEachPickUpThatRaisesItsPrice) {
    InitializeFirstFloor();
    for (int index = 0; index < HotelRoomsManager::RoomsPerFloor; ++index) {
        EXPECT_EQ(RoomAt(index).Id(), index);
        EXPECT_EQ(RoomAt(index).IsUnlocked(), index < 2) << "the first upgrade level opens two rooms";
    }
    HotelRoom& room = RoomAt(1);
    room.Initialize(1, 0, 0, -1, true, {0, 2, 4}, {}, 1);
    ASSERT_EQ(room.Garbages().size(), 3u);
    EXPECT_EQ(room.GetGarbagesSpots(), (std::vector<int>{0, 2, 4}));
    EXPECT_FLOAT_EQ(room.GetDirtyStatus(), 0.3f);
    EXPECT_TRUE(DirtyPlateShown(room));
    EXPECT_FALSE(PistolShown());

    PutPlayerIn(room);
    EXPECT_TRUE(PistolShown());
    EXPECT_TRUE(Counter().IsVisible());
    EXPECT_EQ(CounterText(), "Cleaned 0/3");

    const int experience = DataSaver::Instance->GetExperience();
    float price = PricePerHour(room);
    EXPECT_FLOAT_EQ(price, 10 * (1 - 0.5f * 0.3f));
    const std::vector<Ref<Garbage>> pieces = room.Garbages();
    for (size_t picked = 1; picked <= pieces.size(); ++picked) {
        SCOPED_TRACE(picked);
        pieces[picked - 1]->OnInteractionAction(*InteractionSystem::Instance);
        EXPECT_GT(PricePerHour(room), price);
        price = PricePerHour(room);
        EXPECT_EQ(room.Garbages().size(), 3 - picked);
        if (picked < 3) {
            EXPECT_EQ(CounterText(), fmt::format("Cleaned {}/3", picked));
        }
        if (picked == 1) {
            // Out of the room the cleaning pauses; back in, it goes on from where it was.
            PutPlayerOut();
            EXPECT_FALSE(PistolShown());
            EXPECT_FALSE(Counter().IsVisible());
            PutPlayerIn(room);
            EXPECT_TRUE(PistolShown());
            EXPECT_EQ(CounterText(), "Cleaned 1/3");
        }
    }
    EXPECT_FLOAT_EQ(price, 10);
    EXPECT_FALSE(room.IsDirty());
    EXPECT_FALSE(DirtyPlateShown(room));
    EXPECT_FALSE(PistolShown());
    EXPECT_FALSE(Counter().IsVisible());
    EXPECT_EQ(DataSaver::Instance->GetExperience(), experience + 1) << "a point for the clean room";
    RunSeconds(0.6f);
    for (const Ref<Garbage>& piece : pieces) EXPECT_FALSE(piece) << "gone once its puff has risen";
}

TEST_F(HotelRoomTest, AStayLeavesLitterOnSomeFreeSpotsOfTheRoomsLevelAndNoneWhereEverySpotIsTaken) {
    InitializeFirstFloor();
    HotelRoom& room = RoomAt(0);
    int totals = 0;
    HotelRoom::TotalDirtyChanged.Subscribe(this, [&] { ++totals; });
    room.MakeRoomDirty();
    const std::vector<int> spots = room.GetGarbagesSpots();
    EXPECT_GE(spots.size(), 1u) << "a quarter to three quarters of the six free spots";
    EXPECT_LE(spots.size(), 4u) << "and never more than the hotel allows";
    EXPECT_EQ(std::set<int>(spots.begin(), spots.end()).size(), spots.size()) << "one piece a spot";
    EXPECT_EQ(totals, 1);
    EXPECT_TRUE(room.IsDirty());

    // A taken spot gets nothing: here every one of the next room's.
    HotelRoom& full = RoomAt(1);
    for (const Ref<Transform>& spot : full.garbageSpotsSets[0].Value) {
        Spawn(R"({ "name": "Box", "layer": 6, "components": { "BoxCollider": { "size": [0.2, 0.2, 0.2] } } })")
            .transform()
            .SetPosition(spot->Position());
    }
    int dirtyEvents = 0;
    full.DirtyChanged.Subscribe(this, [&] { ++dirtyEvents; });
    full.SpawnGarbage();
    EXPECT_TRUE(full.Garbages().empty());
    EXPECT_EQ(dirtyEvents, 0);
    HotelRoom::TotalDirtyChanged.Unsubscribe(this);
}

// Each of the three kinds of dirt changes its decoration's look and takes it back; the room's dirt and price follow.
TEST_F(HotelRoomTest, DirtyDecorationsShowTheirDirtLowerThePriceAndCleanBackToTheirLook) {
    HotelRoom& room = RoomAt(0);
    const Vec3 middle = FloorMiddle(room);
    DecorationFurniture& potted = Decoration(plant, middle - 0.9f * Back(room) - 0.6f * Across(room));
    DecorationFurniture& seat = Decoration(bench, middle - 0.9f * Back(room) + 0.5f * Across(room));
    DecorationFurniture& picture = Decoration(painting, middle + Vec3{0, 1.6f, 0});
    room.Initialize(0, 0, 0, -1, true, {}, {}, 1);
    ASSERT_EQ(room.FurnitureCount(), 3);

    const Transform& soil = potted.transform().Find("Spilled Soil")->object().transform();
    const Transform& hook = picture.transform().Find("Hook")->object().transform();
    const Material& cushion = *seat.GetComponent<MeshRenderer>()->GetMaterial();
    const struct {
        DecorationFurniture& piece;
        std::function<bool()> looksDirty;
        std::function<bool()> looksClean;
    } kinds[] = {
        {potted, [&] { return soil.LocalScale() == Vec3{1}; }, [&] { return soil.LocalScale() == Vec3{0}; }},
        {seat, [&] { return *cushion.GetFloat("grime") == 0.85f; }, [&] { return *cushion.GetFloat("grime") == 0; }},
        {picture, [&] { return std::abs(DeltaAngle(hook.LocalEulerAngles().z, 0)) > 8; },
         [&] { return std::abs(DeltaAngle(hook.LocalEulerAngles().z, 0)) < 0.01f; }},
    };
    for (const auto& kind : kinds) EXPECT_TRUE(kind.looksClean()) << kind.piece.object().Name();

    room.MakeFurnitureDirty(3);
    for (const auto& kind : kinds) {
        EXPECT_TRUE(kind.piece.IsDirty()) << kind.piece.object().Name();
        EXPECT_TRUE(kind.looksDirty()) << kind.piece.object().Name();
    }
    EXPECT_TRUE(room.IsDirty());
    EXPECT_FLOAT_EQ(room.GetDirtyStatus(), 1);
    float perHour = 0;
    float penalty = 0;
    const float base = 10 + 0.1f * (40 + 90 + 70);
    EXPECT_FLOAT_EQ(room.GetRentPrice(3, perHour, penalty), 3 * base * 0.5f);
    EXPECT_FLOAT_EQ(penalty, 0.5f);

    // A tap cleans one, and the hotel's glints rise over it a moment later; the room cleans the rest. Each look is back
    // once its animation has run.
    potted.OnInteractionAction(*InteractionSystem::Instance);
    EXPECT_FALSE(potted.IsDirty());
    RunSeconds(0.45f);
    const SceneObject* glints = FindObject("Clean Stars");
    ASSERT_NE(glints, nullptr);
    EXPECT_LT(Distance(glints->transform().Position(), potted.transform().Position()), 0.01f);
    room.CleanAllDirty();
    EXPECT_FALSE(room.IsDirty());
    RunSeconds(0.35f);
    for (const auto& kind : kinds) EXPECT_TRUE(kind.looksClean()) << kind.piece.object().Name();
    EXPECT_FLOAT_EQ(room.GetRentPrice(3, 2, perHour, penalty), 3 * base * 2);
    EXPECT_FLOAT_EQ(penalty, 0);
}

// The back wall moves to each level's place, and a picture on it goes along by its share, once however many colliders
// it has.
TEST_F(HotelRoomTest, EachLevelMovesTheBackWallAndAPictureOnItOnce) {
    InitializeFirstFloor();
    HotelRoom& room = RoomAt(0);
    UpgradedRoomWall& wall = *room.upgradedRoomWall;
    ASSERT_EQ(wall.GetMaxCount(), 3);
    DecorationFurniture& picture =
        Decoration(painting, wall.transform().Position() - 0.08f * Back(room) + Vec3{0, 1.5f, 0});
    Spawn(R"({ "name": "Second Collider", "layer": 6,
                     "components": { "BoxCollider": { "size": [0.2, 0.2, 0.03] } } })")
        .transform()
        .SetParent(&picture.transform(), false);
    RunFrames(1);
    const Vec3 before = picture.transform().LocalPosition();
    const Vec3 wallBefore = wall.transform().LocalPosition();

    EXPECT_TRUE(room.TryIncreaseLevel());
    const Vec3 wallStep = wall.transform().LocalPosition() - wallBefore;
    EXPECT_NEAR(Distance(wall.transform().LocalPosition(), wallBefore), 0.25f, 1e-4f);
    EXPECT_NEAR(Distance(picture.transform().LocalPosition(), before - 0.26f * wallStep), 0, 1e-4f);
    EXPECT_EQ(room.Level(), 1);

    EXPECT_TRUE(room.TryIncreaseLevel());
    EXPECT_TRUE(room.HasMaxLevel());
    const Vec3 last = wall.transform().LocalPosition();
    EXPECT_FALSE(room.TryIncreaseLevel()) << "no fourth place";
    EXPECT_EQ(room.Level(), 2);
    EXPECT_EQ(wall.transform().LocalPosition(), last);
}

// The hotel's random soiling of a room's decorations takes some, never all of them, and leaves a room of one alone
// (unlike the end of a stay, which soils at least two, or every one of a smaller room).
TEST_F(HotelRoomTest, TheHotelSoilsAtLeastOneDecorationOfARoomButNeverAll) {
    HotelRoom& room = RoomAt(0);
    HotelRoom& single = RoomAt(1);
    for (int n = 0; n < 4; ++n) Decoration(plant, FloorMiddle(room) + Across(room) * (0.4f * n - 0.6f));
    Decoration(plant, FloorMiddle(single));
    room.Initialize(0, 0, 0, -1, true, {}, {}, 1);
    single.Initialize(1, 0, 0, -1, true, {}, {}, 1);
    ASSERT_EQ(room.FurnitureCount(), 4);
    ASSERT_EQ(single.FurnitureCount(), 1);
    std::set<size_t> counts;
    for (int stay = 0; stay < 30; ++stay) {
        room.CleanAllDirty();
        Hotel().MakeRoomFurnitureRandomDirty(0);
        counts.insert(room.GetDirtyFurnitureIds().size());
    }
    EXPECT_EQ(counts, (std::set<size_t>{1, 2, 3}));
    Hotel().MakeRoomFurnitureRandomDirty(1);
    EXPECT_FALSE(single.IsDirty());
    Hotel().MakeRoomFurnitureRandomDirty(99);  // no such room
}

}  // namespace
}  // namespace ink

/*
 * Buys the hotel's upgrades step by step and checks what each purchase changes: open rooms,
 * floors, the reception's partition, money and events. It also covers the manager's room searches,
 * the offer to clean, the sign's stars and the floors' names. The fixture removes the usual
 * obstacles, store level and money, so that a refused purchase fails for the reason its test
 * arranged. The hotel starts at upgrade level 0 with rooms 0 and 1 open, and level n opens the ids
 * up to 2n + 1, which many checks rely on. The last test needs no hotel scene and only spawns a
 * manager with a faulty ladder.
 */
#include <numeric>

#include "engine/render/Camera.h"
#include "engine/text/Localization.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/GameLayers.h"
#include "game/hotel/HotelFloor.h"
#include "game/hotel/HotelLogoObject.h"
#include "game/hotel/HotelUpgradeData.h"
#include "game/save/DataSaver.h"
#include "game/services/StoreServicesManager.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/hotel/AutoCleanRoomScreen.h"
#include "support/HotelTest.h"

namespace ink {
namespace {

/// The shipped scene with the first floor's rooms set up, a store of a higher level than the ladders ask for and
/// money enough for every step of them.
class HotelUpgradeTest : public HotelTest {
protected:
    HotelUpgradeTest() {
        InitializeFirstFloor();
        while (DataSaver::Instance->GetStoreLevel() < 30) DataSaver::Instance->IncreaseStoreLevel();
        GameManager::Instance->IncreaseDollars(100000, false);
    }

    float Dollars() const { return DataSaver::Instance->GetDollars(); }
    /// The ids of the rooms the player may use, in the rooms list's order.
    std::vector<int> OpenRooms() {
        // The list's order is kept, so a comparison with Upto finds a gap or a swapped room as
        // well as a wrong count.
        std::vector<int> open;
        for (const Ref<HotelRoom>& room : Hotel().Rooms()) {
            if (room->IsUnlocked()) open.push_back(room->Id());
        }
        return open;
    }
    // The last id is included: Upto(3) gives 0, 1, 2, 3, the four rooms open at level 1.
    static std::vector<int> Upto(int last) {
        std::vector<int> ids(last + 1);
        std::iota(ids.begin(), ids.end(), 0);
        return ids;
    }
    std::string FloorName(HotelFloor& floor) {
        return floor.transform().Find("Floor Plate/Floor Name")->object().GetComponent<WorldLabel>()->Text();
    }
};

TEST_F(HotelUpgradeTest, EachUpgradeOpensTwoRoomsAndTheEighthBuildsASecondFloorThatTheElevatorReaches) {
    HotelRoomsManager& hotel = Hotel();
    ASSERT_EQ(hotel.Rooms().size(), 14u);
    EXPECT_EQ(OpenRooms(), Upto(1));
    std::vector<std::string> raised;
    // Both events write to one list, so that their order shows as well as their number.
    HotelRoomsManager::RoomsCountChanged.Subscribe(this, [&] { raised.push_back("rooms"); });
    HotelRoomsManager::HotelUpgradeBought.Subscribe(this, [&] { raised.push_back("bought"); });

    const float before = Dollars();
    float prices = 0;
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        // An entry's place in the ladder is the level it leads to, so the price is read there
        // before the purchase is made.
        prices += hotel.HotelUpgradesData()[level]->GetPrice();
        ASSERT_TRUE(hotel.TryBuyNextHotelUpgrade());
        EXPECT_EQ(hotel.HotelUpgradeLevel(), level);
        // Level 1 opens ids up to 3 and level 6 ids up to 13, which fills the fourteen rooms of
        // the first floor. That is why no purchase in this loop adds a floor.
        EXPECT_EQ(OpenRooms(), Upto(2 * level + 1));
        EXPECT_EQ(hotel.FloorsCount(), 1);
    }
    EXPECT_FLOAT_EQ(Dollars(), before - prices);
    // Six purchases raise two events each. The first entry is "rooms" and the last "bought": the
    // rooms have changed by the time a purchase is announced.
    EXPECT_EQ(raised.size(), 12u);
    EXPECT_EQ(raised.front(), "rooms");
    EXPECT_EQ(raised.back(), "bought");
    EXPECT_FALSE(hotel.CanMoveUpByElevator()) << "a hotel of one floor has nowhere to go";

    // Room 14 is the first of a floor that is not there yet: the purchase builds it above the first.
    ASSERT_TRUE(hotel.TryBuyNextHotelUpgrade());
    ASSERT_EQ(hotel.FloorsCount(), 2);
    HotelFloor& first = *hotel.GetHotelFloor(0);
    HotelFloor& second = *hotel.GetHotelFloor(1);
    EXPECT_EQ(second.Floor(), 1);
    EXPECT_EQ(second.transform().Position(), first.transform().Position() + Vec3(0, 4, 0));
    ASSERT_EQ(hotel.Rooms().size(), 28u);
    // A room's id is also its index across both floors, so the new floor's rooms must be appended
    // after the first floor's and numbered on from 14.
    for (int id = 0; id < 28; ++id) EXPECT_EQ(hotel.Rooms()[id]->Id(), id);
    EXPECT_EQ(hotel.Rooms()[14].get(), second.Rooms()[0].get());
    EXPECT_EQ(hotel.Rooms()[20]->Floor(), 1);
    EXPECT_EQ(OpenRooms(), Upto(15));
    EXPECT_EQ(FloorName(first), "Floor 1");
    EXPECT_EQ(FloorName(second), "Floor 2");
    // Collecting the floors again must give the same two, lowest first, with none listed twice.
    hotel.UpdateFloors();
    EXPECT_EQ(hotel.Floors(), (std::vector<Ref<HotelFloor>>{&first, &second})) << "the floors found in the wing";

    // Up: the player stands on the new floor's landing and sees the wing from there.
    EXPECT_TRUE(hotel.CanMoveUpByElevator());
    EXPECT_FALSE(hotel.CanMoveDownByElevator());
    hotel.MoveByElevator(true);
    EXPECT_EQ(hotel.CurrentFloor(), 1);
    // Compared exactly, as no frame has run since the ride. The second that follows lets gravity
    // act, and the player would drop if the new landing had nothing to stand on.
    EXPECT_EQ(PlayerBody().Position(), second.StartPoint()->Position());
    RunSeconds(1);
    EXPECT_NEAR(PlayerBody().Position().y, 4, 0.1f) << "the landing holds the player";
    const Camera* camera = FindObject("Scene/Player/Head/PlayerCam")->GetComponent<Camera>();
    EXPECT_TRUE(camera->cullingMask.Contains(layers::wing));

    // The top floor goes no higher; down brings the player back to the hall.
    EXPECT_FALSE(hotel.CanMoveUpByElevator());
    {
        // The capture's own scope ends before the ride down, so the last line read is that of the
        // refused ride.
        LogCapture log;
        log.ExpectFaults();
        hotel.MoveByElevator(true);
        ASSERT_FALSE(log.lines.empty());
        EXPECT_THAT(log.lines.back(), testing::HasSubstr("floor does not exist"));
    }
    // A refused ride leaves both the floor number and the player's place as they were.
    EXPECT_EQ(hotel.CurrentFloor(), 1);
    EXPECT_NEAR(PlayerBody().Position().y, 4, 0.1f);
    hotel.MoveByElevator(false);
    EXPECT_EQ(hotel.CurrentFloor(), 0);
    EXPECT_EQ(PlayerBody().Position(), first.StartPoint()->Position());

    // The rest of the ladder opens the second floor's rooms and builds no third.
    while (hotel.HasNextHotelUpgrade()) ASSERT_TRUE(hotel.TryBuyNextHotelUpgrade());
    EXPECT_EQ(hotel.FloorsCount(), 2);
    // The ladder ends at step 13, and 2 * 13 + 1 = 27 is the last id of the two floors' 28 rooms.
    EXPECT_EQ(OpenRooms(), Upto(2 * hotel.HotelUpgradeLevel() + 1));
}

TEST_F(HotelUpgradeTest, APurchaseThatCannotBeMadeSpendsNothingAndSaysWhy) {
    HotelRoomsManager& hotel = Hotel();
    // This stays the next step for the first cases, because the purchases they try all fail and
    // the level remains 0.
    const HotelUpgradeData& next = *hotel.HotelUpgradesData()[1];
    // Here arrange brings the hotel into the state that buy must be refused in, and says is a part
    // of the last line logged.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<bool()> buy;
        const char* says;
    };
    // The cases share one hotel and run in this order. The second leaves one dollar too little:
    // with 2000 dollars and a price of 500 it takes 1501 and leaves 499. The third gives money
    // back, which it needs to fail on the store's level alone and which the two ladder cases need
    // to buy their way to the end.
    const Case cases[] = {
        {"no upgrade", [] {}, [&] { return hotel.TryBuyHotelUpgrade(nullptr); }, "next upgrade is null"},
        {"too little money", [&] { GameManager::Instance->DecreaseDollars(Dollars() - next.GetPrice() + 1); },
         [&] { return hotel.TryBuyNextHotelUpgrade(); }, "because of requirements"},
        {"the store's level too low for the entry, money enough",
         [&] { GameManager::Instance->IncreaseDollars(100000, false); },
         [&] { return hotel.TryBuyHotelUpgrade(&Load<const HotelUpgradeData>("test/hotel/steep-upgrade")); },
         "because of requirements"},
        {"the ladder's end",
         [&] {
             while (hotel.HasNextHotelUpgrade()) hotel.TryBuyNextHotelUpgrade();
         },
         [&] { return hotel.TryBuyNextHotelUpgrade(); }, "there is no next hotel upgrade!"},
        {"the reception ladder's end",
         [&] {
             while (hotel.HasNextHotelReceptionUpgrade()) hotel.TryBuyNextHotelReceptionUpgrade();
         },
         [&] { return hotel.TryBuyNextHotelReceptionUpgrade(); }, "there is no next hotel reception upgrade!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Money, level and rooms are read after arrange, which may itself spend or buy; only the
        // refused purchase must leave them alone.
        const float dollars = Dollars();
        const int level = hotel.HotelUpgradeLevel();
        const std::vector<int> open = OpenRooms();
        // Started after arrange, so that the lines found below come from the refused purchase.
        LogCapture log;
        log.ExpectFaults();
        EXPECT_FALSE(c.buy());
        ASSERT_FALSE(log.lines.empty());
        EXPECT_THAT(log.lines.back(), testing::HasSubstr(c.says));
        EXPECT_EQ(Dollars(), dollars);
        EXPECT_EQ(hotel.HotelUpgradeLevel(), level);
        EXPECT_EQ(OpenRooms(), open);
    }
}

TEST_F(HotelUpgradeTest, AReceptionUpgradeMovesThePartitionAndTheBoxBarrierButIsNeverOnOffer) {
    HotelRoomsManager& hotel = Hotel();
    Transform& wall = *hotel.ReceptionWall();
    Transform& barrier = FindObject("Scene/Hotel Wing/No Boxes Behind The Reception Wall")->transform();
    // The partition starts at entry 0's place, so being at entry 1's place below is the purchase's
    // doing.
    EXPECT_EQ(wall.LocalPosition(), hotel.HotelReceptionUpgradesData()[0]->WallLocalPosition());
    const float before = Dollars();
    ASSERT_TRUE(hotel.TryBuyNextHotelReceptionUpgrade());
    const HotelReceptionUpgradeData& bought = *hotel.HotelReceptionUpgradesData()[1];
    EXPECT_EQ(hotel.HotelReceptionUpgradeLevel(), 1);
    EXPECT_FLOAT_EQ(Dollars(), before - bought.GetPrice());
    EXPECT_EQ(wall.LocalPosition(), bought.WallLocalPosition());
    // Two entries with the same place would pass the check above without any movement.
    EXPECT_GT(bought.WallLocalPosition().x, hotel.HotelReceptionUpgradesData()[0]->WallLocalPosition().x);
    EXPECT_EQ(barrier.LocalPosition(), bought.CardboxProhibitLocalPosition());
    // This holds for the entry just bought too. The purchase went through all the same, so buying
    // does not depend on these two answers.
    for (const HotelReceptionUpgradeData* entry : hotel.HotelReceptionUpgradesData()) {
        EXPECT_FALSE(entry->IsAvailable()) << entry->Id();
        EXPECT_FALSE(entry->IsUnlocked()) << entry->Id();
    }
}

TEST_F(HotelUpgradeTest, TheLaddersHaveEightStepsOrMoreEachStandingWhereItsIdSays) {
    HotelRoomsManager& hotel = Hotel();
    ASSERT_GE(hotel.HotelUpgradesData().size(), 8u);
    ASSERT_GE(hotel.HotelReceptionUpgradesData().size(), 8u);
    // Levels serve as indices into the ladders, so an entry standing elsewhere than at its Id
    // would sell the wrong step.
    for (size_t i = 0; i < hotel.HotelUpgradesData().size(); ++i) EXPECT_EQ(hotel.HotelUpgradesData()[i]->Id(), i);
    for (size_t i = 0; i < hotel.HotelReceptionUpgradesData().size(); ++i)
        EXPECT_EQ(hotel.HotelReceptionUpgradesData()[i]->Id(), i);
    // Ids count from 0 and the names shown to the player from 1.
    EXPECT_EQ(hotel.HotelUpgradesData()[1]->GetName(), "Hotel upgrade 2");
    EXPECT_EQ(hotel.HotelReceptionUpgradesData()[1]->GetName(), "Reception upgrade 2");
}

TEST_F(HotelUpgradeTest, TheMaidsSearchFindsTheNearestDirtyRoomThatIsOpenFreeAndEmpty) {
    HotelRoomsManager& hotel = Hotel();
    ASSERT_TRUE(hotel.TryBuyNextHotelUpgrade());  // rooms 0 to 3 open
    // Setting room 5 up makes it dirty but does not unlock it: at level 1 only ids 0 to 3 are
    // open.
    for (int index : {1, 3, 5}) RoomAt(index).Initialize(index, 0, 0, -1, true, {0, 1}, {}, 1);
    ASSERT_TRUE(RoomAt(5).IsDirty());
    ASSERT_FALSE(RoomAt(5).IsUnlocked());
    // The search starts at the locked room itself, which would be the nearest if locked rooms
    // counted. Each step below then rules out the room found before it.
    const Vec3 byRoom5 = RoomAt(5).transform().Position();
    EXPECT_EQ(hotel.TryFindClosestDirtyAndAvailableToCleaningRoom(byRoom5), &RoomAt(3))
        << "room 5, dirty too, is locked";
    PutPlayerIn(RoomAt(3));
    EXPECT_EQ(hotel.TryFindClosestDirtyAndAvailableToCleaningRoom(byRoom5), &RoomAt(1)) << "the player is in room 3";
    RoomAt(1).SetWhileCleaningByMaid(true);
    // All three dirty rooms are now ruled out: 5 is locked, the player is in 3 and a maid is in 1.
    // The search answers with null and does not fall back on a clean room.
    EXPECT_EQ(hotel.TryFindClosestDirtyAndAvailableToCleaningRoom(byRoom5), nullptr) << "a maid is in room 1";
    EXPECT_EQ(hotel.GetClosesRoomToPlayer(), &RoomAt(3));
}

TEST_F(HotelUpgradeTest, WalkingIntoADirtyRoomOffersToCleanItAndLeavingTakesTheOfferAway) {
    RoomAt(1).Initialize(1, 0, 0, -1, true, {0, 1}, {}, 1);
    AutoCleanRoomScreen& offer = *GameManager::Instance->mainUIManager->AutoCleanRoomScreen;
    PutPlayerIn(RoomAt(0));
    EXPECT_EQ(HotelRoomsManager::HotelRoomPlayerInside(), &RoomAt(0));
    EXPECT_FALSE(offer.IsVisible()) << "room 0 is clean";
    // Leaving the clean room first makes the change of offer come from walking into room 1 alone.
    PutPlayerOut();
    PutPlayerIn(RoomAt(1));
    EXPECT_EQ(HotelRoomsManager::HotelRoomPlayerInside(), &RoomAt(1));
    EXPECT_TRUE(offer.IsVisible());
    PutPlayerOut();
    EXPECT_EQ(HotelRoomsManager::HotelRoomPlayerInside(), nullptr);
    EXPECT_FALSE(offer.IsVisible());
}

TEST_F(HotelUpgradeTest, TheSignShowsAsManyStarsAsItIsToldAndNoneOnceTheyAreAllPutOut) {
    ASSERT_EQ(HotelLogoObject::Logos().size(), 1u);
    HotelLogoObject& sign = *HotelLogoObject::Logos().front();
    ASSERT_EQ(sign.StarsCount(), 5);
    // Every active child of the sign is counted, so this works as long as the sign has no children
    // but its stars.
    const auto shown = [&] {
        int count = 0;
        for (const Transform* star : sign.transform().Children()) count += star->object().IsActiveSelf() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(shown(), 5) << "the sign as built";
    sign.EnableStars(2);
    EXPECT_EQ(shown(), 2);
    // The stars' names count from 1 and they light up from the first, so with two lit "Star 3" is
    // the first dark one.
    EXPECT_TRUE(sign.transform().Find("Star 2")->object().IsActiveSelf());
    EXPECT_FALSE(sign.transform().Find("Star 3")->object().IsActiveSelf());
    // The update does not keep the two stars set by hand; it sets the signs anew and leaves none
    // lit here.
    HotelLogoObject::UpdateStars();
    EXPECT_EQ(shown(), 0);
}

TEST_F(HotelUpgradeTest, AFloorNamesItselfInThePlayersLanguageAndTheFirstHidesItsHoverboardOnceFasterMovingIsBought) {
    // The entry is bought directly, without the six steps before it. Step 7 opens ids up to 15,
    // and as room 14 belongs to the second floor, that floor gets built.
    ASSERT_TRUE(Hotel().TryBuyHotelUpgrade(Hotel().HotelUpgradesData()[7]));
    HotelFloor& second = *Hotel().GetHotelFloor(1);
    RunFrames(1);
    // Neither floor is set up again after the switch, so the plates must follow the change of
    // language by themselves.
    Service<Localization>().SelectLocale("de");
    EXPECT_EQ(FloorName(*Hotel().FirstFloor()), "Etage 1");
    EXPECT_EQ(FloorName(second), "Etage 2");
    Service<Localization>().SelectLocale("en");

    // A first floor that offers a hoverboard, and a second that has none to offer.
    HotelFloor& first = *Spawn(R"({ "components": { "HotelFloor": { "hoverboardObject": "Hoverboard" } },
                                   "children": [ { "name": "Hoverboard", "active": false } ] })")
                             .GetComponent<HotelFloor>();
    SceneObject& hoverboard = *first.HoverboardObject();
    // This floor has no hoverboard, and its Init and the events below must cope with that.
    second.Init();
    first.Init();
    // The hoverboard was spawned inactive, so it is Init that has shown it.
    EXPECT_TRUE(hoverboard.IsActiveSelf());
    StoreServicesManager& services = *StoreServicesManager::Instance;
    // The event is raised by hand, with no purchase or payment behind it; the floor has only the
    // service passed along to go by.
    StoreServicesManager::OnServiceBuy.Raise(services.GetByID("cashier"));
    EXPECT_TRUE(hoverboard.IsActiveSelf()) << "another service";
    ASSERT_EQ(services.GetByID("faster_moving"), Hotel().FastMovingStoreService());
    StoreServicesManager::OnServiceBuy.Raise(services.GetByID("faster_moving"));
    EXPECT_FALSE(hoverboard.IsActiveSelf());
}

TEST_F(HotelUpgradeTest, ThePlaysUpgradeCommandRefusesWordsItCannotCarryOutAndSaysWhich) {
    // The cases go from a missing word to an unknown one, a word that is no number, one below the
    // range, words too many and a step past the ladder's end. The floor form takes no number and
    // the reception form takes one, so "2" and "more" are the first surplus words.
    const struct {
        std::vector<std::string> words;
        const char* says;
    } cases[] = {
        {{"upgrade"}, "wants rooms, floor or reception"},
        {{"upgrade", "stairs"}, "\"stairs\" is not rooms, floor or reception"},
        {{"upgrade", "rooms", "two"}, "must be a whole number, not \"two\""},
        {{"upgrade", "rooms", "0"}, "must be 1 or more"},
        {{"upgrade", "floor", "2"}, "did not expect \"2\""},
        {{"upgrade", "reception", "1", "more"}, "did not expect \"more\""},
        {{"upgrade", "rooms", "99"}, "the hotel's ladder ends at step 13"},
    };
    for (const auto& c : cases) ExpectHotelLineRefused(c.words, c.says);
}

using HotelLadderContentTest = WorldTest;

TEST_F(HotelLadderContentTest, AStepOutOfItsPlaceInALadderIsAContentError) {
    // The first ladder has entry 2 in place 1, and the second begins with entry 1 in place 0, so
    // both a gap and a wrong start are covered.
    for (const char* ladder : {R"("HotelUpgradesData": ["data/hotel/hotel-upgrade-0", "data/hotel/hotel-upgrade-2"])",
                               R"("HotelReceptionUpgradesData": ["data/hotel/reception-upgrade-1"])"}) {
        try {
            // The doubled braces come out of the formatting as single ones; the one plain pair
            // takes the ladder.
            Spawn(fmt::format(R"({{ "components": {{ "HotelRoomsManager": {{ {} }} }} }})", ladder));
            // Reached only if the spawn did not throw. It records the failure without ending the
            // loop, so the other ladder is tried as well.
            ADD_FAILURE() << ladder;
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("must have the Id")) << ladder;
        }
    }
}

}  // namespace
}  // namespace ink
